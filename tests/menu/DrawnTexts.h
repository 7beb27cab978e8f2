#pragma once
// The texts a page drew, read back from the device's draws: each glyph quad of a font's texture
// is matched to its glyph by its texture corners.
#include <string>
#include <vector>

#include "engine/font/Font.h"
#include "platform/gfx/GfxControl.h"

struct DrawnText {
    std::string text;
    float x, y;       // left top, virtual units
    float right;      // right edge of the last glyph, virtual units
    float bottom;     // lowest glyph edge, virtual units
    D3DCOLOR colour;  // of the first glyph's top
};

// A screen quad drawn without texture: its corners in virtual units and its top corners' colours.
struct DrawnQuad {
    float left, top, right, bottom;
    D3DCOLOR leftColour, rightColour;
};

// Records the device's draws from memory while it lives.
class DrawRecording {
public:
    DrawRecording();
    ~DrawRecording();
    // The texts that the font drew so far, in drawing order.
    std::vector<DrawnText> TextsOf(const CFont& font) const;
    // The quads drawn without a texture so far, in drawing order.
    std::vector<DrawnQuad> UntexturedQuads() const;

private:
    std::vector<RecordedDraw> draws;
};

// The first drawn text that starts with the prefix; null when there is none.
const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& prefix);
