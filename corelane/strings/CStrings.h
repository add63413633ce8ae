#pragma once

// Helpers for plain 0-terminated texts in the caller's buffers. A null text counts as empty.

#include "corelane/Export.h"

/// Remove blanks, tabs, CR and LF in place.
CORELANE_API void TrimStringLeftSpace(char* text);
CORELANE_API void TrimStringRightSpace(char* text);
CORELANE_API void TrimStringTwoSideSpace(char* text);

/// Copies what lies between the first `begin` and the next `end`, cut to fit; "" without them. Returns `out`.
CORELANE_API char* GetMidString(const char* text, const char* begin, const char* end, char* out, int outSize = 1024);

/// Case-sensitive.
CORELANE_API bool BxStartsWith(const wchar_t* text, const wchar_t* prefix);
CORELANE_API bool BxStartsWithA(const char* text, const char* prefix);

/// Ignores case. An empty text ends with nothing, not even with an empty suffix.
CORELANE_API bool BxEndsWith(const wchar_t* text, const wchar_t* suffix);
CORELANE_API bool BxEndsWithA(const char* text, const char* suffix);

/// False when either block is empty.
CORELANE_API bool BxMemEndsWith(const unsigned char* data, int length, const unsigned char* tail, int tailLength);

/// The first occurrence ignoring case, or null.
CORELANE_API const char* BxStrStrIA(const char* text, const char* find);
CORELANE_API const wchar_t* BxStrStrIW(const wchar_t* text, const wchar_t* find);

/// Formats the number into `out` (an empty format means "%f") and drops the zeros that end its fraction, and the
/// point if they were all of it. An exponent is left alone. Returns `out`.
CORELANE_API char* BxTrimTailZero(double value, char* out, const char* format = nullptr);
/// The same for a text that is already formatted.
CORELANE_API wchar_t* BxTrimTailZero(wchar_t* text);

/// Replaces every occurrence and returns their number; does nothing for a null replacement. The result goes to `out`,
/// or over `text` when that is null, and has to fit there.
CORELANE_API int ReplaceSubStringA(char* text, const char* find, const char* replacement, bool caseSensitive = true,
                                   char* out = nullptr);
CORELANE_API int ReplaceSubStringW(wchar_t* text, const wchar_t* find, const wchar_t* replacement,
                                   bool caseSensitive = true, wchar_t* out = nullptr);

/// Copies `length` bytes (-1: all) with NUL, tab, LF, CR, Ctrl-Z and the backslash escaped and apostrophes doubled.
/// `out` holds 2 * length + 1 bytes. Returns the length written.
CORELANE_API int EscapeString(char* out, const char* in, int length = -1);

/// Convert into `out` and return it; it is left empty when the text does not fit. An `outSize` below 1 promises room
/// for 3 * length + 2 bytes, or for length + 2 wide units.
CORELANE_API char* WideToAnsi(const wchar_t* text, char* out, int outSize = -1);
CORELANE_API char* WideToUTF8(const wchar_t* text, char* out, int outSize = -1);
CORELANE_API wchar_t* AnsiToWide(const char* text, wchar_t* out, int outSize = -1);
CORELANE_API wchar_t* AnsiToWide2(const char* text, wchar_t* out, int codePage, int outSize = -1);
CORELANE_API wchar_t* UTF8ToWide(const char* text, wchar_t* out, int outSize = -1);
