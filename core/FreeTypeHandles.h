#pragma once

// The FreeType handles the toolkit's headers name, declared the way
// FreeType declares them: a program that only passes a face on needs no
// FreeType header; one that calls FreeType itself includes it as usual (the
// declarations agree).
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
typedef unsigned int FT_UInt;
