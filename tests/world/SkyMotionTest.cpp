// The sky follows the eye: the nebula sits on it and turns slowly about its own axes, the ground
// planet lies a cloud-shell radius below it and turns about y, a moon circles it.
#include "tests/world/WorldFixture.h"

#include <cmath>
#include <string>

#include "engine/shell/GameSettings.h"
#include "engine/shell/GameTimer.h"
#include "world/World.h"
#include "world/objects/ObjectManager.h"

namespace {

// A location number that SetUp writes with three sky objects and then loads.
constexpr int SKY_LOCATION = 26;
constexpr float STEP = 10.0f; // game seconds of one update
const D3DXVECTOR3 EYE(5.0f, 6.0f, 7.0f);

// Builds one object record: each label is padded with spaces to 32 columns before its value (for
// example, "Position:" gets 23 spaces), and the record ends with "//".
std::string Record(const char* file, const char* position, const char* target)
{
    const auto field = [](const std::string& label, const std::string& value) {
        return label + std::string(32 - label.size(), ' ') + value + "\n";
    };
    return field("Object:", file) + field("Position:", position) + field("Target:", target) +
           field("Up:", "    0.00     1.00     0.00") + "//\n";
}

// Rows 0 to 2 of a world matrix are its right, up and forward axes, and row 3 is its position.
D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) { return D3DXVECTOR3(m.m[row][0], m.m[row][1], m.m[row][2]); }

void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class SkyMotionTest : public WorldTest {
protected:
    // Writes the nebula, the ground planet and the moon in that order, so they become objects 0, 1
    // and 2. It then applies one update of STEP seconds from EYE and sets the step back to zero,
    // so the tests read the state after exactly that one step.
    void SetUp() override
    {
        WorldTest::SetUp();
        WriteLocation(SKY_LOCATION,
                      LocationText(Record("Data/Static/Sky/01/Nebula.obj", "    0.00     0.00     0.00",
                                          "    0.00     0.00     1.00") +
                                   Record("Data/Static/Sky/01/Ground.obj", "    0.00     0.00     0.00",
                                          "    0.00     0.00     1.00") +
                                   Record("Data/Static/Sky/01/Ardan.obj", "    0.00     0.00   300.00",
                                          "    0.00     0.00   301.00") +
                                   "//--\n"));
        world.LoadLocation(SKY_LOCATION);
        ASSERT_EQ(objectManager.count, 3);
        world.eye = EYE;
        gameTimer.gameStep = STEP;
        objectManager.Update();
        gameTimer.gameStep = 0.0f;
    }
    static const D3DXMATRIX& WorldOf(int index) { return objectManager.objects[index]->world; }
};

TEST_F(SkyMotionTest, TheNebulaSitsOnTheEyeAndTurnsAboutItsOwnAxes)
{
    ExpectNear(Row(WorldOf(0), 3), EYE, "position");
    D3DXMATRIX x, y, z;
    // With STEP 10 the angles are 0.025, 0.075 and 0.05 rad, combined in the order X, then Y, then
    // Z.
    D3DXMatrixRotationX(&x, 0.0025f * STEP);
    D3DXMatrixRotationY(&y, 0.0075f * STEP);
    D3DXMatrixRotationZ(&z, 0.005f * STEP);
    const D3DXMATRIX turned = x * y * z;
    for (int row = 0; row < 3; ++row)
        ExpectNear(Row(WorldOf(0), row), Row(turned, row), "rotation");
}

// Relief off: the body turns about y. Relief on: it keeps its placement, the bump technique turns it.
TEST_F(SkyMotionTest, TheGroundPlanetLiesItsCloudShellBelowTheEyeAndTurnsAboutYOnlyWithReliefOff)
{
    // The bump setting is restored afterwards, so later tests see the value they started with.
    const int savedBump = GameSettings[SLOT_BUMP];
    // The cloud-shell radius is read from the ground mesh as loaded in SetUp. The expected
    // position puts the planet that far below the eye.
    const float shell = objectManager.objects[1]->mesh->radii[9][0];
    for (int bump : {0, 1}) {
        GameSettings[SLOT_BUMP] = bump;
        // Each setting gets a fresh load and one update of STEP, so the placement being checked
        // comes from a single step.
        world.LoadLocation(SKY_LOCATION);
        world.eye = EYE;
        gameTimer.gameStep = STEP;
        objectManager.Update();
        gameTimer.gameStep = 0.0f;
        ExpectNear(Row(WorldOf(1), 3), D3DXVECTOR3(EYE.x, EYE.y - shell, EYE.z), "position");
        // With relief off, the right axis is the first row of a Y rotation by 0.2 rad. With relief
        // on, the angle is 0, so the right axis stays (1, 0, 0).
        const float a = bump == 0 ? 0.02f * STEP : 0.0f;
        ExpectNear(Row(WorldOf(1), 0), D3DXVECTOR3(std::cos(a), 0.0f, -std::sin(a)), "right, bump " + std::to_string(bump));
    }
    GameSettings[SLOT_BUMP] = savedBump;
}

TEST_F(SkyMotionTest, AMoonCirclesTheEyeAndSpinsAboutItsForwardAxis)
{
    const float orbit = -0.015f * STEP;
    // The moon starts 300 units along z. After an orbit of -0.15 rad it should be at about (-44.8,
    // 0, 296.6) from the eye.
    const D3DXVECTOR3 offset(300.0f * std::sin(orbit), 0.0f, 300.0f * std::cos(orbit));
    ExpectNear(Row(WorldOf(2), 3), EYE + offset, "position");
    const float spin = -0.03f * STEP;
    // A spin of -0.3 rad about the forward axis tilts the right axis within the x-y plane and
    // leaves forward at (0, 0, 1).
    ExpectNear(Row(WorldOf(2), 0), D3DXVECTOR3(std::cos(spin), std::sin(spin), 0.0f), "right");
    ExpectNear(Row(WorldOf(2), 2), D3DXVECTOR3(0.0f, 0.0f, 1.0f), "forward");
}

} // namespace
