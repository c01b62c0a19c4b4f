/*
 * A pop-up menu of fixed-height rows, each drawn as mnemonic text with an arrow for submenu
 * entries, highlighted by mouse motion or the arrow keys. Choosing a plain entry posts CmdMenu
 * with the entry's id and closes all pop-ups. A submenu entry instead builds a new GuiMenu, fills
 * it through the entry's callback and pushes it onto the window's pop-up stack. Menus on that
 * stack point at each other through parentMenu and openSubmenu, and closePopupsAbove trims the
 * stack down to this menu before anything new opens. The height is refitted to the entry count
 * before each draw and event.
 */
#include "menus/GuiMenu.h"

#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "menus/GuiMenuBar.h"
#include "menus/MnemonicText.h"

#include <algorithm>

GuiMenu::GuiMenu(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour, std::string title,
                 TTF_Font* font)
    : GuiObject(parent, id, x, y, w, h, colour), title(std::move(title)), font(font), colour(colour) {}

GuiMenu::~GuiMenu() = default;

GuiMenuEntry& GuiMenu::append(int entryId, std::string text, bool submenu, GuiMenuEntry::Callback callback) {
    // Entries are held by unique_ptr, so the returned reference stays valid when later appends
    // grow the vector.
    entries.push_back(std::make_unique<GuiMenuEntry>(entryId, std::move(text), submenu, std::move(callback)));
    return *entries.back();
}

int GuiMenu::rowHeight() const {
    // The line skip plus 5 pixels, so a skip of 17 gives rows of 22; with no font or a
    // non-positive result the rows are 25 high.
    const int l = font ? TTF_FontLineSkip(font) + 5 : 0;
    return l < 1 ? 25 : l;
}

// No entries gives h 0, which draw treats as nothing to paint.
void GuiMenu::fitHeight() { h = rowHeight() * rowCount(); }

GuiMenuEntry* GuiMenu::entryAt(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return entries[static_cast<size_t>(row)].get();
}

int GuiMenu::rowAtY(int py) const {
    const int r = py - y;
    if (r < 0 || r >= h || entries.empty()) return -1;
    // With rows of 22, a point 50 pixels below the top gives row 2; the min keeps a point in any
    // slack below the last row on that row.
    return std::min(r / rowHeight(), rowCount() - 1);
}

bool GuiMenu::itemRect(const std::string& item, SDL_Rect& out) {
    // An empty name never matches, so unnamed entries cannot be addressed by scripts.
    if (item.empty()) return false;
    const int l = rowHeight();
    for (int i = 0; i < rowCount(); ++i) {
        const GuiMenuEntry* e = entryAt(i);
        if (e && e->name == item) {
            out = SDL_Rect{x, y + i * l, w, l};
            return true;
        }
    }
    return false;
}

bool GuiMenu::itemAt(int px, int py, std::string& item) {
    // Only named entries are reported, so a point over an unnamed row yields nothing.
    if (!contains(px, py)) return false;
    const GuiMenuEntry* e = entryAt(rowAtY(py));
    if (!e || e->name.empty()) return false;
    item = e->name;
    return true;
}

bool GuiMenu::isCacheable() { return true; }

void GuiMenu::layout() { fitHeight(); }

const char* GuiMenu::className() { return "GuiMenu"; }

bool GuiMenu::keepWhenClosed() {
    // The window asks while taking this menu off its stack. The menu that
    // opened it lies further down the stack, so it is still alive and must
    // stop calling this one its open submenu.
    if (parentMenu && window) {
        const auto& stack = window->popups;
        // Cleared only while the parent still names this menu, so a newer submenu the parent
        // opened is left alone.
        if (std::find(stack.begin(), stack.end(), parentMenu) != stack.end() && parentMenu->openSubmenu == this)
            parentMenu->openSubmenu = nullptr;
    }
    // openSubmenuFor sets keep to false on every submenu it builds.
    return keep;
}

void GuiMenu::mouseLeave() {
    // Only the highlight goes; an open submenu stays.
    highlighted = -1;
    invalidate();
}

// ---------------------------------------------------------------------------
// Drawing

void GuiMenu::draw(SDL_Renderer* r) {
    // Refitted here because entries may have been appended since the last layout.
    fitHeight();
    if (h < 1 || w < 1) return;
    const int l = rowHeight();

    Palette::setDrawColour(r, colour);
    const SDL_Rect all{x, y, w, h};
    Painter::fillRect(r, &all);
    Palette::setDrawColour(r, Palette::Black);
    SDL_RenderDrawLine(r, x, y + h - 1, x + w - 1, y + h - 1);

    // The band is inset one pixel on each side, with edge lines along its top and bottom.
    if (highlighted >= 0 && highlighted < rowCount()) {
        const int top = y + highlighted * l;
        Palette::setDrawColour(r, Palette::MenuHighlight);
        const SDL_Rect band{x + 1, top, w - 2, l};
        Painter::fillRect(r, &band);
        Palette::setDrawColour(r, Palette::MenuHighlightEdge);
        SDL_RenderDrawLine(r, x + 1, top, x + w - 2, top);
        SDL_RenderDrawLine(r, x + 1, top + l - 1, x + w - 2, top + l - 1);
    }

    for (int i = 0; i < rowCount(); ++i) {
        const GuiMenuEntry* e = entryAt(i);
        if (!e) continue;
        const int top = y + i * l;
        // Text sits 8 pixels in and turns white on the highlighted row.
        drawMnemonicText(r, font, parseMnemonic(e->text), x + 8, top, l, i == highlighted ? Palette::White : Palette::Black);
        if (e->submenu) {
            const int c = top + l / 2;
            Palette::setDrawColour(r, Palette::Black);
            // A chevron 5 pixels wide and 8 high, centred on the row, 10 to 15 pixels from the
            // right edge.
            SDL_RenderDrawLine(r, x + w - 15, c - 4, x + w - 10, c);
            SDL_RenderDrawLine(r, x + w - 15, c + 4, x + w - 10, c);
        }
    }
}

// ---------------------------------------------------------------------------
// Events

void GuiMenu::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    // The application may have appended entries since the last frame.
    fitHeight();
    const SDL_Event& e = *ev.sdl;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: handleButtonDown(e.button.y); break;
    case SDL_MOUSEBUTTONUP:
        // Entries are chosen on press; release only ends the pressed state and restores the
        // background.
        pressed = false;
        bgColor = colour;
        break;
    case SDL_MOUSEMOTION: handleMotion(e.motion.y); break;
    case SDL_KEYDOWN: handleKey(e.key.keysym.sym, e.key.keysym.mod); break;
    default: break;
    }
}

void GuiMenu::handleButtonDown(int py) {
    const int row = rowAtY(py);
    const GuiMenuEntry* e = entryAt(row);
    // Submenus open on hover, not on click.
    if (e && !e->submenu) choose(row);
}

void GuiMenu::handleMotion(int py) {
    if (entries.empty()) {
        highlighted = -1;
        invalidate();
        return;
    }
    const int row = rowAtY(py);
    // Outside the rows any submenu is closed and the highlight dropped.
    if (row < 0) {
        closePopupsAbove();
        openSubmenu = nullptr;
        highlighted = -1;
        invalidate();
        return;
    }
    // Staying within the highlighted row does nothing, so its submenu is not rebuilt on every
    // motion.
    if (row == highlighted) return;
    highlighted = row;
    invalidate();
    const GuiMenuEntry* e = entryAt(row);
    if (!e) return;
    if (e->submenu) {
        openSubmenuFor(row, false);
    } else {
        closePopupsAbove();
        openSubmenu = nullptr;
    }
}

void GuiMenu::handleKey(SDL_Keycode key, Uint16 mod) {
    // Mnemonics apply only without Ctrl, Alt or GUI, and a match consumes the key before the
    // arrows are looked at.
    if (!(mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) && chooseByMnemonic(key)) return;

    const int count = rowCount();
    switch (key) {
    case SDLK_DOWN:
    case SDLK_UP: {
        if (count == 0) return;
        int next;
        // Both directions wrap: with 3 rows, Down from 2 gives 0 and Up from none gives 2. The min
        // pulls a highlight left past the end back to the last row.
        if (key == SDLK_DOWN)
            next = (highlighted < 0 || highlighted + 1 >= count) ? 0 : highlighted + 1;
        else
            next = highlighted <= 0 ? count - 1 : std::min(highlighted - 1, count - 1);
        // Equal only when a single row is already highlighted.
        if (next == highlighted) return;
        highlighted = next;
        // Moving by keys closes any open submenu; it reopens only through Right or Enter.
        closePopupsAbove();
        openSubmenu = nullptr;
        invalidate();
        return;
    }
    case SDLK_RIGHT: {
        const GuiMenuEntry* e = entryAt(highlighted);
        if (e && e->submenu) {
            openSubmenuFor(highlighted, true);
        } else if (!parentMenu) {
            if (GuiMenuBar* bar = menuBar()) bar->openNextEntry();
        }
        return;
    }
    case SDLK_LEFT:
        if (parentMenu) {
            // Closes this submenu (and whatever it opened in turn), so the
            // menu below takes the keys again.
            if (!window) return;
            closePopupsAbove();
            // Closes this menu only if it is on top once the stack is trimmed.
            if (!window->popups.empty() && window->popups.back() == this) window->closeTopPopup();
        } else if (GuiMenuBar* bar = menuBar()) {
            bar->openPreviousEntry();
        }
        return;
    case SDLK_RETURN:
    case SDLK_SPACE:
    case SDLK_KP_ENTER: {
        const GuiMenuEntry* e = entryAt(highlighted);
        if (!e) return;
        if (e->submenu)
            openSubmenuFor(highlighted, true);
        else
            choose(highlighted);
        return;
    }
    case SDLK_ESCAPE:
        if (window) window->closeAllPopups(true);
        openSubmenu = nullptr;
        highlighted = -1;
        invalidate();
        return;
    default: return;
    }
}

bool GuiMenu::chooseByMnemonic(SDL_Keycode key) {
    for (int i = 0; i < rowCount(); ++i) {
        const GuiMenuEntry* e = entryAt(i);
        if (!e) continue;
        const MnemonicText t = parseMnemonic(e->text);
        if (!t.hasMnemonic()) continue;
        // The character at the mnemonic offset is compared with the key case-insensitively; the
        // first entry that matches wins.
        const unsigned char c = static_cast<unsigned char>(t.display[static_cast<size_t>(t.offset)]);
        if (SDL_tolower(c) != SDL_tolower(key)) continue;
        if (!e->submenu) {
            choose(i);
        } else {
            // Opened as if by mouse, so the submenu starts with no highlighted row.
            openSubmenuFor(i, false);
            highlighted = i;
            invalidate();
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Submenus, choosing and the pop-up stack

void GuiMenu::openSubmenuFor(int row, bool fromKeyboard) {
    const GuiMenuEntry* e = entryAt(row);
    if (!window || !e) return;
    GuiWindow* win = window;
    // Trimming first puts the new submenu directly above this menu on the stack.
    closePopupsAbove();
    // The window offsets what it adopts by its own position; ours is already
    // in window coordinates.
    auto sub = std::make_unique<GuiMenu>(win, -1, x + w - 2 - win->x, y + row * rowHeight() - win->y, 240, 0,
                                         colour, "submenu", font);
    sub->keep = false;
    sub->parentMenu = this;
    sub->parentRow = row;
    // A copy, so that a filler that rearranges this menu's entries cannot
    // pull the callable away from under its own call.
    const GuiMenuEntry::Callback fill = e->callback;
    if (fill) fill(*sub);
    // Opening by key highlights the first entry, so the arrows work at once.
    if (fromKeyboard && !sub->entries.empty()) sub->highlighted = 0;
    openSubmenu = sub.get();
    // The window takes ownership of the released menu.
    win->openPopup(sub.release());
}

void GuiMenu::choose(int row) {
    const GuiMenuEntry* e = entryAt(row);
    if (!e) return;
    if (GuiWindow* win = window) {
        // Posted before the pop-ups close, with this menu as the source.
        win->postCommand(CmdMenu, e->id, 0, this);
        win->closeAllPopups(true);
    }
    openSubmenu = nullptr;
    highlighted = -1;
    invalidate();
}

void GuiMenu::closePopupsAbove() {
    if (!window) return;
    while (!window->popups.empty() && window->popups.back() != this) window->closeTopPopup();
}

// Null when there is no window or its menu bar is not a GuiMenuBar.
GuiMenuBar* GuiMenu::menuBar() const { return window ? dynamic_cast<GuiMenuBar*>(window->menuBar()) : nullptr; }

GuiMenuEntry* GuiMenu::entryById(int entryId) const {
    // A linear search; with duplicate ids the first entry wins.
    for (const auto& entry : entries)
        if (entry && entry->id == entryId) return entry.get();
    return nullptr;
}
