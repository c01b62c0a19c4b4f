/*
 * A closed field that draws the selected entry's text beside a shaded arrow strip, and on demand
 * opens a GuiComboBoxDropDown pop-up in the window that holds a copy of every entry. The selection
 * is an index into `items`: setSelection with notify posts CmdComboBoxChanged and emits
 * selectionChanged, and the drop-down reports a choice back through chooseFromDropDown. The open
 * state is kept in two fields, dropOpen and dropDown, and the box clears the list's owner before
 * any teardown it starts itself. When the window closes the pop-up on a press, dropDownDestroyed
 * sets closedByThisPress, which handleEvent reads and clears on the next event so that press does
 * not reopen the list. The arrow picture is made once per renderer from the XPM, kept in a map
 * keyed by renderer, and dropped through a renderer release hook.
 */
#include "lists/GuiComboBox.h"

#include "core/GuiEngine.h"
#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextImageCache.h"
#include "lists/GuiComboBoxDropDown.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <unordered_map>

namespace {

// The drop-down arrow, black on transparent.
const char* const kArrowXpm[] = {
    "9 9 2 1",   ". c None",  "# c #000000", ".........", "#########", ".#######.",
    "..#####..", "...###...", "....#....", ".........", ".........", ".........",
};

// The arrow texture and its pixel size. Without a texture the size stays 0 x 0, and drawArrow
// skips it.
struct ArrowPicture {
    SDL_Texture* texture = nullptr;  // null when making it failed; not retried
    int w = 0, h = 0;
};

// A texture belongs to one renderer, so each renderer gets its own arrow. The map is a
// function-local static, so it is built on first use.
std::unordered_map<SDL_Renderer*, ArrowPicture>& arrowCache() {
    static std::unordered_map<SDL_Renderer*, ArrowPicture> cache;
    return cache;
}

// The window of this renderer is going away: its textures go with it.
void releaseArrow(SDL_Renderer* r) {
    // The entry is erased as well as its texture, so a later renderer at the same address builds a
    // fresh arrow.
    auto& cache = arrowCache();
    auto it = cache.find(r);
    if (it == cache.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    cache.erase(it);
}

const ArrowPicture& arrowFor(SDL_Renderer* r) {
    auto& cache = arrowCache();
    // try_emplace inserts an empty ArrowPicture only on a renderer's first draw. If loading fails
    // below, that empty entry stays, and every later call returns it at once.
    auto [it, made] = cache.try_emplace(r);
    if (!made) return it->second;
    GuiEngine::addRendererReleaseHook(releaseArrow);
    // IMG_ReadXPMFromArray takes a non-const char**, so the constant table is cast.
    SDL_Surface* s = IMG_ReadXPMFromArray(const_cast<char**>(kArrowXpm));
    if (!s) {
        SDL_Log("IMG_ReadXPMFromArray failed: %s", SDL_GetError());
        return it->second;
    }
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
        it->second = ArrowPicture{t, s->w, s->h};
    } else {
        SDL_Log("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
    }
    // The surface is needed only to build the texture and is freed on success and on failure
    // alike.
    SDL_FreeSurface(s);
    return it->second;
}

// Takes 15 off a colour channel and stops at 0 instead of wrapping: 200 becomes 185, and 10
// becomes 0 rather than 251.
Uint8 darken(Uint8 c) { return c < 15 ? 0 : Uint8(c - 15); }

}  // namespace

size_t GuiComboBox::cachedArrowCount() { return arrowCache().size(); }

bool GuiComboBox::hasCachedArrow(SDL_Renderer* r) { return arrowCache().count(r) != 0; }

GuiComboBox::GuiComboBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                         SDL_Color textColour, TTF_Font* font, int dropHeight)
    : GuiObject(parent, id, x, y, w, h, background),
      font(font),
      background(background),
      textColour(textColour),
      dropHeight(dropHeight) {}

// While it is open, the list is owned by the window. It is scheduled for destruction rather than
// deleted here.
GuiComboBox::~GuiComboBox() {
    if (!dropDown) return;
    // The window owns the open list; it must not call back into this box.
    dropDown->owner = nullptr;
    dropDown->destroyLater();
    dropDown = nullptr;
}

bool GuiComboBox::isCacheable() { return true; }
const char* GuiComboBox::className() { return "GuiComboBox"; }
void GuiComboBox::layout() {}

bool GuiComboBox::getValue(std::string& out) {
    out = selectedText();
    return true;
}

// An empty value clears the selection without a command. Otherwise the first entry whose text
// matches is selected with notify. Unknown text returns false and leaves the selection unchanged.
bool GuiComboBox::setValue(const std::string& value) {
    if (value.empty()) {
        selected = -1;
        invalidate();
        return true;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].text == value) {
            setSelection(int(i), true);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Items and selection

int GuiComboBox::addItem(int itemId, const std::string& text) {
    items.push_back(ListItem{itemId, text});
    // Only the first entry added to an empty selection is selected, and no command is posted for
    // it.
    if (selected < 0) selected = 0;
    // An open list keeps showing every entry under the same index.
    if (dropDown) dropDown->addItem(itemId, text);
    invalidate();
    return int(items.size() - 1);
}

void GuiComboBox::clear() {
    // The pop-up is closed before the entries go.
    closeDropDown();
    items.clear();
    selected = -1;
    invalidate();
}

int GuiComboBox::selectedId() const {
    // `items` is public, so the index is bounds-checked against the current entries rather than
    // trusted.
    return selected >= 0 && size_t(selected) < items.size() ? items[size_t(selected)].id : -1;
}

std::string GuiComboBox::selectedText() const {
    return selected >= 0 && size_t(selected) < items.size() ? items[size_t(selected)].text : std::string();
}

void GuiComboBox::setSelection(int index, bool notify) {
    if (index < 0 || size_t(index) >= items.size()) {
        selected = -1;
        invalidate();
        return;
    }
    selected = index;
    invalidate();
    if (!notify) return;
    // The command goes out only while the box is in a window, but the signal is emitted either
    // way.
    if (window) window->postCommand(CmdComboBoxChanged, id, items[size_t(index)].id, this);
    selectionChanged.emit(index);
}

// An id that no entry carries changes nothing.
void GuiComboBox::setSelectionById(int itemId, bool notify) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == itemId) {
            setSelection(int(i), notify);
            return;
        }
    }
}

void GuiComboBox::chooseFromDropDown(int index) {
    setSelection(index, true);
    closeDropDown();
}

// ---------------------------------------------------------------------------
// The drop-down list

void GuiComboBox::openDropDown() {
    if (dropOpen || !window || items.empty()) return;
    // Places the list directly under the field in window coordinates. A field at (100, 50) with h
    // = 20 in a window at (0, 0) gives a list at (100, 70).
    auto* list = new GuiComboBoxDropDown(parent, id, x - window->x, y + h - window->y, w, dropHeight,
                                         background, font, this);
    list->items.reserve(items.size());
    for (const ListItem& item : items) list->addItem(item.id, item.text);
    window->add(list);
    window->openPopup(list);
    if (selected >= 0) list->setSelection(selected);
    list->hasFocus = true;
    dropDown = list;
    dropOpen = true;
    invalidate();
}

void GuiComboBox::closeDropDown() {
    if (!dropOpen || !window) return;
    GuiComboBoxDropDown* list = dropDown;
    // The state is cleared before the pop-up is closed, and the owner is cleared too, so the
    // list's teardown does not reach back into this box.
    dropOpen = false;
    dropDown = nullptr;
    if (list) {
        list->owner = nullptr;
        if (!window->popups.empty() && window->popups.back() == list)
            window->closeTopPopup();
        else
            list->destroyLater();  // something opened above it; take it out all the same
    }
    invalidate();
}

void GuiComboBox::dropDownDestroyed(GuiComboBoxDropDown* list) {
    // A list other than the current one is ignored.
    if (!list || list != dropDown) return;
    dropDown = nullptr;
    dropOpen = false;
    // The window closes every pop-up before it hands a press outside them
    // on; when that press lands on this field it is the closing click.
    closedByThisPress = true;
    invalidate();
}

void GuiComboBox::focusLost() {
    closedByThisPress = false;
    closeDropDown();
}

// ---------------------------------------------------------------------------
// Input

void GuiComboBox::handleEvent(GuiEvent& ev) {
    // The flag counts only for the event that comes right after the window closed the list, so it
    // is read and cleared before anything else.
    const bool justClosed = closedByThisPress;
    closedByThisPress = false;
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        if (!contains(e.button.x, e.button.y)) {
            hasFocus = false;
            return;
        }
        hasFocus = true;
        // A press on the field toggles the list. When justClosed is set, this press is the one
        // that already closed it.
        if (dropOpen)
            closeDropDown();
        else if (!justClosed)
            openDropDown();
        return;
    }
    if (e.type == SDL_KEYDOWN && hasFocus) {
        switch (e.key.keysym.sym) {
        case SDLK_UP:
            // Up moves the selection back one entry and stops at the first. There is no step
            // forward: Down, Space and Return open the list.
            if (!dropOpen && selected >= 1) setSelection(selected - 1, true);
            break;
        case SDLK_DOWN:
        case SDLK_SPACE:
        case SDLK_RETURN:
            if (!dropOpen) openDropDown();
            break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing

void GuiComboBox::draw(SDL_Renderer* r) {
    if (!r) return;
    const SDL_Rect all = rect();
    Palette::setDrawColour(r, background);
    Painter::fillRect(r, &all);
    Palette::setDrawColour(r, borderColour);
    SDL_RenderDrawRect(r, &all);

    const std::string text = selectedText();
    // Leaves room for the arrow strip and 6 px of padding. For w = 120 and arrowWidth = 18, the
    // text is cut at 96 px.
    const int room = w - arrowWidth - 6;
    if (font && !text.empty() && room > 0) {
        if (TextImage image = cachedText(r, font, text, textColour)) {
            const int cut = std::min(image.w, room);
            const SDL_Rect src{0, 0, cut, image.h};
            const SDL_Rect dst{x + 3, y + (h - image.h) / 2, cut, image.h};
            SDL_RenderCopy(r, image.texture, &src, &dst);
        }
    }

    const int ax = x + w - arrowWidth;
    const SDL_Rect area{ax, y, arrowWidth, h};
    // The arrow strip is the background darkened by 15 per channel, with the same alpha.
    SDL_SetRenderDrawColor(r, darken(background.r), darken(background.g), darken(background.b), background.a);
    Painter::fillRect(r, &area);
    Palette::setDrawColour(r, borderColour);
    SDL_RenderDrawLine(r, ax, y, ax, y + h - 1);
    drawArrow(r);
}

void GuiComboBox::drawArrow(SDL_Renderer* r) {
    const ArrowPicture& arrow = arrowFor(r);
    if (!arrow.texture || arrow.w < 1 || arrow.h < 1) return;
    // Never enlarges the picture, and fits it 2 px inside the strip on each side. A 9 x 9 picture
    // in an 18-wide, 20-high strip keeps scale 1. At h = 10 the scale is 6/9, so it is drawn at 6
    // x 6.
    const double scale = std::min({1.0, double(arrowWidth - 4) / arrow.w, double(h - 4) / arrow.h});
    const int dw = int(arrow.w * scale + 0.5);
    const int dh = int(arrow.h * scale + 0.5);
    if (dw < 1 || dh < 1) return;
    // The centre of the arrow strip.
    const int cx = x + w - arrowWidth + arrowWidth / 2;
    const int cy = y + h / 2;
    const SDL_Rect dst{cx - dw / 2, cy - dh / 2, dw, dh};
    SDL_RenderCopy(r, arrow.texture, nullptr, &dst);
}
