/*
 * A window class registered once per suite whose procedure appends each message it receives to the
 * shared dispatched list. Each test gets a new popup window, with queued messages removed
 * undispatched and the list emptied, so only the test's own messages remain.
 */
#include "tests/support/RecordingWindow.h"

std::vector<UINT> RecordingWindowTest::dispatched;

LRESULT RecordingWindowTest::Record(HWND, UINT message, WPARAM, LPARAM)
{
    dispatched.push_back(message);
    return 0;
}

void RecordingWindowTest::SetUpTestSuite()
{
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = Record;
    windowClass.lpszClassName = "RecordingWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
}

void RecordingWindowTest::SetUp()
{
    window = CreateWindowExA(0, "RecordingWindow", "Recording", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(window, nullptr);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    // Messages sent during creation reached Record directly, so the list is emptied after the
    // window exists.
    dispatched.clear();
}

void RecordingWindowTest::TearDown()
{
    EXPECT_TRUE(DestroyWindow(window));
}
