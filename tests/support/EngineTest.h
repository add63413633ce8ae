#pragma once

#include "corelane/system/Application.h"
#include "glyphkiln/outline/engine/Engine.h"

#include <gtest/gtest.h>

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
};
