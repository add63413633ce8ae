#pragma once

#include "glyphkiln/outline/engine/EngineTypes.h"
#include "glyphkiln/postscript/type1/BPFBCreator.h"

/// The base of the creators whose source is a face: it measures there what a character set says of the whole font.
class BFacePFBCreator : public BPFBCreator
{
protected:
    ~BFacePFBCreator() = default;

    /// Null leaves the default measures.
    virtual FT_Face GetFace() const = 0;

    void GetUnderline(int& position, int& thickness) override;
    void GetXHeightCapHeight(int& xHeight, int& capHeight) override;
    void GetCharIncrements(int& space, int& em, int& figure) override;
};
