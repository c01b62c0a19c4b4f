#include "dialogs/GuiSaveFileDialog.h"

#include "core/GuiEngine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

GuiSaveFileDialog::GuiSaveFileDialog(AppWindow* appWindow, int id, int x, int y, int w, int h, SDL_Color colour,
                                     const std::string& startDirectory, std::vector<std::string> filters,
                                     const std::string& defaultFileName)
    : GuiFileDialog(appWindow, id, x, y, w, h, colour, startDirectory, std::move(filters), "Speichern") {
    if (!defaultFileName.empty()) setFileName(defaultFileName);
}

GuiSaveFileDialog* GuiSaveFileDialog::show(const std::string& startDirectory, const std::string& defaultFileName,
                                           const std::vector<std::string>& filters, const std::string& title) {
    GuiEngine* engine = GuiEngine::current();
    if (!engine) return nullptr;
    return engine->openModal<GuiSaveFileDialog>(title, DefaultWidth, DefaultHeight, DefaultColour, startDirectory,
                                                filters, defaultFileName);
}

GuiSaveFileDialog* GuiSaveFileDialog::show(const std::string& startDirectory, const std::string& defaultFileName,
                                           std::function<void(const std::string& path)> chosen,
                                           const std::vector<std::string>& filters, const std::string& title) {
    GuiSaveFileDialog* dialog = show(startDirectory, defaultFileName, filters, title);
    if (dialog) dialog->tabMovesFocus = true;
    if (dialog && chosen) dialog->whenAccepted([dialog, chosen] { chosen(dialog->getSelectedPath()); });
    return dialog;
}

const char* GuiSaveFileDialog::className() { return "GuiSaveFileDialog"; }

bool GuiSaveFileDialog::confirm(const std::string& path) {
    if (fileName().empty()) {
        setMessage("Bitte einen Dateinamen eingeben.");
        pendingOverwritePath.clear();
        return false;
    }
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!ec && fs::is_directory(st)) {
        setMessage("Das ist ein Ordner, kein Dateiname.");
        pendingOverwritePath.clear();
        return false;
    }
    if (!ec && fs::exists(st)) {
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return refuse(errno, path);
        // The warning survives other actions: an OK on the same file at any
        // later point confirms it.
        if (path == pendingOverwritePath) {
            selectedPath = path;
            return true;
        }
        return warnOverwrite(path);
    }
    if (!path.empty() && path.back() == '/') {
        setMessage("Kein Dateiname: der Name endet mit \"/\".");
        pendingOverwritePath.clear();
        return false;
    }
    // Whether a file can be made here is only known by making one: a
    // missing or read-only folder, a file in the way, a name too long, a
    // file system that takes no new files. The trial file is removed again.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST) {
            // Made by someone else since the check above (or a link that
            // points nowhere): an existing name, so it asks first.
            return warnOverwrite(path);
        }
        return refuse(error, path);
    }
    ::close(fd);
    ::unlink(path.c_str());
    selectedPath = path;
    return true;
}

bool GuiSaveFileDialog::warnOverwrite(const std::string& path) {
    pendingOverwritePath = path;
    setMessage("Datei existiert bereits - nochmal auf \"Speichern\" klicken zum Überschreiben.");
    return false;
}

bool GuiSaveFileDialog::refuse(int errorNumber, const std::string& path) {
    setMessage(failureMessage(errorNumber, path));
    pendingOverwritePath.clear();
    return false;
}
