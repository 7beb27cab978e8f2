#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/WinShell.h"
#include "platform/win/WinWindow.h"
#include "tests/support/ScratchFolder.h"

namespace {

void WriteScript(const ScratchFolder& folder, const std::string& name, const std::string& body)
{
    folder.Write(name, "#!/bin/sh\n" + body + "\n");
    ::chmod((folder.path() / name).c_str(), 0755);
}

// The started process is not waited for: the file once it holds the number of lines, or what it
// holds after five seconds.
std::string WaitForLines(const ScratchFolder& folder, const std::string& name, long lines)
{
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text = folder.Exists(name) ? folder.Read(name) : std::string();
        if (std::count(text.begin(), text.end(), '\n') >= lines)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

bool Succeeded(HINSTANCE result)
{
    return reinterpret_cast<std::intptr_t>(result) > 32;
}

// The default handler gets files and URLs; a file with its execute bit set is handed over like
// any other and never run.
TEST(Shell, FilesAndUrlsGoToTheDefaultHandlerAndAreNeverRun)
{
    ScratchFolder folder;
    WriteScript(folder, "bin/xdg-open", "echo \"$1\" >> opened.txt");
    const std::string path = (folder.path() / "bin").string() + ":" + std::getenv("PATH");
    const std::string previous = std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    WriteScript(folder, "play.url", "echo ran > ran.txt\n[InternetShortcut]");
    EXPECT_TRUE(Succeeded(ShellExecuteA(nullptr, "open", "play.url", nullptr, nullptr, SW_SHOWNORMAL)));
    EXPECT_EQ(WaitForLines(folder, "opened.txt", 1), "play.url\n");
    EXPECT_TRUE(Succeeded(ShellExecuteA(nullptr, "open", "http://127.0.0.1/stats", nullptr, nullptr, SW_SHOWNORMAL)));
    EXPECT_EQ(WaitForLines(folder, "opened.txt", 2), "play.url\nhttp://127.0.0.1/stats\n");
    EXPECT_FALSE(folder.Exists("ran.txt")) << "play.url was run as a program";
    setenv("PATH", previous.c_str(), 1);
}

TEST(Shell, MissingTargetFails)
{
    ScratchFolder folder;
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(ShellExecuteA(nullptr, "open", ".\\xpad.exe", "", "", SW_SHOWNORMAL)), SE_ERR_FNF);
}

} // namespace
