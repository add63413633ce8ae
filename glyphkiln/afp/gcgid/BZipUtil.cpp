/*
 * Passes the running value and the buffer to zlib's `crc32`.
 */
#include "glyphkiln/afp/gcgid/BZipUtil.h"

#include <zlib.h>

unsigned long BZipUtil::CalcCrc32(unsigned long crc, const unsigned char* data, unsigned long length)
{
    return crc32(crc, data, length);
}
