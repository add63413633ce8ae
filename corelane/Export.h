#pragma once

/// Marks what Corelane.dll exports. Nothing else leaves the library.
#ifdef CORELANE_BUILD
#define CORELANE_API __declspec(dllexport)
#else
#define CORELANE_API __declspec(dllimport)
#endif
