/*
 * Writes the font through an OutputFile and commits it, turning a FontError on the way into false
 * with its message in `error`; exceptions of other types pass on.
 */
#include "glyphkiln/postscript/core/FontFileSave.h"

#include "glyphkiln/support/ErrorText.h"
#include "glyphkiln/support/FontError.h"
#include "glyphkiln/support/OutputFile.h"

bool SaveFontFile(ByteSpan font, const wchar_t* path, const wchar_t* openFailure, wchar_t* error)
{
    try
    {
        OutputFile file(path);
        if (!file.IsOpen())
            throw FontError::Format(openFailure, file.Path().c_str());
        file.Write(font);
        file.Commit();
        return true;
    }
    catch (const FontError& failure)
    {
        CopyErrorText(error, failure.Message());
        return false;
    }
}
