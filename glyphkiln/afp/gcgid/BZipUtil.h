#pragma once

#include "glyphkiln/Export.h"

class GLYPHKILN_API BZipUtil
{
public:
    /// The CRC-32 of ZIP archives, continued from `crc` (0 to begin with); 0 for a null buffer.
    static unsigned long CalcCrc32(unsigned long crc, const unsigned char* data, unsigned long length);
};
