/*
 * Defines the fixed-width integer, handle and result types and the word-packing and HRESULT
 * helpers that the Windows-style layer and the game code share. Handles are plain pointers, and a
 * window handle points to a record defined by the window code.
 */
#pragma once
// Basic Windows-style types and macros the game code is written against.
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using PBYTE = BYTE*;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using HRESULT = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

// BOOL is an int, so callers must test it against zero and not compare it with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr DWORD MAX_PATH = 260;

// Only declared here, so code outside the window layer can pass HWND values around but cannot look
// inside them.
struct WindowRecord;
using HWND = WindowRecord*;
using HINSTANCE = void*;
using HICON = void*;
using HCURSOR = void*;
using HBRUSH = void*;
using HMENU = void*;
using HGDIOBJ = void*;

// Takes the low 16 bits: 0x00030002 gives 2, and HIWORD of the same value gives 3.
constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
// The inverse of LOWORD and HIWORD: MAKELPARAM(2, 3) packs to 0x00030002.
constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

constexpr HRESULT S_OK = 0;
// The unsigned constant has its top bit set, so the cast gives a negative value and FAILED(E_FAIL)
// is true.
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
// Any non-negative result counts as success, so S_OK and positive codes pass alike.
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }
