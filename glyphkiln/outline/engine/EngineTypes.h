#pragma once

// The font engine's types that appear in our headers, declared ahead so that a host needs none of FreeType's.

typedef struct FT_Bitmap_ FT_Bitmap;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_GlyphSlotRec_* FT_GlyphSlot;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_Matrix_ FT_Matrix;
typedef struct FT_Outline_ FT_Outline;
