#pragma once

#include "corelane/system/Application.h"
#include "glyphkiln/outline/engine/Engine.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

/// A test that runs as a console host does: with the font engine started, and message boxes printed.
/// It fails when it leaves a temporary file.
class EngineTest : public testing::Test
{
protected:
    EngineTest()
    {
        BxSetAppConsole(true);
        InitGlyphkiln();
    }

    ~EngineTest() override
    {
        DestroyGlyphkiln();
        EXPECT_THAT(TemporaryFiles(), testing::IsEmpty());
    }
};
