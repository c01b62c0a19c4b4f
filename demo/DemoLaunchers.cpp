/*
 * Lists every dialog the demo can open in one table, which maps each dialog to a menu id in
 * "Dialoge", a function key and a plain function that opens it. `menuEntries` builds the menu from
 * the table, and `openByMenuId` and `openByKey` scan the table and call the first matching
 * launcher. Message boxes and input dialogs are constant records passed to the dialogs' static
 * show functions, and the file dialogs start in HOME. The test dialog is made through the current
 * engine's modal-dialog factory. It gets a menu bar from DemoMenus, two buttons whose ids carry
 * the accept and cancel results, and a focused text field.
 */
#include "demo/DemoLaunchers.h"

#include "controls/GuiButton.h"
#include "core/GuiDialog.h"
#include "core/GuiEngine.h"
#include "demo/DemoColours.h"
#include "demo/DemoIds.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "dialogs/GuiInputDialog.h"
#include "dialogs/GuiMessageBoxDialog.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "text/GuiTextCtrl.h"

#include <cstdlib>
#include <string>

// Sections: message boxes and input dialogs; openers; the launcher table;
// lookups; the test dialog.

namespace {

using Box = GuiMessageBoxDialog;

// ---------------------------------------------------------------------------
// Message boxes and input dialogs

struct MessageBox {
    const char* title;
    const char* text;
    // Buttons, icon, centring, default button and on-top are all OR-ed into this one flag word.
    uint32_t style;
    // -1: where and how large the box is, the box decides.
    int x = -1;
    int y = -1;
};

// Shared by the Yes/No and the Yes/No/Cancel boxes.
const char* const kQuestion = "Soll die Demo wirklich weiterlaufen?";

const MessageBox kInformation{"Meldung", "Eine Meldung mit nur einem Button.",
                              Box::IconInformation | Box::StyleCentred};
const MessageBox kConfirmation{"Bestätigung", "Mit OK bestätigen oder abbrechen. Enter bricht hier ab.",
                               Box::StyleOk | Box::StyleCancel | Box::IconWarning | Box::StyleCentred |
                                   Box::DefaultSecond};
const MessageBox kYesNo{"Frage", kQuestion, Box::StyleYes | Box::StyleNo | Box::IconQuestion | Box::StyleCentred};
// Three buttons, with DefaultThird choosing the last of them.
const MessageBox kYesNoCancel{"Frage", kQuestion,
                              Box::StyleYes | Box::StyleNo | Box::StyleCancel | Box::IconError | Box::StyleCentred |
                                  Box::DefaultThird};
const MessageBox kOnTop{"Im Vordergrund",
                        "Diese Meldung bleibt über allen Fenstern, wenn der Fenstermanager das unterstützt.",
                        Box::IconInformation | Box::StyleCentred | Box::StyleOnTop};
// Centred over the main window, so the position is ignored.
const MessageBox kLongMessage{"Caption",
                              "Das ist nur eine simple MessageBox mit einem sehr langen Text um zu sehen ob die "
                              "Zeilentrennung gut funktioniert!\n\nHier geht es weiter!",
                              Box::StyleCentred, 200, 800};

struct Input {
    const char* title;
    const char* prompt;
    const char* initialText;
    uint32_t style;
};

// A style of 0 gives a single-line input; kCaption sets MultiLine instead.
const Input kName{"Eingabe", "Neuer Name:", "Rechteck", 0};
const Input kCaption{"Eingabe, mehrzeilig", "Beschriftung (Enter beginnt eine neue Zeile):", "Erste Zeile",
                     GuiInputDialog::MultiLine};

// ---------------------------------------------------------------------------
// Openers: each opens its dialog modally over the main window. The file
// dialogs start in the folder named by HOME.

std::string homeDirectory() {
    // If HOME is unset, the start folder passed on is the empty string.
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// An empty filter list is used for the plain open dialog, and {".png"} for the filtered one.
void openFile(const std::vector<std::string>& filters) { GuiOpenFileDialog::show(homeDirectory(), filters); }
void openSave() { GuiSaveFileDialog::show(homeDirectory(), "unbenannt.txt"); }
// The picker starts on a fixed, fully opaque colour (alpha 255).
void openColor() { GuiColorPickerDialog::show(SDL_Color{40, 90, 220, 255}); }
// x and y are passed through unchanged, so -1 leaves the placement to the box.
void showMessage(const MessageBox& box) { Box::show(box.text, box.title, box.style, box.x, box.y); }
void ask(const Input& input) { GuiInputDialog::show(input.prompt, input.title, input.initialText, input.style); }

}  // namespace

// ---------------------------------------------------------------------------
// The launcher table

const std::vector<DemoLaunchers::Launcher>& DemoLaunchers::table() {
    using Ids = DemoIds;
    // clang-format off
    static const std::vector<Launcher> launchers = {
        // menu id                 key      label                                   object name
        {Ids::DialogOpen,          SDLK_F7, "Datei öffnen...",                      "dlg_open",
         [] { openFile({}); }},
        {Ids::DialogOpenPng,       0,       "Datei öffnen, nur .png...",            "dlg_open_png",
         [] { openFile({".png"}); }},
        {Ids::DialogSave,          SDLK_F8, "Datei speichern...",                   "dlg_save",
         &openSave},
        {Ids::DialogColor,         SDLK_F9, "Farbe wählen...",                      "dlg_color",
         &openColor},
        {Ids::DialogTest,          SDLK_F3, "Testdialog...",                        "dlg_test",
         [] { openTestDialog(); }},
        {Ids::MessageOk,           0,       "Meldung: Information, OK",             "dlg_msg_ok",
         [] { showMessage(kInformation); }},
        {Ids::MessageOkCancel,     0,       "Meldung: Warnung, Enter bricht ab",    "dlg_msg_ok_cancel",
         [] { showMessage(kConfirmation); }},
        {Ids::MessageYesNo,        0,       "Meldung: Frage, Ja/Nein",              "dlg_msg_yes_no",
         [] { showMessage(kYesNo); }},
        {Ids::MessageYesNoCancel,  0,       "Meldung: Fehler, Ja/Nein/Abbrechen",   "dlg_msg_yes_no_cancel",
         [] { showMessage(kYesNoCancel); }},
        {Ids::MessageOnTop,        0,       "Meldung: im Vordergrund",              "dlg_msg_on_top",
         [] { showMessage(kOnTop); }},
        {Ids::Input,               0,       "Eingabe...",                           "dlg_input",
         [] { ask(kName); }},
        {Ids::InputMultiLine,      0,       "Eingabe, mehrzeilig...",               "dlg_input_multi",
         [] { ask(kCaption); }},
        {Ids::NoCommand,           SDLK_F4, nullptr,                                nullptr,
         [] { showMessage(kLongMessage); }},
    };
    // clang-format on
    return launchers;
}

// ---------------------------------------------------------------------------
// Lookups

std::vector<DemoMenus::Entry> DemoLaunchers::menuEntries() {
    // Entries follow the table's order, which is why the "Dialoge" menu lists launchers in that
    // order.
    std::vector<DemoMenus::Entry> entries;
    for (const Launcher& l : table()) {
        // Skips key-only launchers, so the F4 long message never appears in the menu.
        if (l.menuId == DemoIds::NoCommand) continue;
        std::string label = l.label;
        // SDL_GetKeyName turns the keycode into text, e.g. "Datei öffnen... (F7)".
        if (l.key) label += std::string(" (") + SDL_GetKeyName(l.key) + ")";
        entries.push_back({label, l.menuId, l.name});
    }
    return entries;
}

bool DemoLaunchers::openByMenuId(int menuId) {
    // Without this guard, menu id 0 would match the key-only F4 launcher and open the long
    // message.
    if (menuId == DemoIds::NoCommand) return false;
    for (const Launcher& l : table()) {
        if (l.menuId != menuId) continue;
        // Only the first launcher with the id is opened.
        l.open();
        return true;
    }
    return false;
}

bool DemoLaunchers::openByKey(SDL_Keycode key) {
    // Without this guard, key 0 would match the first launcher that has no key, the .png open
    // dialog.
    if (!key) return false;
    for (const Launcher& l : table()) {
        if (l.key != key) continue;
        l.open();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The test dialog

GuiDialog* DemoLaunchers::openTestDialog() {
    // With no current engine, nothing is opened and null is returned.
    GuiEngine* engine = GuiEngine::current();
    if (!engine) return nullptr;
    // The engine calls the lambda with the new window and the requested size and colour. The
    // lambda builds a dialog filling that area from 0,0 and must return it.
    return engine->openModalDialog(
        "GuiEngine 2", 640, 480, DemoColours::LightGrey,
        [](AppWindow* a, int w, int h, SDL_Color c) -> GuiDialog* {
            auto* dlg = new GuiDialog(a, 0, 0, w, h, c);
            buildTestDialog(dlg);
            return dlg;
        },
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
}

void DemoLaunchers::buildTestDialog(GuiDialog* dlg) {
    // The menu bar is added before the controls, using the shorter test-dialog menus.
    DemoMenus::addMenuBar(dlg, DemoMenus::testDialogMenus());

    // The button ids are what end the dialog: DialogAccept (1) accepts and DialogCancel (0)
    // cancels under the application's modal rules.
    auto* ok = new GuiButton(nullptr, DemoIds::DialogAccept, 10, 50, 100, 25, DemoColours::Grey, "Ok", defaultFont, 0);
    ok->tooltip = "Übernehmen und schließen";
    ok->name = "ok";
    dlg->add(ok);
    auto* cancel =
        new GuiButton(nullptr, DemoIds::DialogCancel, 10, 80, 100, 25, DemoColours::Grey, "Cancel", defaultFont, 0);
    cancel->tooltip = "Verwerfen und schließen";
    cancel->name = "cancel";
    dlg->add(cancel);
    // Starts at x 10 and is 1004 wide, so its right edge at 1014 lies past the 640-wide dialog.
    auto* text = new GuiTextCtrl(nullptr, -1, 10, 220, 1004, 22, DemoColours::White, uiFace, 0);
    text->tooltip = "Textfeld im Testdialog";
    text->name = "text";
    dlg->add(text);
    // The text field, not the Ok button, receives the first key presses.
    dlg->initialFocus = text;
}
