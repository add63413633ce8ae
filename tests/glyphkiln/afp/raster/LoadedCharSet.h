#pragma once

#include "glyphkiln/afp/raster/BBitmapChsLoader.h"
#include "tests/support/Files.h"
#include "tests/support/HandMadeCharSet.h"

#include <gmock/gmock.h>

inline afp::Data BitsOf(const TCharPattern& pattern)
{
    return {pattern.bits, pattern.bits + PatternBytes(pattern.width, pattern.height)};
}

/// Loads and saves hand-made raster character sets.
class LoadedCharSet : public testing::Test
{
protected:
    BBitmapChsLoader Open(const afp::Fields& fields, std::wstring_view name = L"C0TEST") const
    {
        return BBitmapChsLoader(m_folder.Write(name, afp::JoinFields(fields)).c_str());
    }

    afp::Fields Save(const BBitmapChsLoader& loader, const TBitmapFocaInfo* info = nullptr)
    {
        EXPECT_TRUE(loader.SaveCharSet(m_saved.c_str(), info ? info : &loader.GetFocaInfo(), m_error)) << m_error;
        return afp::SplitFields(FileContent(m_saved));
    }

    const ScratchFolder m_folder;
    const std::wstring m_saved = m_folder / L"saved \x3042";
    wchar_t m_error[kLoadErrorCapacity] = L"untouched";
};
