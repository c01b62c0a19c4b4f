#pragma once

#include <string>
#include <vector>

class GuiMenu;
class GuiMenuBar;
class GuiWindow;

// The menus of the main window and of the test dialog, written as tables and
// turned into menu bars by one builder.
class DemoMenus {
public:
    // One row of a menu. A submenu row opens the recent files.
    struct Entry {
        std::string label;
        int id;
        const char* name;
        bool submenu = false;
    };

    // One menu: its title in the bar, its own title and object name, its
    // width and its rows in order.
    struct Menu {
        const char* barTitle;
        const char* title;
        const char* name;
        int width;
        std::vector<Entry> entries;
    };

    // Datei, Bearbeiten, Dialoge (the launchers' entries) and Hilfe.
    static const std::vector<Menu>& mainMenus();
    // The test dialog's: the first entries of the main File menu, the first
    // one in English, and the main Edit menu.
    static const std::vector<Menu>& testDialogMenus();

    // Adds a menu bar holding the menus, in order, to the window.
    static GuiMenuBar* addMenuBar(GuiWindow* window, const std::vector<Menu>& menus);

    // Fills the recent files submenu when it opens.
    static void fillRecentMenu(GuiMenu& menu);
};
