#pragma once
// A fixture for tests of the message queue: a small window, made with the queue empty and
// destroyed after each test, whose procedure records the messages dispatched to it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/WinWindow.h"

class RecordingWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The messages dispatched to the window, in order.
    static std::vector<UINT> dispatched;
    HWND window = nullptr;

private:
    static LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
