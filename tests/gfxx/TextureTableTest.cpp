// The renderer's texture table over real textures: sharing by name, reference counts, BMP to
// JPG, the slot limit and bad files; and the technique file chosen by the shader level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/files/FileSystem.h"
#include "engine/render/D3DRender.h"
#include "engine/shell/GameSettings.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tools/makedata/ImageWriters.h"

namespace {

// Turns a writer's byte vector into the string that ScratchFolder::Write takes.
std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A 2 by 2 24-bit BMP in one colour; different colours give files with different contents.
std::string TinyBmp(D3DCOLOR colour)
{
    return Bytes(WriteBmp(MakeFlatImage(2, 2, [&](unsigned, unsigned) { return colour; }), BmpBits::Rgb24));
}

class RendererTextureTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        render = std::make_unique<CD3DRender>();
        device->AddRef(); // the renderer releases its device when it frees itself
        render->device = device;
        // The debug log is on so that LogHas can read debug.txt. BMP-to-JPG is off unless a test
        // turns it on.
        GameSettings[SLOT_DEBUG_LOG] = 1;
        GameSettings[SLOT_BMP_TO_JPG] = 0;
        FileManager = 1; // packs on, none present: every file is found loose
        // fileSystem.Init reads FileManager, which is why PacksOff sets it before its Release and
        // Init.
        fileSystem.Init();
    }

    void TearDown() override
    {
        // Textures and the effect are released while the fixture still holds its device reference,
        // and the device is released only after them.
        render->ReleaseAllTextures();
        ReleaseEffect();
        device->Release();
        fileSystem.Release();
        GameSettings[SLOT_DEBUG_LOG] = 0;
        // FileManager goes back to 1 so that a PacksOff test does not leave packs off for the next
        // test.
        FileManager = 1;
    }

    void ReleaseEffect()
    {
        if (render->effect) {
            render->effect->Release();
            render->effect = nullptr;
        }
    }

    // Packs off: every mode opens the loose file.
    void PacksOff()
    {
        FileManager = 0;
        fileSystem.Release();
        fileSystem.Init();
    }

    // Rereads the whole log on every call, so text written earlier in the test still matches.
    bool LogHas(const std::string& text) const { return folder.Read("debug.txt").find(text) != std::string::npos; }

    ScratchFolder folder;
    std::unique_ptr<CD3DRender> render;
};

TEST_F(RendererTextureTest, SameNameSharesTheSlotUntilTheLastRelease)
{
    folder.Write("Data/a.bmp", TinyBmp(0xFFFF0000u));
    // The two names differ only in case, and the test expects two slots, so name matching is
    // case-sensitive.
    folder.Write("Data/A.bmp", TinyBmp(0xFF00FF00u));
    const int first = render->LoadTexture("Data/a.bmp", 1);
    ASSERT_GE(first, 0);
    // A second load by the same name returns the same id and raises the count to 2, whatever its
    // second argument.
    EXPECT_EQ(render->LoadTexture("Data/a.bmp", 0), first);
    EXPECT_EQ(render->textureManager.ReferenceCount(first), 2u);
    const int other = render->LoadTexture("Data/A.bmp", 1);
    EXPECT_NE(other, first);
    EXPECT_STREQ(render->GetTextureName(first), "Data/a.bmp");
    EXPECT_STREQ(render->GetTextureNameOf(render->GetTexture(other)), "Data/A.bmp");
    EXPECT_EQ(render->GetTextureByName("Data/a.bmp"), render->GetTexture(first));

    // One release leaves the texture in place. Releasing by name drops the last reference, which
    // empties the slot's name and makes FindByName return -1.
    render->ReleaseTexture(first);
    EXPECT_NE(render->GetTexture(first), nullptr);
    render->ReleaseTextureByName("Data/a.bmp");
    EXPECT_EQ(render->GetTexture(first), nullptr);
    EXPECT_STREQ(render->GetTextureName(first), "");
    EXPECT_EQ(render->textureManager.FindByName("Data/a.bmp"), -1);

    // An id of -1 and a null name are ignored. GetTextureName(-1) gives null, while a freed slot
    // gives "".
    render->ReleaseTexture(-1);
    render->ReleaseTextureByName(nullptr);
    EXPECT_EQ(render->GetTextureName(-1), nullptr);
    EXPECT_EQ(render->GetTexture(-1), nullptr);
    EXPECT_EQ(render->LoadTexture(nullptr, 0), -1);
}

// Stage 0 binds only an id other than the one it holds: once the texture under that id is
// released or replaced, the next bind by the id must reach the device, also after a restored state.
TEST_F(RendererTextureTest, AnIdWhoseTextureWentAwayIsBoundAgain)
{
    folder.Write("Data/old.bmp", TinyBmp(0xFFFF0000u));
    folder.Write("Data/new.bmp", TinyBmp(0xFF00FF00u));
    // One replacement texture serves every case; the replaced case adds a reference each time it
    // hands it over.
    IDirect3DTexture9* replacement = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &replacement, nullptr), D3D_OK);
    const struct Case {
        const char* name;
        bool saved; // bound, then the state saved and restored around the change
        void (*change)(CD3DRender& render, int id, IDirect3DTexture9* replacement);
    } cases[] = {
        {"released by id", false, [](CD3DRender& r, int id, IDirect3DTexture9*) { r.ReleaseTexture(id); }},
        {"released by name", false, [](CD3DRender& r, int, IDirect3DTexture9*) { r.ReleaseTextureByName("Data/old.bmp"); }},
        {"all released", false, [](CD3DRender& r, int, IDirect3DTexture9*) { r.ReleaseAllTextures(); }},
        {"released under a saved state", true, [](CD3DRender& r, int id, IDirect3DTexture9*) { r.ReleaseTexture(id); }},
        {"replaced", false,
         [](CD3DRender& r, int, IDirect3DTexture9* t) {
             t->AddRef(); // the table takes this reference
             r.ReplaceTexture("Data/old.bmp", t);
         }},
    };
    // Each case loads old.bmp and binds it to stage 0, then changes it. If the slot was freed,
    // new.bmp is loaded into the same id, so a bind cache keyed on the id alone would skip the
    // device call.
    for (const Case& c : cases) {
        const int id = render->LoadTexture("Data/old.bmp", 1);
        ASSERT_GE(id, 0) << c.name;
        render->SetTextureById(id, 0, 0);
        if (c.saved)
            render->SaveState();
        c.change(*render, id, replacement);
        if (c.saved)
            render->RestoreState();
        // A fresh load takes the freed slot: the same id for another texture.
        if (!render->GetTexture(id)) {
            ASSERT_EQ(render->LoadTexture("Data/new.bmp", 1), id) << c.name;
        }
        render->SetTextureById(id, 0, 0);
        IDirect3DBaseTexture9* bound = nullptr;
        // The device's GetTexture adds a reference, which is dropped just below.
        device->GetTexture(0, &bound);
        EXPECT_EQ(bound, render->GetTexture(id)) << c.name;
        if (bound)
            bound->Release();
        // Freeing the case's texture leaves the table empty, so the next case loads into the same
        // slot again.
        render->ReleaseTexture(id);
    }
    // Stage 0 is unbound before the fixture drops its last reference to the replacement.
    render->SetTexture(nullptr, 0);
    replacement->Release();
}

TEST_F(RendererTextureTest, BmpToJpgReadsTheJpgButKeepsTheAskedName)
{
    folder.Write("Data/pic.jpg", Bytes(WriteJpg(MakeFlatImage(8, 8, [](unsigned, unsigned) { return 0xFF808080u; }))));
    // With the setting off, a .bmp name for which only a .jpg exists fails and logs the name it
    // was asked for.
    EXPECT_EQ(render->LoadTexture("Data/pic.bmp", 1), -1);
    EXPECT_TRUE(LogHas("Load texture failed: Data/pic.bmp\n"));

    GameSettings[SLOT_BMP_TO_JPG] = 1;
    // With the setting on, the .jpg is read but the slot keeps the .bmp name, so a later load by
    // that name shares the slot.
    const int id = render->LoadTexture("Data/pic.bmp", 1);
    ASSERT_GE(id, 0);
    EXPECT_STREQ(render->GetTextureName(id), "Data/pic.bmp");
    EXPECT_EQ(render->LoadTexture("Data/pic.bmp", 1), id);
    render->ReleaseTexture(id); // the second reference; the table's release takes the first
}

TEST_F(RendererTextureTest, PacksOffLoadFromThePathOnDisk)
{
    PacksOff();
    folder.Write("Data/b.bmp", TinyBmp(0xFF0000FFu));
    EXPECT_GE(render->LoadTexture("Data/b.bmp", 0), 0);
}

TEST_F(RendererTextureTest, BadFilesFailWithTheLogLine)
{
    folder.Write("Data/short.bmp", "BM");
    // Only the first 140 bytes of a DXT1 DDS are kept, so the file is cut short.
    folder.Write("Data/cut.dds", Bytes(WriteDds(MakeFlatImage(8, 8, [](unsigned, unsigned) { return 0u; }),
                                                DdsFormat::Dxt1)).substr(0, 140));
    // Writing a file inside Data/Folder.bmp makes that name a directory, which must fail like a
    // bad file; "Data" below is a directory too.
    folder.Write("Data/Folder.bmp/inside.txt", "a folder named like a texture");
    for (const char* name : {"Data/short.bmp", "Data/cut.dds", "Data/missing.bmp", "Data/Folder.bmp", "Data"}) {
        EXPECT_EQ(render->LoadTexture(name, 0), -1) << name;
        EXPECT_TRUE(LogHas(std::string("Load texture failed: ") + name)) << name;
    }
}

TEST_F(RendererTextureTest, TheTableHoldsAtMost1024Textures)
{
    folder.Write("Data/t.bmp", TinyBmp(0xFFFFFFFFu));
    // Copies 1025 files, t0 to t1024, one more than the table has slots.
    for (int i = 0; i < TEXTURE_SLOTS + 1; ++i)
        std::filesystem::copy_file(folder.path() / "Data/t.bmp", folder.path() / ("Data/t" + std::to_string(i) + ".bmp"));
    // In an empty table the ids are handed out in order, 0 up to TEXTURE_SLOTS - 1.
    for (int i = 0; i < TEXTURE_SLOTS; ++i)
        ASSERT_EQ(render->LoadTexture(("Data/t" + std::to_string(i) + ".bmp").c_str(), 1), i);
    EXPECT_EQ(render->LoadTexture("Data/t1024.bmp", 1), -1);
    // With the table full, freeing slot 17 is what lets the 1025th texture in, and it takes that
    // slot.
    render->ReleaseTexture(17);
    EXPECT_EQ(render->LoadTexture("Data/t1024.bmp", 1), 17);
}

TEST_F(RendererTextureTest, ReleaseAllLogsEveryTextureStillHeld)
{
    folder.Write("Data/a.bmp", TinyBmp(0xFFFF0000u));
    const int id = render->LoadTexture("Data/a.bmp", 1);
    // The second load makes the count 2. ReleaseAllTextures must log the id, count and name of
    // each texture still held, and the test expects the count to read 1 afterwards.
    render->LoadTexture("Data/a.bmp", 1);
    render->ReleaseAllTextures();
    EXPECT_TRUE(LogHas("\tCTextureManager::ReleaseAllTextures() start...\n"
                       "\t\tTexture lost! (ID: 0; REF: 2; Name: Data/a.bmp\n"
                       "\tCTextureManager::ReleaseAllTextures() done!\n"));
    EXPECT_EQ(render->textureManager.ReferenceCount(id), 1u);
}

// A technique file whose one technique names its level.
std::string LevelFile(const char* level)
{
    // A minimal technique file: one fixed technique named "level" followed by the level's digits.
    return std::string("@techniques 1\n@technique level") + level + " fixed\n@end\n";
}

TEST_F(RendererTextureTest, ShaderLevelsChooseTheirTechniqueFile)
{
    for (const char* level : {"00", "11", "14", "20"})
        folder.Write(std::string("Data/Misc/RenderTechniques_") + level + ".dat", LevelFile(level));
    PacksOff();
    const struct {
        int ps11, ps14, ps20;
        const char* technique;
    } cases[] = {{1, 1, 1, "level20"}, {1, 1, 0, "level14"}, {1, 0, 0, "level11"}, {0, 0, 0, "level00"}};
    for (const auto& c : cases) {
        render->ps11 = c.ps11, render->ps14 = c.ps14, render->ps20 = c.ps20;
        ASSERT_EQ(render->CreateRenderTechniques(), 0) << c.technique;
        EXPECT_NE(render->effect->GetTechniqueByName(c.technique), nullptr) << c.technique;
    }
    // The last case left all flags at 0, so with the _00 file removed and no effect loaded,
    // creation must fail with E_FAIL.
    std::filesystem::remove(folder.path() / "Data/Misc/RenderTechniques_00.dat");
    ReleaseEffect();
    EXPECT_EQ(render->CreateRenderTechniques(), E_FAIL);
}

TEST_F(RendererTextureTest, ATechniqueFileThatDoesNotCompileShowsTheLog)
{
    folder.Write("Data/Misc/RenderTechniques_20.dat",
                 "@techniques 1\n@technique broken glsl\n@vertex\n#version 120\nvoid main() { gl_Position = nope; }\n"
                 "@fragment\n#version 120\nvoid main() {}\n@end\n");
    PacksOff();
    render->ps11 = render->ps14 = render->ps20 = 1;
    device->AddRef(); // FreeD3DRender releases the device once more
    EXPECT_TRUE(FAILED(render->CreateRenderTechniques()));
    // The log must name the failing technique and stage, and include the compiler's message, which
    // quotes the bad identifier.
    EXPECT_TRUE(LogHas("Create render techniques failed!\nbroken: vertex shader:"));
    EXPECT_TRUE(LogHas("nope"));
    // The failure frees the renderer, which nulls its device. The pointer is put back so that
    // TearDown can still use it.
    EXPECT_EQ(render->device, nullptr);
    render->device = device;
}

} // namespace
