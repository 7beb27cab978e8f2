/*
 * Provides Windows-style window classes, windows and a message queue on top of SDL2. Classes are
 * stored by case-insensitive name, windows live in a creation-ordered list whose first entry
 * serves as the main window, and SDL events are polled and translated into MSG entries in one
 * shared deque. PeekMessageA and WaitMessage fill that queue, TranslateMessageA can add WM_CHAR
 * entries at its front, and DispatchMessageA hands a message to the procedure of a window that
 * still exists. DestroyWindow is the only place a window record is freed.
 */
#include "platform/win/WinWindow.h"

#include <strings.h>

#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/win/SdlEventTranslator.h"
#include "platform/win/WinSdl.h"

// Owned by the windows list from creation until DestroyWindow deletes it; the procedure is copied
// from the class when the window is made.
struct WindowRecord {
    SDL_Window* sdlWindow;
    WNDPROC procedure;
};

namespace {

// Lets "Game" and "GAME" name the same registered class.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// Registering a name again replaces the stored class, but windows already created keep the
// procedure they copied.
std::map<std::string, WNDCLASSA, CaseInsensitiveLess> windowClasses;
// In creation order; the front entry receives events without a window and is the window
// SetCursorPos warps within.
std::vector<HWND> windows;
// Filled by SDL translation and by posts at the back; TranslateMessage inserts at the front.
std::deque<MSG> messageQueue;
// Kept apart from SDL so that a cursor choice made before video starts is applied when a window is
// created.
bool cursorShown = true;

// Around a full-screen mode change SDL's X11 video holds a focus change back for a moment and
// reports it only at a later pump, so a wait for messages pumps again at this interval rather
// than sleeping through an activation.
constexpr int FOCUS_RECHECK_MS = 50;

// Queues the messages an SDL event stands for, for the window it belongs to (else the first).
void QueueSdlEvent(const SDL_Event& event)
{
    // Events of any other type, and events whose window is unknown, fall back to the first window.
    HWND target = nullptr;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: target = WindowOfSdlId(event.key.windowID); break;
    case SDL_TEXTINPUT: target = WindowOfSdlId(event.text.windowID); break;
    case SDL_MOUSEMOTION: target = WindowOfSdlId(event.motion.windowID); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: target = WindowOfSdlId(event.button.windowID); break;
    case SDL_WINDOWEVENT: target = WindowOfSdlId(event.window.windowID); break;
    default: break;
    }
    if (!target && !windows.empty())
        target = windows.front();
    std::vector<MSG> translated;
    // One SDL event may produce no messages or several; they are queued in the order the
    // translator returns them.
    TranslateSdlEvent(event, target, translated);
    messageQueue.insert(messageQueue.end(), translated.begin(), translated.end());
}

void PumpSdlEvents()
{
    // Polling before video is initialised would return nothing, so the pump does nothing until a
    // window exists.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        QueueSdlEvent(event);
}

// A null window filter matches every message, including those posted with a null window such as
// WM_QUIT.
bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax)
{
    if (window && message.hwnd != window)
        return false;
    // Both bounds at zero means no range filter, as in the Windows API; otherwise the range
    // includes both ends.
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message.message >= filterMin && message.message <= filterMax;
}

} // namespace

bool EnsureSdlVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    // The GL driver stays loaded while the program runs: without this reference SDL would unload
    // and reload it with every last window closed and new one opened (the device probe's window).
    // A failure shows again, with its message, when the first window is made.
    SDL_GL_LoadLibrary(nullptr);
    SDL_StartTextInput();
    return true;
}

SDL_Window* SdlWindowOf(HWND window)
{
    return window ? window->sdlWindow : nullptr;
}

HWND WindowOfSdlId(Uint32 id)
{
    for (HWND window : windows)
        if (SDL_GetWindowID(window->sdlWindow) == id)
            return window;
    return nullptr;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    // The returned atom is the number of distinct classes: registering two classes gives 1 and
    // then 2, and registering the first again gives 2 again.
    windowClasses[windowClass->lpszClassName] = *windowClass;
    return static_cast<ATOM>(windowClasses.size());
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, LPVOID)
{
    const auto found = className ? windowClasses.find(className) : windowClasses.end();
    // Video starts lazily here, so the first window created also initialises SDL's video.
    if (found == windowClasses.end() || !EnsureSdlVideo())
        return nullptr;
    Uint32 flags = SDL_WINDOW_OPENGL;
    // Without WS_VISIBLE the window starts hidden until ShowWindow.
    flags |= (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if ((style & WS_POPUP) && !(style & WS_CAPTION))
        flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* sdlWindow = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (!sdlWindow) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return nullptr;
    }
    // Ownership passes to the windows list; the record stays valid until DestroyWindow.
    HWND window = new WindowRecord {sdlWindow, found->second.lpfnWndProc};
    windows.push_back(window);
    // Applies the remembered cursor choice, which SetCursor may have made before any window
    // existed.
    SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
    return window;
}

BOOL DestroyWindow(HWND window)
{
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (*it != window)
            continue;
        // WM_DESTROY reaches the procedure while the window is still listed and its SDL window
        // still exists.
        window->procedure(window, WM_DESTROY, 0, 0);
        // The loop returns right after this erase, so the invalidated iterator is never used.
        windows.erase(it);
        SDL_DestroyWindow(window->sdlWindow);
        // Drops queued messages for this window so that none is handed out with a dangling handle
        // after the delete.
        std::erase_if(messageQueue, [window](const MSG& message) { return message.hwnd == window; });
        delete window;
        return TRUE;
    }
    return FALSE;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!window)
        return FALSE;
    // Returns the visibility before the change, as ShowWindow does in Windows.
    const bool wasVisible = SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_SHOWN;
    if (command == SW_HIDE)
        SDL_HideWindow(window->sdlWindow);
    else
        SDL_ShowWindow(window->sdlWindow);
    return wasVisible;
}

BOOL UpdateWindow(HWND window)
{
    // Nothing is painted here; the call only reports whether a handle was given.
    return window != nullptr;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    if (!window)
        return FALSE;
    SDL_SetWindowPosition(window->sdlWindow, x, y);
    SDL_SetWindowSize(window->sdlWindow, width, height);
    return TRUE;
}

// WM_CLOSE destroys the window; every other message is accepted and answered with 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs the procedure at once, without the queue and without checking that the handle is still
    // listed.
    return window ? window->procedure(window, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Posted messages get time 0 and point (0, 0); only SDL-translated ones may carry real values.
    messageQueue.push_back(MSG {window, message, wParam, lParam, 0, {0, 0}});
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    // Posted with a null window, so DispatchMessageA ignores it and only an unfiltered peek sees
    // it.
    PostMessageA(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    // Fresh SDL events are translated before searching, so the queue reflects the current input.
    PumpSdlEvents();
    for (auto it = messageQueue.begin(); it != messageQueue.end(); ++it) {
        if (!Matches(*it, window, filterMin, filterMax))
            continue;
        *message = *it;
        // With PM_NOREMOVE the message stays and the next peek returns it again.
        if (removeFlags & PM_REMOVE)
            messageQueue.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL WaitMessage()
{
    PumpSdlEvents();
    // SDL_WaitEventTimeout returning 0 on timeout just leads to another check; an event that
    // translates to no message also keeps the loop waiting.
    while (messageQueue.empty()) {
        // Without SDL's video nothing could ever arrive.
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return FALSE;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, FOCUS_RECHECK_MS))
            QueueSdlEvent(event);
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message || message->message != WM_KEYDOWN)
        return FALSE;
    switch (message->wParam) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        // Placed at the front, the WM_CHAR is the next message taken, before anything that arrived
        // after the key-down.
        messageQueue.push_front(MSG {message->hwnd, WM_CHAR, message->wParam, message->lParam, message->time, message->pt});
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessageA(const MSG* message)
{
    if (!message || !message->hwnd)
        return 0;
    // A handle no longer in the list, for example one already destroyed, is dropped and 0 is
    // returned.
    for (HWND window : windows)
        if (window == message->hwnd)
            return window->procedure(window, message->message, message->wParam, message->lParam);
    return 0;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    // The shown state is returned as the non-null token 1, so passing the result back to SetCursor
    // restores it.
    const HCURSOR previous = cursorShown ? reinterpret_cast<HCURSOR>(1) : nullptr;
    cursorShown = cursor != nullptr;
    // Before video starts only the choice is stored; CreateWindowExA applies it later.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
    return previous;
}

BOOL SetCursorPos(int x, int y)
{
    // With no window there is nothing to warp in, so the call fails.
    if (windows.empty())
        return FALSE;
    // The game gives positions in its window's client area (on Windows its window covered the
    // screen), so they are taken relative to the main window, windowed or not.
    SDL_WarpMouseInWindow(windows.front()->sdlWindow, x, y);
    return TRUE;
}

HGDIOBJ GetStockObject(int object)
{
    // Each index from 0 to 7 gets its own stable non-null address, so BLACK_BRUSH (4) is distinct
    // from the other stock objects.
    static int stockObjects[8];
    return object >= 0 && object < 8 ? &stockObjects[object] : nullptr;
}

HICON LoadIconA(HINSTANCE, LPCSTR)
{
    return nullptr;
}

HINSTANCE GetModuleHandleA(LPCSTR)
{
    // One static object gives a stable non-null handle for any module name.
    static int module;
    return &module;
}
