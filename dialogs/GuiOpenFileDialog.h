#pragma once

#include "dialogs/GuiFileDialog.h"

// File dialog that accepts only an existing file; a directory name changes
// into that directory instead.
class GuiOpenFileDialog : public GuiFileDialog {
public:
    // Opens the dialog at 480 x 420, centred on the main window and modal
    // for it, with the name field focused, and returns at once; the answer
    // arrives as CmdModalClosed (value 1: getSelectedPath holds the file).
    // Null without an engine or when no window could be made.
    static GuiOpenFileDialog* show(const std::string& startDirectory, const std::vector<std::string>& filters = {},
                                   const std::string& title = "Datei öffnen");
    // The same, handing the chosen file's path to `chosen` when the user
    // confirms one (nothing on cancel).
    static GuiOpenFileDialog* show(const std::string& startDirectory,
                                   std::function<void(const std::string& path)> chosen,
                                   const std::vector<std::string>& filters = {},
                                   const std::string& title = "Datei öffnen");

    GuiOpenFileDialog(AppWindow* appWindow, int id, int x, int y, int w, int h, SDL_Color colour,
                      const std::string& startDirectory, std::vector<std::string> filters);

    const char* className() override;
    bool confirm(const std::string& path) override;
};
