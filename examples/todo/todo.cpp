// A to-do list on the installed tarvexkit package (the README walks through it).
#include "automation/DemoDriver.h"
#include "controls/GuiButton.h"
#include "controls/GuiStatusBar.h"
#include "core/GuiApplication.h"
#include "core/GuiBoxSizer.h"
#include "core/GuiWindow.h"
#include "core/Palette.h"
#include "dialogs/GuiMessageBoxDialog.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "lists/GuiListCtrl.h"
#include "text/GuiTextCtrl.h"
#include <fstream>
#include <string>

// Main window of the to-do list: a text entry, a list and a row of four buttons, laid out by
// sizers, with a status bar showing the item count. The buttons and Return in the entry call add,
// remove, open and save.
class Todo : public GuiApplication {
public:
    Todo() {
        waitForEvents = true;
        // root must exist before any place call, since place adds each widget to it.
        root = openMainWindow("Aufgaben", 460, 360, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, Palette::LightFace);
        status = place(new GuiStatusBar(nullptr, -1, Palette::LightFace, defaultFont), "status");
        entry = place(new GuiTextCtrl(nullptr, -1, 0, 0, 200, 24, Palette::White, uiFace, 0), "entry");
        list = place(new GuiListCtrl(nullptr, -1, 0, 0, 200, 60, Palette::White, defaultFont), "tasks");
        auto* buttons = new GuiBoxSizer(0, 6);
        // Each button gets proportion 1, so the four share the row's width equally.
        buttons->add(button("Neu", "add", [this] { add(); }), 1);
        buttons->add(button("Entfernen", "remove", [this] { remove(); }), 1);
        buttons->add(button("Öffnen...", "open", [this] { open(); }), 1);
        buttons->add(button("Speichern...", "save", [this] { save(); }), 1);
        auto* column = new GuiBoxSizer(1, 6);
        // Proportion 0 keeps the entry at its own height, while the list's proportion of 1 gives
        // it all the remaining height.
        column->add(entry, 0, SizerExpand | SizerLeft | SizerRight | SizerTop, 8);
        column->add(list, 1, SizerExpand | SizerLeft | SizerRight, 8);
        column->addSizer(buttons, 0, SizerExpand | SizerLeft | SizerRight | SizerBottom, 8);
        root->setSizer(column);
        // Return in the entry adds the task, just as the Neu button does.
        entry->returnPressed.connect([this] { add(); });
        root->setFocus(entry);
        showCount();
    }
private:
    template <class T>
    T* place(T* widget, const char* name) {
        widget->name = name;
        // The minimum is 40 pixels wide and the widget's present height.
        widget->setMinSize(40, widget->h);  // sizers may shrink it down to this
        root->add(widget);
        return widget;
    }
    GuiButton* button(const char* label, const char* name, std::function<void()> action) {
        auto* b = place(new GuiButton(nullptr, -1, 0, 0, 90, 28, Palette::DialogFace, label, defaultFont, 0), name);
        b->clicked.connect(std::move(action));
        return b;
    }
    void showCount() { status->setText("Aufgaben: " + std::to_string(list->itemCount()), 0); }
    void add() {
        // Empty entries are never added, whether they come from the button or from Return.
        if (entry->getText().empty()) return;
        list->addItem(-1, entry->getText());
        entry->setText("");
        showCount();
    }
    void remove() {
        const int row = list->selection();
        // A negative row means nothing is selected, so no question is asked.
        if (row < 0) return;
        const uint32_t yesNo = GuiMessageBoxDialog::StyleYes | GuiMessageBoxDialog::StyleNo;
        GuiMessageBoxDialog::show("Aufgabe entfernen?", "Frage", yesNo, [this, row](int answer) {
            // The row is the one captured when the question was asked. The count is refreshed only
            // on Yes and only when removeItem reports success.
            if (answer == GuiMessageBoxDialog::ResultYes && list->removeItem(row)) showCount();
        });
    }
    void save() {
        // The dialog starts in the working directory with aufgaben.txt proposed. The stream
        // truncates the chosen file and writes one line per item.
        GuiSaveFileDialog::show(".", "aufgaben.txt", [this](const std::string& path) {
            std::ofstream out(path);
            for (const ListItem& item : list->items) out << item.text << '\n';
        });
    }
    void open() {
        GuiOpenFileDialog::show(".", [this](const std::string& path) {
            std::ifstream in(path);
            // The list is cleared before reading. If the file cannot be opened, getline fails at
            // once and the list stays empty.
            list->clear();
            for (std::string line; std::getline(in, line);) list->addItem(-1, line);
            showCount();
        });
    }
    GuiWindow* root = nullptr;
    GuiTextCtrl* entry = nullptr;
    GuiListCtrl* list = nullptr;
    GuiStatusBar* status = nullptr;
};

int main() {
    Todo app;
    return DemoDriver::runApplication(app);
}
