/*
 * Checks the path the user confirms in a file dialog before the dialog may close. confirm returns
 * true only after storing the path in selectedPath; any false keeps the dialog open, usually with
 * a message line saying why. Both show overloads open the dialog through the current engine's
 * openModal. The callback overload runs the callback when the dialog is accepted, passing it the
 * path that confirm stored.
 */
#include "dialogs/GuiOpenFileDialog.h"

#include "core/GuiEngine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

GuiOpenFileDialog::GuiOpenFileDialog(AppWindow* appWindow, int id, int x, int y, int w, int h, SDL_Color colour,
                                     const std::string& startDirectory, std::vector<std::string> filters)
    : GuiFileDialog(appWindow, id, x, y, w, h, colour, startDirectory, std::move(filters), "Öffnen") {}

GuiOpenFileDialog* GuiOpenFileDialog::show(const std::string& startDirectory, const std::vector<std::string>& filters,
                                           const std::string& title) {
    // Without a current engine nothing is opened and the caller gets null.
    GuiEngine* engine = GuiEngine::current();
    if (!engine) return nullptr;
    return engine->openModal<GuiOpenFileDialog>(title, DefaultWidth, DefaultHeight, DefaultColour, startDirectory,
                                                filters);
}

GuiOpenFileDialog* GuiOpenFileDialog::show(const std::string& startDirectory,
                                           std::function<void(const std::string& path)> chosen,
                                           const std::vector<std::string>& filters, const std::string& title) {
    GuiOpenFileDialog* dialog = show(startDirectory, filters, title);
    if (dialog) dialog->tabMovesFocus = true;
    // The callback runs only on acceptance, and only after confirm has set selectedPath, so
    // getSelectedPath holds the file that passed the checks.
    if (dialog && chosen) dialog->whenAccepted([dialog, chosen] { chosen(dialog->getSelectedPath()); });
    return dialog;
}

const char* GuiOpenFileDialog::className() { return "GuiOpenFileDialog"; }

bool GuiOpenFileDialog::confirm(const std::string& path) {
    if (fileName().empty()) {
        setMessage("Bitte eine Datei auswählen.");
        return false;
    }
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path in ec instead of throwing.
    const fs::file_status st = fs::status(path, ec);
    if (!ec && fs::is_directory(st)) {
        // Returning false after changing folder keeps the dialog open, now listing that folder.
        changeDirectory(path);
        return false;
    }
    if (!ec && fs::exists(st)) {
        // AT_EACCESS tests read access with the effective user and group IDs. Only EACCES or EPERM
        // refuse the file; any other failure of this test still accepts it.
        if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
            setMessage(failureMessage(errno, path));
            return false;
        }
        selectedPath = path;
        return true;
    }
    // status itself can be denied, for example when a parent folder cannot be searched; that case
    // is reported as an access failure rather than as a missing file.
    if (ec == std::errc::permission_denied) {
        setMessage(failureMessage(EACCES, path));
        return false;
    }
    // Gone since it was listed, never there, or its status cannot be read.
    setMessage("Datei nicht gefunden.");
    return false;
}
