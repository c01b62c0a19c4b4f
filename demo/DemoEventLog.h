#pragma once

#include <cstddef>
#include <deque>
#include <string>

class GuiButton;
class GuiTextCtrl;
class GuiWindow;
struct GuiEvent;

// The read-only text field that shows what the controls report, one line
// per event; it keeps the newest lines only.
class DemoEventLog {
public:
    static constexpr size_t LogLimit = 200;  // more lines than this ...
    static constexpr size_t LogKeep = 150;   // ... are cut back to this many

    // The field; null until `build` has added it to a window.
    GuiTextCtrl* view = nullptr;

    // Adds the heading and the field to the window.
    void build(GuiWindow* window);

    void append(const std::string& line);
    // One line for a command, by its kind; nothing for kinds it does not log.
    void logCommand(const GuiEvent& ev);
    // The end of a dialog: its value or "abgebrochen" for a dialog that
    // returns one, else "Dialog: " and the answer.
    void logDialogEnd(const GuiEvent& ev);
    // Logs "<name>: an" / "<name>: aus" on every state change of the button.
    void logToggles(GuiButton* button);

private:
    std::deque<std::string> lines;
};
