#pragma once

/// Marks what Viewbrace.dll exports. Nothing else leaves the library.
#ifdef VIEWBRACE_BUILD
#define VIEWBRACE_API __declspec(dllexport)
#else
#define VIEWBRACE_API __declspec(dllimport)
#endif
