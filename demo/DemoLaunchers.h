#pragma once

#include "demo/DemoMenus.h"

#include <SDL2/SDL.h>

#include <vector>

class GuiDialog;

// The demo's dialogs and what opens them. One table names every launcher
// with its menu id in "Dialoge", its function key and its action; the menu,
// the menu commands and the keys are all read from it.
class DemoLaunchers {
public:
    struct Launcher {
        int menuId;          // 0: only a key opens it
        SDL_Keycode key;     // 0: only the menu opens it
        const char* label;   // in the menu, without the key
        const char* name;    // the menu entry's object name
        void (*open)();
    };

    static const std::vector<Launcher>& table();

    // The "Dialoge" menu: one entry per launcher with a menu id, in the
    // table's order, its key in brackets after the label.
    static std::vector<DemoMenus::Entry> menuEntries();

    // Open the dialog of the entry or key; false when none has it.
    static bool openByMenuId(int menuId);
    static bool openByKey(SDL_Keycode key);

    // A resizable dialog with its own menu bar, "Ok"/"Cancel" and a text
    // field wider than the dialog that holds the focus; null when its window
    // could not be made.
    static GuiDialog* openTestDialog();
    static void buildTestDialog(GuiDialog* dlg);
};
