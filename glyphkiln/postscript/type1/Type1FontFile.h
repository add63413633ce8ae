#pragma once

#include "glyphkiln/outline/readers/Type1Cipher.h"
#include "glyphkiln/support/Bytes.h"

#include <optional>
#include <string_view>

/// Lays the clear and the encrypted text of a Type 1 font out as a PFA file, or else as a PFB file.
class Type1FontFile
{
public:
    /// `expectedSize` only saves reallocations.
    Type1FontFile(bool pfa, std::size_t expectedSize);

    void OutputText(std::string_view text);

    /// All text from here on is encrypted.
    void BeginEexec();

    /// Ends the encrypted text with the lines of zeros that an interpreter skips.
    void EndEexec();

    Bytes Finish();

private:
    void OutputToSegments(ByteSpan bytes);
    void OutputHexDigits(std::uint8_t byte);
    void OpenPfbSegment();
    void FlushPfbSegment();

    bool m_pfa;
    Bytes m_file;
    std::optional<Type1Cipher> m_eexec;
    std::optional<std::size_t> m_segmentStart; ///< of the open segment's data
    std::size_t m_hexColumn = 0;
};
