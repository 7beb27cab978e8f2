/*
 * Carries out the shell's "open" verb by validating the request, resolving a relative path against
 * the given directory, checking that a file exists and handing the target to xdg-open without
 * waiting for it. Results are integer codes cast to HINSTANCE, with values at or below 32 meaning
 * failure.
 */
#include "platform/win/WinShell.h"

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/win/WinFiles.h"

extern char** environ;

namespace {

// Wraps an integer status in the handle type the shell call returns; callers compare it as a
// number against 32.
HINSTANCE Result(std::intptr_t code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

bool SpawnDefaultHandler(const std::string& target)
{
    // Children are never waited for; let the system reap them.
    ::signal(SIGCHLD, SIG_IGN);
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(target.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp finds xdg-open on PATH; success means only that the process started, not that
    // the target was opened.
    return ::posix_spawnp(&child, program, nullptr, nullptr, argv, environ) == 0;
}

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR directory, int)
{
    // A null verb counts as "open"; any other verb, or an empty file name, reports no association.
    if (!file || !*file || (verb && std::strcmp(verb, "open") != 0))
        return Result(SE_ERR_NOASSOC);
    std::string target = NativePath(file);
    // A target containing "://" is treated as a URL: it is never joined with the directory and
    // never checked on disk.
    const bool isUrl = target.find("://") != std::string::npos;
    // A relative file is placed under the directory, so a directory "docs" and a file "a.txt" give
    // NativePath("docs") + "/a.txt".
    if (directory && *directory && target.front() != '/' && !isUrl)
        target = NativePath(directory) + "/" + target;
    if (!isUrl && ::access(target.c_str(), F_OK) != 0)
        return Result(SE_ERR_FNF);
    // 42 is simply a value above 32, which callers read as success.
    return Result(SpawnDefaultHandler(target) ? 42 : SE_ERR_NOASSOC);
}
