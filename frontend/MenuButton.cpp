/*
 * Runs and draws one menu item each frame. Draw tests the mouse against the caption's box, takes
 * any left click, moves the menu's focus to an enabled item under the mouse, then draws the
 * caption, smaller while pressed and on a highlight box when focused. A press, from a click or
 * from PressIfFocused for the keyboard, stamps the real time and plays the press sound. The page's
 * update polls IsActivated, which returns 1 once after the delay and clears the press. Sounds and
 * focus go through the shared gameMenu object.
 */
#include "frontend/MenuButton.h"

#include <cstring>

#include "engine/render/Draw2D.h"
#include "engine/shell/GameTimer.h"
#include "engine/shell/InputState.h"
#include "frontend/GameMenu.h"

namespace {

constexpr float ACTIVATION_DELAY = 0.1f; // seconds of real time from the press to the action
constexpr float PRESSED_SHRINK = 0.1f;
constexpr float DISABLED_SHADE = 0.35f;
constexpr float IDLE_SHADE = 0.65f;
constexpr float HIGHLIGHT_SHADE = 0.75f;

} // namespace

D3DCOLOR MenuArgb(float a, float r, float g, float b)
{
    // Each part is truncated, so 0.5 becomes 127.
    auto byte = [](float part) { return static_cast<unsigned>(part * 255.0f); };
    return D3DCOLOR_ARGB(byte(a), byte(r), byte(g), byte(b));
}

float MenuTextLeft(float x, float width, int alignment)
{
    // With x 100 and width 40: right alignment gives 60, centre 80 and left 100.
    switch (alignment) {
    case MENU_ALIGN_RIGHT: return x - width;
    case MENU_ALIGN_CENTRE: return x - width * 0.5f;
    default: return x;
    }
}

void CMenuButton::Init(const char* caption_, CFont* font_, float r, float g, float b, float a, int alignment_,
                       float scale_, int enabled_)
{
    std::strncpy(caption, caption_, MENU_CAPTION_LENGTH - 1);
    caption[MENU_CAPTION_LENGTH - 1] = 0;
    font = font_;
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
    alignment = alignment_;
    scale = scale_;
    enabled = enabled_;
    x = y = 0;
    pressed = hover = 0;
    pressTime = 0;
}

int CMenuButton::HitTest()
{
    // The box uses the unshrunk scale and is centred vertically on y.
    const float height = font->GetTextHeight(scale);
    const float width = font->GetTextWidth(caption, scale, 0);
    const float left = MenuTextLeft(x, width, alignment);
    const auto mouseX = static_cast<float>(mouseState.x);
    const auto mouseY = static_cast<float>(mouseState.y);
    if (mouseX < left || mouseX > left + width || mouseY < y - height * 0.5f || mouseY > y + height * 0.5f)
        return 0;
    if (!hover)
        gameMenu.PlayHoverSound();
    return 1;
}

int CMenuButton::OnClick()
{
    if (!inputState.leftButton || !enabled || !hover || pressed)
        return 0;
    // The click is consumed, so one click presses only one item.
    inputState.leftButton = 0;
    Press();
    return 1;
}

void CMenuButton::PressIfFocused()
{
    if (enabled && gameMenu.focused == this && !pressed)
        Press();
}

int CMenuButton::IsActivated()
{
    // The delay is measured in real time, so the game step does not stretch or shorten it.
    if (!pressed || gameTimer.RealSecondsSince(pressTime) <= ACTIVATION_DELAY)
        return 0;
    pressed = 0;
    return 1;
}

void CMenuButton::SetEnabled(bool on)
{
    enabled = on;
    if (!on)
        pressed = 0;
}

void CMenuButton::Press()
{
    pressTime = gameTimer.realTime;
    pressed = 1;
    gameMenu.PlayPressSound();
}

void CMenuButton::Draw()
{
    // hover must be set before OnClick, which needs the mouse over the item.
    hover = HitTest();
    OnClick();

    const float shade = !enabled ? DISABLED_SHADE : hover ? 1.0f : IDLE_SHADE;
    if (enabled && hover)
        gameMenu.SetFocus(this);

    const float shown = (1.0f - PRESSED_SHRINK * static_cast<float>(pressed)) * scale;
    const float height = font->GetTextHeight(shown);
    const float width = font->GetTextWidth(caption, shown, 0);
    const float top = y - height * 0.5f;
    // The left edge is truncated to a whole pixel.
    const auto left = static_cast<float>(static_cast<int>(MenuTextLeft(x, width, alignment)));

    if (gameMenu.focused == this) {
        const float r = colour[0] * HIGHLIGHT_SHADE;
        const float g = colour[1] * HIGHLIGHT_SHADE;
        const float b = colour[2] * HIGHLIGHT_SHADE;
        DrawBevelRect(left - 4, top, left + width + 5, top + height, MenuArgb(colour[3] * 0.5f, r, g, b));
        DrawCutCornerRect(left - 4, top, left + width + 5, top + height, MenuArgb(colour[3], r, g, b), 5);
    }
    const D3DCOLOR text = MenuArgb(colour[3], colour[0] * shade, colour[1] * shade, colour[2] * shade);
    font->DrawTextGlow(left, top, caption, text, MenuArgb(colour[3], 0, 0, 0), shown);
}
