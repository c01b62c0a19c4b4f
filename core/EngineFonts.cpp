/*
 * Holds the process's one font state and the helpers that locate and open the UI font. The
 * file-scope object is the shared instance, and defaultFont and uiFace alias its members. open()
 * makes the FreeType library and both font forms from one source: the memory image from
 * setFontData, else fontPath(). close() releases them, the library last.
 */
#include "core/EngineFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/RendererCaches.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

namespace {

const char* const kFontPath = "data/fonts/Vera.ttf";
const char* const kSystemFontPath = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf";
#ifndef TARVEXKIT_DATA_DIR
#define TARVEXKIT_DATA_DIR "/usr/local/share/tarvexkit"
#endif

bool isReadableFile(const std::string& path) {
    std::error_code ec;
    // is_regular_file rules out directories and access checks read permission; the error_code form
    // keeps a filesystem error from throwing.
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), R_OK) == 0;
}

// Constant-initialised, so the names below are usable at any time.
EngineFonts fonts;

}  // namespace

TTF_Font*& defaultFont = fonts.defaultFont;
FT_Face& uiFace = fonts.uiFace;

EngineFonts& EngineFonts::shared() { return fonts; }

void EngineFonts::setFontData(const void* data, size_t size) {
    fonts.data = data;
    fonts.dataSize = size;
}

std::string EngineFonts::findDataFile(const std::string& relative) {
    if (relative.empty()) return {};
    if (isReadableFile(relative)) return relative;
    // An absolute path that is not readable has no other place to look.
    if (relative.front() == '/') return {};
    if (char* base = SDL_GetBasePath()) {
        const std::string besideProgram = std::string(base) + relative;
        SDL_free(base);
        if (isReadableFile(besideProgram)) return besideProgram;
    }
    // The installed data folder holds what a build keeps below data/.
    const std::string_view prefix = "data/";
    std::string_view rest = relative;
    // For example, "data/fonts/Vera.ttf" becomes TARVEXKIT_DATA_DIR + "/fonts/Vera.ttf"; a path
    // without the prefix is appended whole.
    if (rest.substr(0, prefix.size()) == prefix) rest.remove_prefix(prefix.size());
    const std::string installed = std::string(TARVEXKIT_DATA_DIR) + "/" + std::string(rest);
    if (isReadableFile(installed)) return installed;
    return {};
}

std::string EngineFonts::fontPath() {
    if (const char* chosen = std::getenv("TARVEXKIT_FONT"); chosen && *chosen) return chosen;
    std::string path = findDataFile(kFontPath);
    if (path.empty() && isReadableFile(kSystemFontPath)) path = kSystemFontPath;
    // Unfound, the usual place keeps the loader's message meaningful.
    return path.empty() ? std::string(kFontPath) : path;
}

TTF_Font* EngineFonts::loadFont(int pixelSize) {
    // Without a memory image, the path is looked up afresh on every call.
    if (!fonts.data) return TTF_OpenFont(fontPath().c_str(), pixelSize);
    SDL_RWops* rw = SDL_RWFromConstMem(fonts.data, static_cast<int>(fonts.dataSize));
    if (!rw) return nullptr;
    // SDL_ttf closes the stream with the font (freesrc 1); the image itself stays the caller's.
    return TTF_OpenFontRW(rw, 1, pixelSize);
}

void EngineFonts::startMessages() {
    std::setlocale(LC_ALL, "");
    static char langDe[] = "LANG=de";
    putenv(langDe);
    bindtextdomain("tarvexkit", "./data/locale");
    textdomain("tarvexkit");
}

void EngineFonts::open() {
    FT_Init_FreeType(&library);
    defaultFont = loadFont(14);
    // On failure uiFace is not tried and stays null; the library stays open until close().
    if (!defaultFont) {
        std::cerr << "Schriftart konnte nicht geladen werden: " << SDL_GetError() << std::endl;
        return;
    }
    FT_Error err;
    if (data)
        err = FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data), static_cast<FT_Long>(dataSize), 0,
                                 &uiFace);
    else
        err = FT_New_Face(library, fontPath().c_str(), 0, &uiFace);
    // Any error leaves uiFace null, so the checks here and in close() see either a usable face or
    // null.
    if (err != 0) uiFace = nullptr;
    if (uiFace) {
        FT_Error cm = FT_Select_Charmap(uiFace, FT_ENCODING_UNICODE);
        // A missing Unicode charmap is only reported; the face is kept and still sized to 14 px.
        if (cm != 0) std::printf("Fehler beim Setzen der Unicode-Charmap: %d\n", cm);
        FT_Set_Pixel_Sizes(uiFace, 0, 14);
    }
}

void EngineFonts::close() {
    if (defaultFont) {
        // The caches are told while the pointer still names an open font.
        RendererCaches::forgetFont(defaultFont);
        TTF_CloseFont(defaultFont);
    }
    defaultFont = nullptr;
    if (uiFace) FT_Done_Face(uiFace);
    uiFace = nullptr;
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}
