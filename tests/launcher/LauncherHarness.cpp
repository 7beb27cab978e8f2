/*
 * Drives a launcher under a real X server for tests. TestDisplay holds one display connection: it
 * finds a process's window by _NET_WM_PID and title, reads its geometry and screen pixels, raises
 * it, clicks through XTest and sends it client messages. LauncherProcess spawns a program in a
 * given folder, with a folder put first on PATH and stderr optionally sent to a file. It learns of
 * the exit by polling waitpid without blocking and caches the result, so Running, WaitForExit and
 * the destructor share one record of the exit.
 */
#include "LauncherHarness.h"

#include "StandIns.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Converts fractional seconds to the clock's duration; 0 gives now, so a polling loop makes
// exactly one pass.
Clock::time_point Deadline(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Windows vanish while the tests look at them; such errors only mean "no such window".
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// XSetErrorHandler is process-wide, so an X error, for example from a window that has just
// vanished, makes the failing call return instead of ending the test program.
TestDisplay::TestDisplay() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreXError); }

TestDisplay::~TestDisplay() {
  if (display_) XCloseDisplay(display_);
}

int TestDisplay::ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int TestDisplay::ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

// Only the root's direct children are searched. A match needs the pid, the exact title and a
// viewable window; the first match wins, and 0 means none was found.
Window TestDisplay::FindWindow(pid_t pid, const std::string& title) const {
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    // One CARDINAL item is requested. Xlib returns format-32 data as longs, which is why the value
    // is read through an unsigned long.
    if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &remaining, &data) == Success &&
        data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
      char* name = nullptr;
      if (XFetchName(display_, children[i], &name) && name) {
        if (title == name && IsShown(children[i])) found = children[i];
        XFree(name);
      }
    }
    // The property data is freed whether or not the window matched.
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

Window TestDisplay::WaitForWindow(pid_t pid, const std::string& title, double timeoutSeconds) const {
  const auto deadline = Deadline(timeoutSeconds);
  for (;;) {
    if (const Window window = FindWindow(pid, title)) return window;
    // The search runs before the deadline check, so a timeout of 0 still looks once.
    if (Clock::now() >= deadline) return 0;
    SleepSeconds(0.05);
  }
}

bool TestDisplay::IsShown(Window window) const {
  XWindowAttributes attributes{};
  // IsViewable requires the window and all of its ancestors to be mapped.
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

ScreenRect TestDisplay::Geometry(Window window) const {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  // The attribute x and y are relative to the parent, so the origin is translated into root
  // coordinates instead.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

unsigned long TestDisplay::ScreenPixel(int x, int y) const {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  // Only the low 24 bits, the RGB value, are kept.
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

void TestDisplay::Raise(Window window) const {
  XRaiseWindow(display_, window);
  XSync(display_, False);
}

void TestDisplay::Click(int x, int y) const {
  // Move, pause, press, pause, release, with an XSync after each step, so every event reaches the
  // server before the pause starts.
  XTestFakeMotionEvent(display_, -1, x, y, 0);
  XSync(display_, False);
  SleepSeconds(0.1);
  XTestFakeButtonEvent(display_, 1, True, 0);
  XSync(display_, False);
  SleepSeconds(0.05);
  XTestFakeButtonEvent(display_, 1, False, 0);
  XSync(display_, False);
}

void TestDisplay::RequestClose(Window window) const {
  // This is the standard WM_PROTOCOLS close request; data.l[1] carries the timestamp, here
  // CurrentTime.
  SendClientMessage(window, XInternAtom(display_, "WM_PROTOCOLS", False),
                    static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False)), CurrentTime);
}

void TestDisplay::SendCommand(Window window, int command) const {
  SendClientMessage(window, XInternAtom(display_, "VESTRUNE_DIALOG_COMMAND", False), command, 0);
}

void TestDisplay::SendClientMessage(Window window, unsigned long type, long first, long second) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = second;
  // With an empty event mask, the event goes only to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

LauncherProcess::LauncherProcess(const std::string& program, const std::filesystem::path& folder,
                                 const std::filesystem::path& pathFolder, const std::filesystem::path& errorFile) {
  // Copies the environment without its PATH, then adds a PATH with pathFolder first; if PATH is
  // unset, /usr/bin:/bin follows it.
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable)
    if (std::strncmp(*variable, "PATH=", 5) != 0) environment.emplace_back(*variable);
  const char* path = std::getenv("PATH");
  environment.push_back("PATH=" + pathFolder.string() + ":" + (path ? path : "/usr/bin:/bin"));
  std::vector<char*> envp;
  // envp points into the strings in environment, which stay alive until posix_spawn has returned.
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string programName = program;
  char* argv[] = {programName.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child starts in folder; addchdir_np is a glibc extension.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (!errorFile.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A failed spawn sets pid_ to -1, so Running and WaitForExit return false and the destructor
  // does nothing.
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

LauncherProcess::~LauncherProcess() {
  // SIGTERM first, then up to 5 seconds for the exit, then SIGKILL and a blocking wait so the
  // child is reaped.
  if (pid_ <= 0 || exited_) return;
  kill(pid_, SIGTERM);
  int exitCode = 0;
  if (!WaitForExit(5.0, &exitCode)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool LauncherProcess::Running() {
  int exitCode = 0;
  // A timeout of 0 polls once without waiting.
  return pid_ > 0 && !WaitForExit(0.0, &exitCode);
}

bool LauncherProcess::WaitForExit(double timeoutSeconds, int* exitCode) {
  if (exited_) {
    *exitCode = exitCode_;
    return true;
  }
  if (pid_ <= 0) return false;
  const auto deadline = Deadline(timeoutSeconds);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      // A normal exit gives its status; a signal gives 128 plus the signal, so SIGTERM (15) gives
      // 143. The result is cached because a child can be reaped only once.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      *exitCode = exitCode_;
      return true;
    }
    if (Clock::now() >= deadline) return false;
    SleepSeconds(0.05);
  }
}
