#pragma once
// The launcher application: runs the main dialog, then starts what its result asks for.

class CLauncherApp {
 public:
  virtual ~CLauncherApp() = default;
  // False when the dialog asked for the game and the game could not be started (told in an
  // error box and on stderr).
  bool Run();
};
