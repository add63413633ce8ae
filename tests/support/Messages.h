#pragma once

#include "corelane/system/Application.h"

#include <gtest/gtest.h>

#include <string>

/// Runs `operation` in console mode, where a message box is a line of output, and gives all that it printed.
template <class Operation>
std::wstring MessagesOf(Operation operation)
{
    const bool wasConsole = BxIsAppConsole();
    BxSetAppConsole(true);
    testing::internal::CaptureStdout();
    operation();
    std::string output = testing::internal::GetCapturedStdout();
    BxSetAppConsole(wasConsole);

    std::erase(output, '\r');
    return {output.begin(), output.end()};
}
