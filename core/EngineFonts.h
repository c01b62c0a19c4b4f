#pragma once

#include "core/FreeTypeHandles.h"

#include <SDL2/SDL_ttf.h>

#include <cstddef>
#include <string>

// The engine's text resources: where the UI font comes from (a file the program
// ships, a file chosen by TARVEXKIT_FONT, the system's Bitstream Vera, or an
// image in memory), the UI font opened for SDL_ttf and for FreeType, and the
// FreeType library behind it. One per process, like the engine; the
// module-wide names `defaultFont` and `uiFace` refer into it.
class EngineFonts {
public:
    // The process's fonts.
    static EngineFonts& shared();

    // Use a font image in memory instead of the font file; call before the
    // engine starts. The memory must stay valid for the life of the process.
    static void setFontData(const void* data, size_t size);
    // Opens the UI font at the given pixel size; null on failure.
    static TTF_Font* loadFont(int pixelSize);
    // A file the program ships (a path like "data/fonts/Vera.ttf" or
    // "pebble_small.png"), looked for below the working directory, then
    // beside the executable, then in the installed data folder; empty when
    // it is nowhere.
    static std::string findDataFile(const std::string& relative);
    // The UI font: the file TARVEXKIT_FONT names when it is set; otherwise
    // found as above, else the system's Bitstream Vera.
    static std::string fontPath();

    // The program's messages: the user's locale, German texts from the
    // "tarvexkit" text domain below ./data/locale.
    static void startMessages();

    // Opens the UI font at 14 px in both forms; says so on standard error
    // and leaves both null when it cannot.
    void open();
    // Closes both forms and the FreeType library.
    void close();

    TTF_Font* defaultFont = nullptr;  // SDL_ttf form, 14 px
    FT_Face uiFace = nullptr;         // FreeType form, 14 px
    FT_Library library = nullptr;
    const void* data = nullptr;  // font image in memory, or null for the file
    size_t dataSize = 0;
};

// The UI font, 14 px; null when the font is missing.
extern TTF_Font*& defaultFont;
// The same font for FreeType layout; null when missing.
extern FT_Face& uiFace;
