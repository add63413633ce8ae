#pragma once

#include "corelane/system/Application.h"
#include "glyphkiln/outline/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>

/// A test that runs as a console host does: with the font engine started, and message boxes printed.
class EngineTest : public testing::Test
{
protected:
    EngineTest()
    {
        BxSetAppConsole(true);
        InitGlyphkiln();
    }

    ~EngineTest() override { DestroyGlyphkiln(); }

    /// The message boxes that `action` shows, each ended by a line feed.
    template <typename Action>
    static std::string BoxesOf(Action action)
    {
        testing::internal::CaptureStdout();
        action();
        std::string text = testing::internal::GetCapturedStdout();
        std::erase(text, '\r');
        return text;
    }
};
