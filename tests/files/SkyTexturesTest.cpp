// The sky textures of the runnable tree: the nebulae's brightest parts saturate, and no channel
// wraps round to a dark value where the texels around it are at their brightest; what is laid
// on a sphere meets itself across its sides and is one colour at each pole, and what is
// scrolled across a sphere tiles both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfxx/ImageDecoder.h"

namespace {

const std::filesystem::path TREE = VESTRUNE_TREE;
constexpr int LOCATIONS = 4;
// A neighbour this bright, and a drop below it this deep, only come from a sum that passed 255.
constexpr int BRIGHT_NEIGHBOUR = 192;
constexpr int WRAPPED_DROP = 128;

int Channel(std::uint32_t texel, int shift) { return int((texel >> shift) & 0xFF); }

// Texel channels far darker than their brightest neighbour (left, right, above, below) while
// that neighbour is near white.
long WrappedChannels(const ImageLevel& image)
{
    const auto at = [&image](long x, long y) {
        x = (x + image.width) % image.width; // the sky is seamless across its sides
        y = std::clamp(y, 0L, long(image.height) - 1);
        return image.texels[std::size_t(y) * image.width + std::size_t(x)];
    };
    long wrapped = 0;
    for (long y = 0; y < long(image.height); ++y)
        for (long x = 0; x < long(image.width); ++x)
            for (int shift : {16, 8, 0}) {
                const int brightest = std::max({Channel(at(x - 1, y), shift), Channel(at(x + 1, y), shift),
                                                Channel(at(x, y - 1), shift), Channel(at(x, y + 1), shift)});
                wrapped += brightest >= BRIGHT_NEIGHBOUR && Channel(at(x, y), shift) < brightest - WRAPPED_DROP;
            }
    return wrapped;
}

std::string SkyFolder(int location)
{
    char folder[32];
    std::snprintf(folder, sizeof folder, "Data/Static/Sky/%02d/", location);
    return folder;
}

std::optional<DecodedImage> ReadImage(const std::string& name)
{
    std::ifstream file(TREE / name, std::ios::binary);
    const std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodeImageFile(bytes.data(), bytes.size());
}

// The sky planets of a location, by the names their best cloud textures start with.
std::vector<std::string> SkyPlanets(int location)
{
    const std::string suffix = "Clouds.jpg";
    std::vector<std::string> planets;
    for (const auto& entry : std::filesystem::directory_iterator(TREE / SkyFolder(location))) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.ends_with(suffix))
            planets.push_back(name.substr(0, name.size() - suffix.size()));
    }
    std::sort(planets.begin(), planets.end());
    return planets;
}

// The mean difference per channel between the lines of `count` texels, `step` apart, that start
// at texels a and b.
double LineDifference(const ImageLevel& image, std::size_t a, std::size_t b, std::size_t count, std::size_t step)
{
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        for (int shift : {16, 8, 0})
            sum += std::abs(Channel(image.texels[a + i * step], shift) - Channel(image.texels[b + i * step], shift));
    return sum / double(count * 3);
}

// Whether the texture's last column (or row) meets its first no worse than the neighbouring
// columns (rows) that differ most meet each other, give or take a .jpg's coding.
bool MeetsAcross(const ImageLevel& image, bool rows)
{
    const std::size_t lines = rows ? image.height : image.width, count = rows ? image.width : image.height;
    const std::size_t apart = rows ? image.width : 1, step = rows ? 1 : image.width;
    double widest = 0;
    for (std::size_t line = 0; line + 1 < lines; ++line)
        widest = std::max(widest, LineDifference(image, line * apart, (line + 1) * apart, count, step));
    return LineDifference(image, 0, (lines - 1) * apart, count, step) <= widest + 2.0;
}

// The widest spread of a channel along row y.
int RowSpread(const ImageLevel& image, std::size_t y)
{
    int widest = 0;
    for (int shift : {16, 8, 0}) {
        int low = 255, high = 0;
        for (std::size_t x = 0; x < image.width; ++x) {
            low = std::min(low, Channel(image.texels[y * image.width + x], shift));
            high = std::max(high, Channel(image.texels[y * image.width + x], shift));
        }
        widest = std::max(widest, high - low);
    }
    return widest;
}

TEST(SkyTexturesTest, NoChannelWrapsInTheBrightestPartsOfAnySky)
{
    for (int location = 1; location <= LOCATIONS; ++location) {
        const std::string name = SkyFolder(location) + "Nebula.jpg";
        const auto sky = ReadImage(name);
        ASSERT_TRUE(sky) << name;
        int brightest = 0;
        for (std::uint32_t texel : sky->Top().texels)
            brightest = std::max({brightest, Channel(texel, 16), Channel(texel, 8), Channel(texel, 0)});
        EXPECT_GE(brightest, BRIGHT_NEIGHBOUR) << name << ": the check needs bright parts";
        EXPECT_EQ(WrappedChannels(sky->Top()), 0) << name;
    }
}

// The nebula, each sky planet's colours and its simple clouds lie on their spheres as the mesh
// lays them: round from one side to the other, and squeezed into a point at each pole, where
// the row next to it must be one colour or its texels show as a star of streaks.
TEST(SkyTexturesTest, SphereTexturesMeetAcrossTheirSidesAndAreOneColourAtThePoles)
{
    for (int location = 1; location <= LOCATIONS; ++location) {
        std::vector<std::string> names {SkyFolder(location) + "Nebula.jpg"};
        for (const std::string& planet : SkyPlanets(location))
            for (const char* suffix : {".dds", "CloudsSimple.jpg"})
                names.push_back(SkyFolder(location) + planet + suffix);
        ASSERT_GT(names.size(), 1u) << "location " << location << " has no sky planet";
        for (const std::string& name : names) {
            const auto image = ReadImage(name);
            ASSERT_TRUE(image) << name;
            const ImageLevel& top = image->Top();
            EXPECT_TRUE(MeetsAcross(top, false)) << name;
            // Rows lie on rings about the pole, 0.5 and 2.5 rows from it: on a smooth sphere the
            // inner ring spreads a fifth as far as the outer one, on a fan of streaks as far.
            const std::size_t last = top.height - 1;
            for (const auto& [inner, outer] : {std::pair<std::size_t, std::size_t> {0, 2}, {last, last - 2}})
                EXPECT_LE(RowSpread(top, inner), RowSpread(top, outer) / 2 + 4) << name << ", row " << inner;
        }
    }
}

// The best cloud layers are scaled and scrolled across their shells both ways: their textures
// meet themselves across their sides and from top to bottom.
TEST(SkyTexturesTest, BestCloudTexturesTileBothWays)
{
    for (int location = 1; location <= LOCATIONS; ++location) {
        for (const std::string& planet : SkyPlanets(location)) {
            const std::string name = SkyFolder(location) + planet + "Clouds.jpg";
            const auto image = ReadImage(name);
            ASSERT_TRUE(image) << name;
            EXPECT_TRUE(MeetsAcross(image->Top(), false)) << name << ", sides";
            EXPECT_TRUE(MeetsAcross(image->Top(), true)) << name << ", top and bottom";
        }
    }
}

} // namespace
