/*
 * Takes the --window-size option out of argv in place and checks its value. parse copies every
 * other argument down over the removed slots, and parseWindowSize does the strict format check.
 */
#include "core/CommandLineOptions.h"

#include <SDL2/SDL_log.h>

#include <locale>
#include <sstream>

bool CommandLineOptions::parse(int& argc, char** argv) {
    if (argc < 2) {
        // argv holds argc + 1 entries, so with no program name there is no
        // room for a second slot.
        argc = argc < 1 ? 0 : 1;
        if (argv) argv[argc] = nullptr;
        return true;
    }
    // kept is the next slot to write; argv[0] stays where it is.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--window-size") {
            argv[kept++] = argv[i];
            continue;
        }
        if (sizeSeen) {
            SDL_Log("--window-size darf nur einmal angegeben werden");
            return false;
        }
        int w = 0, h = 0;
        bool full = false;
        // The value must be the next argument, so a trailing --window-size with nothing after it
        // fails.
        if (i + 1 >= argc || !parseWindowSize(argv[i + 1], w, h, full)) {
            SDL_Log("--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen");
            return false;
        }
        width = w;
        height = h;
        fullscreen = full;
        sizeSeen = true;
        // Skips the value so it is neither copied back into argv nor read as an option.
        ++i;
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

bool CommandLineOptions::parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen) {
    if (text == "fullscreen") {
        w = h = 0;
        fullscreen = true;
        return true;
    }
    // This rejects signs and spaces, which >> would otherwise accept before a number.
    if (text.find_first_not_of("0123456789x") != std::string::npos) return false;
    std::istringstream is(text);
    is.imbue(std::locale::classic());
    int W = 0, H = 0;
    char sep = 0;
    is >> W >> sep >> H;
    if (is.fail() || is.bad() || sep != 'x') return false;
    char more;
    // Anything left after the height fails: "800x600x2" reads 800, 'x' and 600, then finds the
    // second 'x'.
    if (is.get(more)) return false;
    if (W < 1 || W > 8192 || H < 1 || H > 8192) return false;
    w = W;
    h = H;
    fullscreen = false;
    return true;
}
