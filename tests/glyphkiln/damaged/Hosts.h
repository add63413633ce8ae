#pragma once

// What a host does with a file of each kind: it loads it, shows it, edits it and saves it into `out`.
//
// The result tells whether all of that went through. A refusal is no fault; what is one, such as a refusal without a
// reason or a saved file that does not load, is thrown.

#include "tests/support/Files.h"

namespace host
{

bool UseCodedFont(const wchar_t* file, const ScratchFolder& out);
bool UseCodePage(const wchar_t* file, const ScratchFolder& out);
bool UseRasterSet(const wchar_t* file, const ScratchFolder& out);
bool UseOutlineSet(const wchar_t* file, const ScratchFolder& out);
bool UseType1Font(const wchar_t* file, const ScratchFolder& out);
bool UseCIDFont(const wchar_t* file, const ScratchFolder& out);
bool UseCMap(const wchar_t* file, const ScratchFolder& out);
bool UseSfnt(const wchar_t* file, const ScratchFolder& out);
bool UsePicture(const wchar_t* file, const ScratchFolder& out);
bool UseFontResources(const wchar_t* file, const ScratchFolder& out);
bool UseContourXml(const wchar_t* file, const ScratchFolder& out);

} // namespace host
