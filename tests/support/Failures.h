#pragma once

#include "glyphkiln/support/FontError.h"

#include <string>

/// The message of the `FontError` that `action` throws. For tests that link the object files.
template <typename Action>
std::wstring FailureOf(Action action)
{
    try
    {
        action();
    }
    catch (const FontError& failure)
    {
        return failure.Message();
    }
    return L"no failure";
}
