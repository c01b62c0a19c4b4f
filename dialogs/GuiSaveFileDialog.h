#pragma once

#include "dialogs/GuiFileDialog.h"

// File dialog for a name to write to. A new name is accepted once a file
// can really be made there; an existing file only when it may be written and
// after a second OK on the same path. Anything else stays open with a line
// that says why. The typed name stays when the user changes folder.
class GuiSaveFileDialog : public GuiFileDialog {
public:
    // Opens the dialog at 480 x 420, centred on the main window and modal
    // for it, with the default name in the focused name field, and returns
    // at once; the answer arrives as CmdModalClosed (value 1:
    // getSelectedPath holds the path). Null without an engine or when no
    // window could be made.
    static GuiSaveFileDialog* show(const std::string& startDirectory, const std::string& defaultFileName = "",
                                   const std::vector<std::string>& filters = {},
                                   const std::string& title = "Datei speichern");
    // The same, handing the path to write to `chosen` when the user confirms
    // one (nothing on cancel).
    static GuiSaveFileDialog* show(const std::string& startDirectory, const std::string& defaultFileName,
                                   std::function<void(const std::string& path)> chosen,
                                   const std::vector<std::string>& filters = {},
                                   const std::string& title = "Datei speichern");

    GuiSaveFileDialog(AppWindow* appWindow, int id, int x, int y, int w, int h, SDL_Color colour,
                      const std::string& startDirectory, std::vector<std::string> filters,
                      const std::string& defaultFileName);

    // The existing file the overwrite warning was last shown for.
    std::string pendingOverwritePath;

    const char* className() override;
    bool confirm(const std::string& path) override;

protected:
    bool keepsFileNameAcrossFolders() const override { return true; }

private:
    // Remembers the existing file and asks for a second OK; always false.
    bool warnOverwrite(const std::string& path);
    // Shows why the path cannot be saved to; always false.
    bool refuse(int errorNumber, const std::string& path);
};
