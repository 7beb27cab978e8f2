#pragma once
// The world tests' frames at the game's own size, for the faults that only show there and for a
// person to look at.
#include <string>

#include "engine/render/D3DRender.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/SharedRenderer.h"
#include "tests/world/WorldFixture.h"
#include "world/World.h"

// A screen of one of the game's display modes (800 x 600 unless given) for the frames drawn
// while it lives: a target and depth surface of that size in place of the test's small back
// buffer, the screen metrics, the blur targets and the camera's viewport made for it.
class FullSizeScreen {
public:
    static constexpr int WIDTH = 800, HEIGHT = 600;

    struct Mode {
        int width, height;
        std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); } // "800x600"
    };
    // The display modes whose frames a person looks at.
    static constexpr Mode MODES[] = {{800, 600}, {1280, 1024}, {1920, 1200}};

    // Where full-size frames are kept for a person to look at: beside the planet sheet.
    static const ContactSheet& Frames()
    {
        static const ContactSheet frames(FULL_FRAMES_FOLDER);
        return frames;
    }

    explicit FullSizeScreen(Mode mode = {WIDTH, HEIGHT})
    {
        IDirect3DDevice9* device = d3dRender.device;
        device->CreateRenderTarget(UINT(mode.width), UINT(mode.height), D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE,
                                   &colour_, nullptr);
        device->CreateDepthStencilSurface(UINT(mode.width), UINT(mode.height), D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0,
                                          FALSE, &depth_, nullptr);
        device->GetRenderTarget(0, &backBuffer_);
        device->GetDepthStencilSurface(&backDepth_);
        device->SetRenderTarget(0, colour_);
        device->SetDepthStencilSurface(depth_);
        Resize(UINT(mode.width), UINT(mode.height));
    }
    ~FullSizeScreen()
    {
        d3dRender.device->SetRenderTarget(0, backBuffer_);
        d3dRender.device->SetDepthStencilSurface(backDepth_);
        Resize(WORLD_SCREEN_WIDTH, WORLD_SCREEN_HEIGHT);
        for (IDirect3DSurface9* surface : {colour_, depth_, backBuffer_, backDepth_})
            if (surface)
                surface->Release();
    }
    FullSizeScreen(const FullSizeScreen&) = delete;
    FullSizeScreen& operator=(const FullSizeScreen&) = delete;

private:
    static void Resize(unsigned width, unsigned height)
    {
        const float strength = d3dRender.blurStrength; // making the targets again sets it to 0
        UseScreenSize(width, height);
        d3dRender.blurStrength = strength;
        if (world.activeCamera)
            world.activeCamera->SetViewport(0.0f, 0.0f, 800.0f, 600.0f);
    }

    IDirect3DSurface9 *colour_ = nullptr, *depth_ = nullptr, *backBuffer_ = nullptr, *backDepth_ = nullptr;
};
