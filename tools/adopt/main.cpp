// adopt [--status-of NAME]... [--others-for SECONDS] [--report FILE] PROGRAM [ARGUMENT]...
// Runs the program and waits for it and for the programs it leaves running when it ends (the
// play command's launcher, and the game it starts and leaves behind). Ends with the program's
// failure, else with the first failure of a left program named by --status-of, else with 0; a
// status is an exit code, or 128 plus the signal that ended the process, and a failure is named
// on stderr. With --others-for, the left programs not named by --status-of (a browser the
// launcher opened) belong to the user: they are waited for at most SECONDS after the program's
// end, then left running, and never signalled. --report FILE gets a line "<name> <status>" for
// every left program as it ends, and "<name> running" for one of the user's left running.
// Interrupted, hung up or terminated, it passes SIGTERM on to all it waits for and, once they
// have ended, ends by the same signal.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/adopt/AdoptingRun.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: adopt [--status-of NAME]... [--others-for SECONDS] [--report FILE] PROGRAM [ARGUMENT]...\n");
    return 2;
}

// A number of seconds, 0 or more, as milliseconds; nothing when the text is not one.
std::optional<std::chrono::milliseconds> Duration(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end || errno || !(seconds >= 0 && seconds <= 1e6))
        return std::nullopt;
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

void SayFailure(const Ending& ending)
{
    if (ending.name.empty())
        return;
    if (ending.signal)
        std::fprintf(stderr, "%s ended by signal %d (%s)\n", ending.name.c_str(), ending.signal,
            strsignal(ending.signal));
    else if (ending.status)
        std::fprintf(stderr, "%s ended with status %d\n", ending.name.c_str(), ending.status);
}

} // namespace

int main(int argc, char** argv)
{
    std::set<std::string> statusOf;
    std::optional<std::chrono::milliseconds> othersFor;
    const char* reportPath = nullptr;
    int first = 1;
    for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
        if (std::strcmp(argv[first], "--status-of") == 0)
            statusOf.insert(argv[first + 1]);
        else if (std::strcmp(argv[first], "--others-for") == 0) {
            if (!(othersFor = Duration(argv[first + 1])))
                return Usage();
        } else if (std::strcmp(argv[first], "--report") == 0)
            reportPath = argv[first + 1];
        else
            return Usage();
    }
    if (first >= argc || std::strncmp(argv[first], "--", 2) == 0)
        return Usage();

    std::FILE* report = nullptr;
    if (reportPath && !(report = std::fopen(reportPath, "w"))) {
        std::fprintf(stderr, "adopt: cannot write %s: %s\n", reportPath, std::strerror(errno));
        return 1;
    }
    AdoptingRun run(std::move(statusOf), othersFor, report);
    const Ending ending = run.Run(std::vector<char*>(argv + first, argv + argc));
    if (report)
        std::fclose(report);
    if (run.interrupted()) {
        signal(run.interrupted(), SIG_DFL);
        raise(run.interrupted());
    }
    SayFailure(ending);
    return ending.status;
}
