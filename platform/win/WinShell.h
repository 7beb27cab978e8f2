#pragma once
// The shell's "open": a file or URL goes to the desktop's default handler (xdg-open). Nothing is
// ever run as a program, whatever its execute bit says.
#include "platform/win/WinTypes.h"

constexpr std::intptr_t SE_ERR_FNF = 2;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;

// Returns a value above 32 on success, as the shell does; the handler is not waited for, and the
// parameters are not passed on.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);
