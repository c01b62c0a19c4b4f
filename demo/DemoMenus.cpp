/*
 * Describes the main window's and the test dialog's menus as static Menu and Entry data and turns
 * either list into a GuiMenuBar. `mainMenus` and `testDialogMenus` each build their vector once,
 * on first call; the "Dialoge" menu is taken from DemoLaunchers::menuEntries at that moment.
 * `addMenuBar` adds a bar, then one GuiMenu per spec and one entry per Entry. Submenu entries get
 * `fillRecentMenu`, which appends the recent files with ids counting up from RecentFirst.
 */
#include "demo/DemoMenus.h"

#include "core/GuiEngine.h"
#include "core/GuiWindow.h"
#include "demo/DemoColours.h"
#include "demo/DemoIds.h"
#include "demo/DemoLaunchers.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"

namespace {

// The entries both File menus have, with the same ids and names.
const DemoMenus::Entry kFileNew{"&Neu", DemoIds::FileNew, "file_new"};
const DemoMenus::Entry kFileOpen{"Ö&ffnen...", DemoIds::FileOpen, "file_open"};
// The trailing true marks a submenu entry, and NoCommand means choosing the entry itself sends no
// command.
const DemoMenus::Entry kFileRecent{"Zu&letzt verwendet", DemoIds::NoCommand, "file_recent", true};

// A function-local static is built once, and both menu lists copy the same Bearbeiten spec from
// it.
const DemoMenus::Menu& editMenu() {
    static const DemoMenus::Menu menu{"&Bearbeiten", "Bearbeiten", "edit", 220,
                                      {
                                          {"Rückgängig", DemoIds::EditUndo, "edit_undo"},
                                          {"Wiederholen", DemoIds::EditRedo, "edit_redo"},
                                          {"Erweitert", DemoIds::NoCommand, "edit_advanced"},
                                      }};
    return menu;
}

struct RecentFile {
    const char* label;
    const char* name;
};

// Ids are not stored here; fillRecentMenu derives them from each file's position.
constexpr RecentFile kRecentFiles[] = {
    {"Fidux &1", "recent1"},
    {"Fidux &2", "recent2"},
    {"Fidux &3", "recent3"},
};

}  // namespace

const std::vector<DemoMenus::Menu>& DemoMenus::mainMenus() {
    static const std::vector<Menu> menus = {
        {"&Datei", "Datei", "file", 220,
         {
             kFileNew,
             kFileOpen,
             kFileRecent,
             {"&Speichern...", DemoIds::FileSave, "file_save"},
             {"Beenden", DemoIds::FileQuit, "file_quit"},
         }},
        editMenu(),
        {"D&ialoge", "Dialoge", "dialogs", 300, DemoLaunchers::menuEntries()},
        {"&Hilfe", "Help", "help", 220,
         {
             {"Rückgängig", DemoIds::HelpUndo, "help_undo"},
             {"Wiederholen", DemoIds::HelpRedo, "help_redo"},
             {"Erweitert", DemoIds::NoCommand, "help_advanced"},
         }},
    };
    return menus;
}

const std::vector<DemoMenus::Menu>& DemoMenus::testDialogMenus() {
    // The test dialog keeps the New id and name but uses a different label, "&New".
    static const std::vector<Menu> menus = {
        {"&Datei", "Datei", "file", 220,
         {
             {"&New", kFileNew.id, kFileNew.name},
             kFileOpen,
             kFileRecent,
         }},
        editMenu(),
    };
    return menus;
}

GuiMenuBar* DemoMenus::addMenuBar(GuiWindow* window, const std::vector<Menu>& menus) {
    auto* bar = new GuiMenuBar(nullptr, -1, DemoColours::Grey, "MenuBar", defaultFont);
    bar->name = "menubar";
    window->add(bar);
    for (const Menu& spec : menus) {
        auto* menu = new GuiMenu(nullptr, -1, 0, 0, spec.width, 0, DemoColours::White, spec.title, defaultFont);
        menu->name = spec.name;
        for (const Entry& e : spec.entries) {
            // Every submenu entry gets the same filler, so any entry marked as a submenu shows the
            // recent files.
            GuiMenuEntry::Callback fill = e.submenu ? GuiMenuEntry::Callback(&DemoMenus::fillRecentMenu) : nullptr;
            // append returns the new entry, whose object name is set in the same statement.
            menu->append(e.id, e.label, e.submenu, fill).name = e.name;
        }
        // The bar shows barTitle, while the GuiMenu itself carries title.
        bar->append(spec.barTitle, menu);
    }
    return bar;
}

void DemoMenus::fillRecentMenu(GuiMenu& menu) {
    int id = DemoIds::RecentFirst;
    // The three files get ids 1100, 1101 and 1102, in array order.
    for (const RecentFile& r : kRecentFiles) menu.append(id++, r.label).name = r.name;
}
