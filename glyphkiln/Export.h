#pragma once

/// Marks what Glyphkiln.dll exports. Nothing else leaves the library.
#ifdef GLYPHKILN_BUILD
#define GLYPHKILN_API __declspec(dllexport)
#else
#define GLYPHKILN_API __declspec(dllimport)
#endif
