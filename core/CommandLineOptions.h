#pragma once

#include <string>

// The toolkit's own command-line option, `--window-size WIDTHxHEIGHT` or
// `--window-size fullscreen`: taken out of argv and kept for the main window.
class CommandLineOptions {
public:
    // Removes the option and its value from argv (the other arguments keep
    // their order and argv[argc] becomes null). False, with a German line
    // through SDL_Log, for a missing or malformed value or a second use.
    bool parse(int& argc, char** argv);
    // "fullscreen", or two whole numbers from 1 to 8192 joined by 'x'.
    static bool parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen);

    int width = 0, height = 0;  // 0: as the program asked
    bool fullscreen = false;

private:
    bool sizeSeen = false;
};
