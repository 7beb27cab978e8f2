#include "tools/adopt/AdoptingRun.h"

#include "tools/adopt/ChildProcesses.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeBeforeKill = std::chrono::seconds(10);
constexpr timespec kTick {0, 250'000'000};

Ending EndingOf(std::string name, const siginfo_t& info)
{
    if (info.si_code == CLD_EXITED)
        return {std::move(name), info.si_status, 0};
    return {std::move(name), 128 + info.si_status, info.si_status};
}

// A child's end, and the interrupt, hang-up and termination unless this process was started
// ignoring them (as nohup does).
sigset_t WatchedSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGCHLD);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
            sigaddset(&signals, signal);
    }
    return signals;
}

} // namespace

AdoptingRun::AdoptingRun(std::set<std::string> statusOf, std::optional<std::chrono::milliseconds> othersFor,
    std::FILE* report)
    : statusOf_(std::move(statusOf)), othersFor_(othersFor), report_(report)
{
}

Ending AdoptingRun::Run(const std::vector<char*>& argv)
{
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::fprintf(stderr, "adopt: cannot take on what the program leaves: %s\n", std::strerror(errno));
        return {"", 1, 0};
    }

    // The watched signals wait in a queue of their own, taken in turn below; the program starts
    // with the signal mask this process was given.
    const sigset_t watched = WatchedSignals();
    sigset_t given;
    sigprocmask(SIG_BLOCK, &watched, &given);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A command that a shell starts in the background ignores interrupts; the program takes
    // them as usual, so that Ctrl-C ends it.
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setsigmask(&attributes, &given);
    posix_spawnattr_setsigdefault(&attributes, &interrupt);
    std::vector<char*> arguments = argv;
    arguments.push_back(nullptr);
    const int error = posix_spawnp(&program_, arguments[0], nullptr, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error) {
        std::fprintf(stderr, "adopt: cannot run %s: %s\n", arguments[0], std::strerror(error));
        return {"", 127, 0};
    }

    Clock::time_point killAt;
    for (;;) {
        ReapEnded();
        if (programEnded_ && Clock::now() >= usersUntil_)
            StopWaitingForTheUsers();
        if (programEnded_ && awaited_.empty())
            break;
        siginfo_t info {};
        const bool ticking = interrupt_ || !programEnded_ || (othersFor_ && !usersLetGo_);
        const int signal = sigtimedwait(&watched, &info, ticking ? &kTick : nullptr);
        if (!programEnded_)
            NoteOrphansWhileTheProgramRuns();
        if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP) {
            if (!interrupt_) {
                interrupt_ = signal;
                killAt = Clock::now() + kTimeBeforeKill;
                if (programEnded_)
                    StopWaitingForTheUsers();
                Signal(SIGTERM);
            }
        }
        if (interrupt_ && Clock::now() >= killAt)
            Signal(SIGKILL);
    }
    sigprocmask(SIG_SETMASK, &given, nullptr);
    if (programEnding_.status != 0)
        return programEnding_;
    return firstFailure_;
}

// Takes every ended child. When the program ends, its children have already passed to this
// process: they are what the run waits for.
void AdoptingRun::ReapEnded()
{
    for (;;) {
        siginfo_t info {};
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
            return;
        const pid_t pid = info.si_pid;
        if (pid == program_)
            TakeOnWhatTheProgramLeft();
        orphanedEarlier_.erase(pid);
        orphansSeen_.erase(pid);
        std::string name = NameOf(pid);
        if (waitid(P_PID, pid, &info, WEXITED) != 0)
            continue;
        const Ending ending = EndingOf(std::move(name), info);
        if (pid == program_) {
            programEnded_ = true;
            programEnding_ = ending;
        } else if (awaited_.erase(pid)) {
            Report(ending.name, std::to_string(ending.status));
            if (firstFailure_.status == 0 && ending.status != 0 && statusOf_.count(ending.name))
                firstFailure_ = ending;
        }
    }
}

// The program's children have passed to this process: what it left, less what was left earlier
// by its children.
void AdoptingRun::TakeOnWhatTheProgramLeft()
{
    awaited_ = ChildrenOf(getpid());
    awaited_.erase(program_);
    for (const pid_t orphan : orphanedEarlier_)
        awaited_.erase(orphan);
    if (othersFor_)
        usersUntil_ = Clock::now() + *othersFor_;
    if (interrupt_) {
        StopWaitingForTheUsers();
        Signal(SIGTERM);
    }
}

// With a limit for the others, the left programs not named for their status go on running
// without this process. They are told by the names they have by now: a program just started may
// not yet carry its own.
void AdoptingRun::StopWaitingForTheUsers()
{
    if (!othersFor_ || usersLetGo_)
        return;
    for (auto pid = awaited_.begin(); pid != awaited_.end();) {
        const std::string name = NameOf(*pid);
        if (statusOf_.count(name)) {
            ++pid;
            continue;
        }
        Report(name, "running");
        pid = awaited_.erase(pid);
    }
    usersLetGo_ = true;
}

void AdoptingRun::Report(const std::string& name, const std::string& how) const
{
    if (!report_)
        return;
    std::fprintf(report_, "%s %s\n", name.c_str(), how.c_str());
    std::fflush(report_);
}

// What passes to this process while the program runs was left by one of its children, not by
// the program. As the program ends, its children pass here a moment before its end can be seen,
// so what a look finds counts as left earlier only once a later look still sees the program
// running.
void AdoptingRun::NoteOrphansWhileTheProgramRuns()
{
    if (ProgramHasExited())
        return;
    orphanedEarlier_.merge(orphansSeen_);
    orphansSeen_ = ChildrenOf(getpid());
    orphansSeen_.erase(program_);
}

bool AdoptingRun::ProgramHasExited() const
{
    siginfo_t info {};
    return waitid(P_PID, program_, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

void AdoptingRun::Signal(int signal) const
{
    if (!programEnded_)
        kill(program_, signal);
    for (const pid_t pid : awaited_)
        kill(pid, signal);
}
