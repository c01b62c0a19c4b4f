#pragma once

#include "dialogs/GuiFileDialog.h"

// File dialog for a name to write to. A new name is accepted once a file
// can really be made there; an existing file only when it may be written and
// after a second OK on the same path. Anything else stays open with a line
// that says why. The typed name stays when the user changes folder.
class GuiSaveFileDialog : public GuiFileDialog {
public:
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
    // Shows why the path cannot be saved to; always false.
    bool refuse(int errorNumber, const std::string& path);
};
