/*
 * Turns control commands, dialog endings and button toggles into German one-line entries in a
 * read-only multi-line text field. `build` creates the field, and every logger goes through
 * `append`, which does nothing until `build` has run. The lines are also held in a deque, so once
 * more than LogLimit are held the field can be rewritten with only the newest LogKeep. The end of
 * a file, colour or input dialog is matched by dynamic_cast to show its value; the end of any
 * other dialog shows its answer.
 */
#include "demo/DemoEventLog.h"

#include "controls/GuiButton.h"
#include "core/EngineFonts.h"
#include "core/GuiEvent.h"
#include "core/GuiWindow.h"
#include "demo/DemoColours.h"
#include "demo/DemoIds.h"
#include "demo/DemoShowcase.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "dialogs/GuiFileDialog.h"
#include "dialogs/GuiInputDialog.h"
#include "dialogs/GuiMessageBoxDialog.h"
#include "lists/GuiPropertyGrid.h"
#include "lists/GuiTreeListCtrl.h"
#include "menus/GuiMenu.h"
#include "text/GuiTextCtrl.h"

#include <algorithm>

namespace {

// Removes every '&' from a menu label, so "Ö&ffnen..." becomes "Öffnen...".
std::string withoutMnemonics(std::string label) {
    label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
    return label;
}

// Any value other than OK, Yes or No reads "Abbrechen".
const char* dialogResultText(int value) {
    switch (value) {
    case GuiMessageBoxDialog::ResultOk: return "OK";
    case GuiMessageBoxDialog::ResultYes: return "Ja";
    case GuiMessageBoxDialog::ResultNo: return "Nein";
    default: return "Abbrechen";
    }
}

// The log line for the end of a dialog that returns a value: its class, then
// the value when it was accepted, else "abgebrochen". Empty for every other
// dialog.
std::string dialogValueLine(const GuiEvent& ev) {
    GuiObject* source = ev.source;
    if (!source) return "";
    const std::string prefix = std::string(source->className()) + ": ";
    // An accepted file dialog whose selected path is empty is still logged as "abgebrochen".
    if (auto* file = dynamic_cast<GuiFileDialog*>(source)) {
        if (ev.value == DemoIds::DialogAccept && file->isAccepted() && !file->getSelectedPath().empty())
            return prefix + GuiFileDialog::displayText(file->getSelectedPath());
        return prefix + "abgebrochen";
    }
    if (auto* picker = dynamic_cast<GuiColorPickerDialog*>(source)) {
        if (ev.value == DemoIds::DialogAccept && picker->isAccepted()) return prefix + GuiColorPickerDialog::hexText(picker->getColour());
        return prefix + "abgebrochen";
    }
    if (auto* input = dynamic_cast<GuiInputDialog*>(source)) {
        if (ev.value == DemoIds::DialogAccept && input->isAccepted()) return prefix + input->text();
        return prefix + "abgebrochen";
    }
    return "";
}

}  // namespace

void DemoEventLog::build(GuiWindow* window) {
    DemoShowcase::addHeading(window, 610, 495, 620, "Ereignisse (GuiTextCtrl, schreibgeschützt)");
    view = new GuiTextCtrl(nullptr, -1, 610, 513, 620, 100, DemoColours::White, uiFace,
                           GuiTextCtrl::MultiLine | GuiTextCtrl::ReadOnly);
    view->tooltip = "Was die Controls melden (appendText)";
    view->name = "log";
    window->add(view);
}

// Lines are joined with '\n', so only the very first line is appended without a leading newline.
void DemoEventLog::append(const std::string& line) {
    if (!view) return;
    lines.push_back(line);
    // With LogLimit 200 and LogKeep 150, the 201st line drops the 51 oldest lines, leaving 150.
    // The next 50 lines take the quick path again until the count passes 200.
    if (lines.size() <= LogLimit) {
        view->appendText(lines.size() == 1 ? line : "\n" + line);
        return;
    }
    while (lines.size() > LogKeep) lines.pop_front();
    // older joins every kept line except the newest, which is then added with appendText like
    // every other line.
    std::string older;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (i) older += '\n';
        older += lines[i];
    }
    view->setText(older);
    // A newline is prepended only when there is text before the newest line.
    view->appendText((older.empty() ? "" : "\n") + lines.back());
}

void DemoEventLog::logCommand(const GuiEvent& ev) {
    if (!ev.source) return;
    // The display name is used both as the prefix of value lines and as the button label.
    const std::string label = ev.source->displayName();
    std::string value;
    switch (ev.commandId) {
    case CmdButton: append("Button: " + label); break;
    case CmdMenu: {
        std::string entryText;
        // If the source is not a GuiMenu or no entry has the id in ev.value, the line is "Menü: "
        // with no text.
        if (auto* menu = dynamic_cast<GuiMenu*>(ev.source))
            if (const GuiMenuEntry* entry = menu->entryById(ev.value)) entryText = withoutMnemonics(entry->text);
        append("Menü: " + entryText);
        break;
    }
    case CmdComboBoxChanged:
    case CmdSliderChanged:
    case CmdTreeListSelected:
        // These three kinds all log through the source's getValue, as "label = value".
        ev.source->getValue(value);
        append(label + " = " + value);
        break;
    case CmdTreeListExpanded:
        // The command names the row by its id.
        if (auto* treeList = dynamic_cast<GuiTreeListCtrl*>(ev.source)) {
            // A linear scan finds the first row whose id equals ev.extra. If no row matches,
            // nothing is logged.
            for (int i = 0; i < treeList->rowCount(); ++i) {
                const GuiTreeListCtrl::Row* row = treeList->row(i);
                if (row->id != ev.extra) continue;
                // A row with no cells is logged with empty text.
                const std::string text = row->cells.empty() ? std::string() : row->cells[0];
                append(text + (treeList->isExpanded(i) ? ": aufgeklappt" : ": eingeklappt"));
                break;
            }
        }
        break;
    // If the source is not a property grid, or no row has that index, nothing is logged.
    case CmdPropertyGridChanged:
        // The command names the row by its index.
        if (auto* grid = dynamic_cast<GuiPropertyGrid*>(ev.source))
            if (const GuiPGProperty* p = grid->row(ev.extra)) append(label + "." + p->name + " = " + p->value);
        break;
    default: break;
    }
}

void DemoEventLog::logDialogEnd(const GuiEvent& ev) {
    const std::string valueLine = dialogValueLine(ev);
    append(valueLine.empty() ? std::string("Dialog: ") + dialogResultText(ev.value) : valueLine);
}

void DemoEventLog::logToggles(GuiButton* button) {
    if (!button) return;
    // The lambda holds this and button, so the log must stay alive for as long as the button can
    // report a change.
    button->listeners.push_back([this, button](GuiButton*, bool on) {
        append(button->displayName() + (on ? ": an" : ": aus"));
    });
}
