/*
 * Turns a control name from a script into a widget, an optional item and a click point in the
 * pointer's target window, and reads and writes the widget's value through that widget's getters
 * and setters. A name resolves first as a whole object name; failing that, resolve splits
 * "name.item" and clickPoint asks the window for an item such as a menu entry. Each method reports
 * a failure by filling in message, worded for the run log.
 */
#include "automation/DemoControlLocator.h"

#include "automation/DemoPointer.h"
#include "core/AppWindow.h"
#include "core/GuiWindow.h"

#include <algorithm>

namespace {

// Wraps a name in double quotes for messages, without escaping.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string DemoControlLocator::describe(GuiWindow* root, GuiObject* o) {
    // The result is the class name, then the quoted object name when it is not empty, then a note
    // when the widget is among the window's open popups.
    std::string text = o->className();
    if (!o->name.empty()) text += " " + quoted(o->name);
    if (std::find(root->popups.begin(), root->popups.end(), o) != root->popups.end()) text += ", offenes Popup";
    return text;
}

bool DemoControlLocator::resolve(const std::string& name, GuiObject*& object, std::string& item,
                                 std::string& message) const {
    AppWindow* aw = pointer.target();
    if (!aw || !aw->root) {
        message = "kein Fenster ausgewählt";
        return false;
    }
    // Clears item so that a match on the whole control comes back with an empty item.
    item.clear();
    // The full name is tried first, so an object whose own name contains a dot wins over
    // splitting. The split is at the first dot: "a.b.c" means object "a" and item "b.c".
    object = aw->root->findByName(name);
    if (object) return true;
    const size_t dot = name.find('.');
    if (dot != std::string::npos) {
        object = aw->root->findByName(name.substr(0, dot));
        if (object) {
            item = name.substr(dot + 1);
            return true;
        }
    }
    message = "Control " + quoted(name) + " nicht gefunden";
    return false;
}

bool DemoControlLocator::read(const std::string& name, std::string& value, std::string& message) const {
    GuiObject* object = nullptr;
    std::string item;
    return resolve(name, object, item, message) && read(object, item, name, value, message);
}

bool DemoControlLocator::read(GuiObject* object, const std::string& item, const std::string& name,
                              std::string& value, std::string& message) {
    // Clears value first, so a failed read leaves it empty.
    value.clear();
    const bool read = item.empty() ? object->getValue(value) : object->getItemValue(item, value);
    if (!read) {
        message = "Control " + quoted(name) + " hat keinen Wert";
        return false;
    }
    return true;
}

bool DemoControlLocator::write(GuiObject* object, const std::string& item, const std::string& name,
                               const std::string& value, std::string& message) {
    // An empty item writes the whole control; otherwise the write goes to that item.
    const bool written = item.empty() ? object->setValue(value) : object->setItemValue(item, value);
    if (!written) message = "ungültiger Wert " + quoted(value) + " für Control " + quoted(name);
    return written;
}

bool DemoControlLocator::clickPoint(const std::string& name, SDL_Point& point, std::string& message) const {
    AppWindow* aw = pointer.target();
    if (!aw || !aw->root) {
        message = "kein Fenster ausgewählt";
        return false;
    }
    return clickPoint(aw->root, name, point, message);
}

bool DemoControlLocator::clickPoint(GuiWindow* root, const std::string& name, SDL_Point& point,
                                    std::string& message) {
    SDL_Rect rc{};
    // Resolves the name first as an object name, then through findItem, which must also name the
    // owning widget.
    GuiObject* owner = root->findByName(name);
    if (owner) {
        rc = owner->rect();
    } else if (!root->findItem(name, owner, rc) || !owner) {
        message = "Control " + quoted(name) + " nicht gefunden";
        return false;
    }
    GuiWindow::ClickLocation where{};
    // The window decides where a click reaches the control. Only when it finds no such point does
    // the code fall back to explaining why.
    if (root->locateForClick(owner, rc, where)) {
        point = where.centre;
        return true;
    }

    // The centre of the rectangle is reported. For example, a rectangle at 10,20 of size 30x40
    // gives the centre 25,40.
    const int cx = rc.x + rc.w / 2;
    const int cy = rc.y + rc.h / 2;
    message = "Control " + quoted(name) + " nicht erreichbar (Mitte " + std::to_string(cx) + "," +
              std::to_string(cy) + " ";
    // A point outside the window reaches nothing, even where a widget
    // reaching past the window's edge would contain it.
    GuiObject* hit = root->contains(cx, cy) ? root->widgetAt(cx, cy) : nullptr;
    // Names the widget actually hit at that centre, or says the centre lies outside the window.
    // Both branches close the parenthesis that the message opened.
    if (hit)
        message += "trifft " + describe(root, hit) + ")";
    else
        message += "liegt außerhalb des Fensters)";
    return false;
}
