/*
 * Keeps one shared FreeType library handle, null while the engine is stopped, which starting fills
 * and stopping clears.
 */
#include "glyphkiln/outline/engine/Engine.h"

#include "glyphkiln/outline/engine/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <cstdlib>
#include <ctime>

namespace
{
FT_Library engine = nullptr;
}

FT_Library EngineHandle()
{
    return engine;
}

bool StartEngine()
{
    // The handle is tested first, since initialising again would overwrite that of a running
    // engine.
    if (engine || FT_Init_FreeType(&engine) != 0)
        return false;

    // Later interpreters ignore the horizontal hints, which one-bit patterns cannot do without.
    const FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(engine, "truetype", "interpreter-version", &interpreter);
    return true;
}

bool InitGlyphkiln()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return StartEngine();
}

void DestroyGlyphkiln()
{
    if (engine)
        FT_Done_FreeType(engine);
    // Null lets a later start succeed and makes a second stop do nothing.
    engine = nullptr;
}
