/*
 * Runs the launcher's modal dialog, closes its embedded browser, then opens the program or page
 * that the dialog's result selects, reporting only a failure to start the game.
 */
#include "launcher/LauncherApp.h"

#include "launcher/LauncherDialogs.h"
#include "launcher/LauncherResources.h"
#include "launcher/Portal.h"
#include "launcher/platform/ShellApi.h"
#include "launcher/platform/WinUser.h"

#include <string>

namespace {

// Any result other than the two buttons, closing included, opens the statistics page.
const char* TargetForResult(INT_PTR result) {
  switch (result) {
    case IDC_PLAY:
      return ".\\Data\\Vestrune.exe";
    case IDC_GAMEPAD:
      return ".\\xpad.exe";
    default:
      return kPortalStatisticsPage;
  }
}

const char* ShellErrorText(INT_PTR error) {
  switch (error) {
    case SE_ERR_FNF:
      return "no such file";
    case SE_ERR_ACCESSDENIED:
      return "permission denied";
    case SE_ERR_OOM:
      return "out of memory";
    default:
      return "no program opens it";
  }
}

}  // namespace

bool CLauncherApp::Run() {
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDlgProc, 0);
  // The browser host is closed and released before OleUninitialize, while OLE still serves it.
  if (g_browserHost) {
    g_browserHost->CloseBrowser();
    g_browserHost->Release();
    g_browserHost = nullptr;
  }
  OleUninitialize();
  const char* target = TargetForResult(result);
  // ShellExecuteA reports success with a value above 32; a lower value is an error code.
  const auto started = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", target, "", "", SW_SHOWNORMAL));
  // The gamepad tool and the browser are optional; the game is what PLAY promises.
  if (result != IDC_PLAY || started > 32) return true;
  const std::string message =
      "Can't start the game " + ShellExecutePath(target, "") + ": " + ShellErrorText(started) + ".";
  MessageBoxA(nullptr, message.c_str(), "Vestrune", MB_OK | MB_ICONERROR);
  return false;
}
