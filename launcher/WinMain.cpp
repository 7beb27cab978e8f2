/*
 * Runs the launcher between CoInitialize and CoUninitialize, destroying it first; exits 1 only
 * when the game failed to start.
 */
#include "launcher/WinMain.h"

#include "launcher/LauncherApp.h"
#include "launcher/platform/Ole.h"

#include <memory>

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CoInitialize(nullptr);
  auto application = std::make_unique<CLauncherApp>();
  const bool started = application->Run();
  application.reset();
  CoUninitialize();
  return started ? 0 : 1;
}
