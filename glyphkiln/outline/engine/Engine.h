#pragma once

#include "glyphkiln/Export.h"

/// Starts the font engine; a host calls it before anything else. False when the engine already runs or cannot start.
/// Every call also seeds the C random generator, from which CID-keyed fonts take their XUID.
GLYPHKILN_API bool InitGlyphkiln();

/// Stops the font engine. Every drawing and outline must have been destroyed before.
GLYPHKILN_API void DestroyGlyphkiln();
