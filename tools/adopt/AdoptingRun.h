#pragma once
// A program run as the reaper of what it leaves: when the program ends, the programs it started
// and left running pass to this process, and the run waits for them too. What those start in
// turn is not waited for, whether it passes to this process while the program runs (a browser
// that an opener started and left) or after.

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

// How a process ended: its exit code, or 128 plus the signal that ended it. A run that could
// not start its program has no name.
struct Ending {
    std::string name;
    int status = 0;
    int signal = 0;
};

class AdoptingRun {
public:
    // Failures of left programs count only for those named in statusOf. With othersFor, the
    // left programs not named there belong to the user: they are waited for at most that long
    // after the program's end and are never signalled. report, when given, gets a line
    // "<name> <status>" for every left program as it ends, and "<name> running" for one of the
    // user's that is no longer waited for.
    AdoptingRun(std::set<std::string> statusOf, std::optional<std::chrono::milliseconds> othersFor,
        std::FILE* report);

    // Runs the program (searched on PATH) with its arguments until it and what it leaves have
    // ended, or the user's left programs are no longer waited for. The result is the program's
    // failure, else the first counted failure of a left program, else a success. An interrupt,
    // hang-up or termination of this process is passed on as SIGTERM to all that is waited for
    // (the user's programs are then no longer waited for), as SIGKILL after 10 s; interrupted()
    // then names it.
    Ending Run(const std::vector<char*>& argv);

    int interrupted() const { return interrupt_; }

private:
    void ReapEnded();
    void TakeOnWhatTheProgramLeft();
    void StopWaitingForTheUsers();
    void Report(const std::string& name, const std::string& how) const;
    void NoteOrphansWhileTheProgramRuns();
    bool ProgramHasExited() const;
    void Signal(int signal) const;

    std::set<std::string> statusOf_;
    std::optional<std::chrono::milliseconds> othersFor_;
    std::FILE* report_;
    pid_t program_ = 0;
    bool programEnded_ = false;
    std::set<pid_t> awaited_;
    std::chrono::steady_clock::time_point usersUntil_;
    bool usersLetGo_ = false;
    std::set<pid_t> orphansSeen_;
    std::set<pid_t> orphanedEarlier_;
    Ending programEnding_;
    Ending firstFailure_;
    int interrupt_ = 0;
};
