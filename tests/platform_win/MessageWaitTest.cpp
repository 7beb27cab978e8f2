/*
 * Checks that WaitMessage returns at once when a Windows message is already queued, and otherwise
 * sleeps until an SDL event pushed from another thread becomes a message for the test window.
 * DelayedEvent runs a thread that pushes a copy of its event after a delay unless its destructor
 * cancels it first, and its pushed flag tells whether the wait ended before or after that push.
 * ThreadCpuSeconds measures only the test thread's processor time, so a wait that spins can be
 * told from one that sleeps.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/win/WinWindow.h"
#include "tests/support/RecordingWindow.h"

namespace {

// Pushes an SDL event from another thread after a delay, unless cancelled first.
class DelayedEvent {
public:
    // The thread starts in the initializer, and members are built in declaration order, so the
    // thread is declared last: the mutex, condition variable and flag it uses already exist when
    // it runs.
    DelayedEvent(const SDL_Event& event, std::chrono::milliseconds delay)
        : thread([this, event, delay] {
              std::unique_lock lock(mutex);
              // With its predicate, wait_for returns true only if cancel was set before the delay
              // ran out, and it ignores spurious wakeups.
              if (cancelled.wait_for(lock, delay, [this] { return cancel; }))
                  return;
              // Set before the push, so a wait woken by this event already sees true.
              pushed = true;
              // The lambda's captured event is const, and SDL_PushEvent takes a non-const pointer.
              SDL_Event copy = event;
              SDL_PushEvent(&copy);
          })
    {
    }
    // Cancels a push that has not happened yet and joins, so no thread outlives the test.
    ~DelayedEvent()
    {
        {
            std::lock_guard lock(mutex);
            cancel = true;
        }
        cancelled.notify_one();
        thread.join();
    }

    // Atomic because the pushing thread writes it while the test thread reads it.
    std::atomic<bool> pushed = false;

private:
    std::mutex mutex;
    std::condition_variable cancelled;
    bool cancel = false;
    std::thread thread;
};

// Processor time of the calling thread only; for example, 1 s and 500000000 ns give 1.5.
double ThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using MessageWait = RecordingWindowTest;

TEST_F(MessageWait, ReturnsAtOnceWhenAMessageWaits)
{
    // Queued before the wait, so the wait has a message from the start.
    PostMessageA(window, WM_MOUSEMOVE, 0, 0);
    SDL_Event rescue {};
    rescue.type = SDL_QUIT;
    // The quit event 30 s later ends a wait that would otherwise sleep forever; leaving scope
    // cancels it.
    const DelayedEvent late(rescue, std::chrono::seconds(30));
    EXPECT_TRUE(WaitMessage());
    EXPECT_FALSE(late.pushed) << "the wait slept with a message in the queue";
    MSG message {};
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_MOUSEMOVE);
}

// An unfocused game waits here: it wakes on its activation, a key and the close, and sleeps
// meanwhile instead of spinning.
TEST_F(MessageWait, SleepsUntilAnEventBecomesAMessage)
{
    struct Case {
        const char* name;
        SDL_Event event;
        UINT message;
    };
    SDL_Event activation {};
    activation.type = SDL_WINDOWEVENT;
    activation.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_Event key {};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_PAUSE;
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    for (const Case& c : {Case {"activation", activation, WM_ACTIVATE}, Case {"key", key, WM_KEYDOWN},
                          Case {"quit request", quit, WM_CLOSE}}) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        {
            // Scoped so the destructor joins the thread before the processor time is read.
            const DelayedEvent arrival(c.event, std::chrono::milliseconds(300));
            EXPECT_TRUE(WaitMessage()) << c.name;
            EXPECT_TRUE(arrival.pushed) << c.name << ": the wait ended before anything arrived";
        }
        const double cpu = ThreadCpuSeconds() - cpuStart;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        // A busy machine only lowers the share a spinning wait gets.
        EXPECT_LT(cpu, wall.count() / 4) << c.name << ": the wait kept the processor busy";
        MSG message {};
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << c.name;
        EXPECT_EQ(message.message, c.message) << c.name;
        EXPECT_EQ(message.hwnd, window) << c.name;
        // Drains whatever else the event produced, so the next case's wait starts on an empty
        // queue.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
}

} // namespace
