/*
 * Keeps an ordered list of typed property rows with a name index, draws the slice of rows inside
 * the view as a two-column grid beside a vertical bar strip, and turns clicks, keys and script
 * writes into value changes. Rows are appended through addRow, which records the first
 * non-category row of each name in byName; every lookup by name then goes through findProperty.
 * Accepted changes pass through changed, which invalidates, posts CmdPropertyGridChanged and emits
 * valueChanged. In-place editing borrows a widget from editorFactory and adds it to the window.
 * Each edit ends in commitEdit, cancelEdit or closeEditor, which reset editor and editorRow
 * together; editorDestroyed clears both when the widget dies first.
 */
#include "lists/GuiPropertyGrid.h"

#include "core/ClipScope.h"
#include "core/Geometry.h"
#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextAtlas.h"
#include "core/ValueText.h"
#include "lists/TextWidthCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Only these three types open a text editor; Bool and Choice rows change through toggle, and
// Category rows hold no value.
bool isEditableType(GuiPGType t) {
    return t == GuiPGType::String || t == GuiPGType::Integer || t == GuiPGType::Number;
}

// Any other text, "True" or "on" among them, reads as false, so toggling such a value stores
// "true".
bool readsAsTrue(const std::string& v) { return v == "true" || v == "1" || v == "yes"; }

// A number as the user may have typed it, with a decimal comma.
bool parseTypedNumber(const std::string& text, double& out) {
    // Every comma becomes a dot, so "1,5" parses as 1.5; a text holding both separators, like
    // "1,000.5", becomes "1.000.5" and goes to parseNumber in that form.
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    double v = 0;
    // Infinities and NaN are refused even when parseNumber accepts them, and out is left untouched
    // on any failure.
    if (!parseNumber(dotted, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Rows are measured every frame; the shared width cache gives SDL_ttf's
// widths without shaping most of them again.
int textWidth(TTF_Font* font, const std::string& text) {
    const int width = TextWidthCache::shared().width(font, text);
    // A negative width from the cache becomes INT_MAX, so a text that cannot be measured never
    // counts as fitting and is elided or left out.
    return width < 0 ? INT_MAX : width;
}

// Number of bytes of the longest start of the text that ends between
// characters and is at most `bytes` long.
size_t characterBoundary(const std::string& text, size_t bytes) {
    while (bytes > 0 && bytes < text.size() && (uint8_t(text[bytes]) & 0xC0) == 0x80) --bytes;
    // Each byte the loop above skips is a UTF-8 continuation byte (top bits 10), so the cut never
    // splits a character: in "é!" (bytes C3 A9 21) a request of 1 lands on A9 and drops to 0. A
    // request at or past the end comes back unchanged.
    return bytes;
}

}  // namespace

// rowH and nameWidth start at their defaults; layout later raises rowH to fit the font.
GuiPropertyGrid::GuiPropertyGrid(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
                                 TTF_Font* font, FT_Face editorFace)
    : GuiObject(parent, id, x, y, w, h, colour), font(font), editorFace(editorFace), colour(colour) {
}

GuiPropertyGrid::~GuiPropertyGrid() {
    // The editor belongs to the window; it must not outlive its grid there.
    closeEditor();
}

bool GuiPropertyGrid::isScrollable() { return true; }
const char* GuiPropertyGrid::className() { return "GuiPropertyGrid"; }
// Losing focus leaves an open editor and the selection as they are.
void GuiPropertyGrid::focusLost() {}

// Raises the row height to the font height plus 6 but never lowers it, so a taller setRowHeight
// value stays; the offset is then re-clamped because the content height may have changed.
void GuiPropertyGrid::layout() {
    if (font) rowH = std::max(rowH, TTF_FontHeight(font) + 6);
    clampOffset();
}

// ---------------------------------------------------------------------------
// Rows

int GuiPropertyGrid::addRow(GuiPGProperty p) {
    // The new row's index is the count before the push.
    const int index = int(rows.size());
    // Category rows never enter byName, so findProperty cannot return one, and a category may
    // share its name with a property.
    if (p.type != GuiPGType::Category) byName.emplace(p.name, index);  // keeps an earlier row
    rows.push_back(std::move(p));
    invalidate();
    return index;
}

int GuiPropertyGrid::addCategory(const std::string& name) {
    // Marking categories read-only makes toggle, setItemValue and beginEdit leave them alone.
    GuiPGProperty p;
    p.type = GuiPGType::Category;
    p.name = name;
    p.readOnly = true;
    return addRow(std::move(p));
}

int GuiPropertyGrid::addString(const std::string& name, const std::string& value, bool readOnly) {
    // The fields go in the order type, name, value, readOnly, choices, choiceIndex; -1 marks no
    // chosen entry.
    return addRow(GuiPGProperty{GuiPGType::String, name, value, readOnly, {}, -1});
}

int GuiPropertyGrid::addInteger(const std::string& name, int value, bool readOnly) {
    // The int is stored as its decimal text; every row keeps its value as a string.
    return addRow(GuiPGProperty{GuiPGType::Integer, name, std::to_string(value), readOnly, {}, -1});
}

int GuiPropertyGrid::addNumber(const std::string& name, double value, bool readOnly) {
    return addRow(GuiPGProperty{GuiPGType::Number, name, formatNumber(value), readOnly, {}, -1});
}

int GuiPropertyGrid::addBool(const std::string& name, bool value, bool readOnly) {
    // Stored as the words true or false, which readsAsTrue reads back.
    return addRow(GuiPGProperty{GuiPGType::Bool, name, value ? "true" : "false", readOnly, {}, -1});
}

int GuiPropertyGrid::addChoice(const std::string& name, const std::vector<std::string>& choices, int index,
                               bool readOnly) {
    GuiPGProperty p{GuiPGType::Choice, name, std::string(), readOnly, choices, -1};
    if (!choices.empty()) {
        // An out-of-range index is pulled to the nearest end: with three choices, 5 becomes 2 and
        // -1 becomes 0. With no choices the value stays empty and choiceIndex stays -1.
        p.choiceIndex = std::clamp(index, 0, int(choices.size()) - 1);
        p.value = choices[size_t(p.choiceIndex)];
    }
    return addRow(std::move(p));
}

void GuiPropertyGrid::clear() {
    // The editor goes first, since it refers to a row index that is about to disappear; its text
    // is dropped, not stored.
    closeEditor();
    rows.clear();
    // Also asks the vector to give back its storage.
    rows.shrink_to_fit();
    byName.clear();
    offset = 0;
    selected = -1;
    // Drops any bar drag in progress, as a left button up does.
    scroll.release();
    invalidate();
}

const GuiPGProperty* GuiPropertyGrid::row(int index) const {
    // Any index outside 0..rowCount()-1, -1 included, gives null, so callers use this as their
    // bounds check.
    if (index < 0 || index >= int(rows.size())) return nullptr;
    return &rows[size_t(index)];
}

int GuiPropertyGrid::findProperty(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
}

bool GuiPropertyGrid::setPropertyValue(const std::string& name, const std::string& value) {
    const int index = findProperty(name);
    if (index < 0) return false;
    GuiPGProperty& p = rows[size_t(index)];
    // The text is stored unchecked, even a non-number in an Integer row; no command is posted, no
    // signal emitted, and an open editor on the row is left as it is.
    p.value = value;
    if (p.type == GuiPGType::Choice) {
        // Keep the index in step, so that cycling goes on from this text.
        auto it = std::find(p.choices.begin(), p.choices.end(), value);
        // A text outside the choices sets -1; toggle then treats -1 as 0, so with three choices
        // the next right click shows the second entry.
        p.choiceIndex = it == p.choices.end() ? -1 : int(it - p.choices.begin());
    }
    return true;
}

std::string GuiPropertyGrid::propertyValue(const std::string& name) const {
    const int index = findProperty(name);
    return index < 0 ? std::string() : rows[size_t(index)].value;
}

// ---------------------------------------------------------------------------
// Geometry

void GuiPropertyGrid::setNameColumnWidth(int width) {
    // Narrower requests are raised to MinNameColumnWidth; there is no upper bound, and
    // valueCellRect then floors the value cell's width at 0.
    nameWidth = std::max(MinNameColumnWidth, width);
    invalidate();
}

void GuiPropertyGrid::setRowHeight(int height) {
    // The offset is clamped because a smaller row height shrinks the content and may leave it past
    // the end.
    rowH = std::max(MinRowHeight, height);
    clampOffset();
    invalidate();
}

// Row count times row height, done in 64 bits and clamped to int so a huge grid cannot overflow.
int GuiPropertyGrid::contentHeight() const { return Geometry::clampToInt(int64_t(rows.size()) * rowH); }

int GuiPropertyGrid::largestOffset() const { return ScrollView::largestOffset(contentHeight(), h); }

// Keeps the offset between 0 and the largest offset for the current content and view height.
void GuiPropertyGrid::clampOffset() { scroll.clampOffsets(0, largestOffset()); }

// There is no horizontal content, so only the vertical bar can show.
void GuiPropertyGrid::fitBar() {
    const int content = contentHeight();
    scroll.chooseBars(0, content, w, h);
    scroll.placeBars(rect(), 0, content);
}

void GuiPropertyGrid::ensureVisible(int index) {
    if (!row(index)) return;
    // Asks the scroll view to bring the row's span, index*rowH to index*rowH+rowH in content
    // pixels, into a view h pixels tall.
    scroll.revealY(int64_t(index) * rowH, rowH, h);
    clampOffset();
    invalidate();
}

void GuiPropertyGrid::setSelectedRow(int index) {
    // An invalid index clears the selection rather than keeping the old one.
    selected = row(index) ? index : -1;
    if (selected >= 0) ensureVisible(selected);
    invalidate();
}

int GuiPropertyGrid::rowAt(int localY) const {
    if (localY < 0 || rowH < 1) return -1;
    // Content y is localY plus offset, in 64 bits: with rowH 22, offset 30 and localY 20 that is
    // 50/22 = row 2. A y past the last row gives -1.
    const int64_t index = (int64_t(localY) + offset) / rowH;
    return index < int64_t(rows.size()) ? int(index) : -1;
}

SDL_Rect GuiPropertyGrid::rowRect(int index) const {
    // Rows scrolled above the top get a y above the grid; nothing is clipped here.
    return SDL_Rect{x, Geometry::clampToInt(int64_t(y) + int64_t(index) * rowH - offset), w, rowH};
}

SDL_Rect GuiPropertyGrid::valueCellRect(int index) const {
    const SDL_Rect rr = rowRect(index);
    // Starts 2 px right of the column line at x + nameWidth and leaves ScrollBarWidth free on the
    // right: with w 300 and nameWidth 160 the cell is 300-14-160-4 = 122 wide, inset 2 px at top
    // and bottom.
    return SDL_Rect{x + nameWidth + 2, rr.y + 2, std::max(0, w - ScrollBarWidth - nameWidth - 4), rowH - 4};
}

// ---------------------------------------------------------------------------
// Item access

bool GuiPropertyGrid::getItemValue(const std::string& item, std::string& out) {
    const int index = findProperty(item);
    if (index < 0) return false;
    const GuiPGProperty& p = rows[size_t(index)];
    switch (p.type) {
    case GuiPGType::Integer:
    case GuiPGType::Number: {
        double v = 0;
        // Integer and Number rows are normalised through formatNumber, so a typed "1,5" reads as
        // formatNumber(1.5); a text that does not parse is returned exactly as stored.
        out = parseTypedNumber(p.value, v) ? formatNumber(v) : p.value;
        break;
    }
    // Bool rows read as "1" or "0"; every other type returns its raw text.
    case GuiPGType::Bool: out = readsAsTrue(p.value) ? "1" : "0"; break;
    default: out = p.value; break;
    }
    return true;
}

bool GuiPropertyGrid::setItemValue(const std::string& item, const std::string& text) {
    const int index = findProperty(item);
    // Unknown names and read-only rows, categories included, are refused before any parsing.
    if (index < 0 || rows[size_t(index)].readOnly) return false;
    GuiPGProperty& p = rows[size_t(index)];
    std::string value = text;
    // Only a Choice row gets a new index; every other type writes back the index it already had.
    int choice = p.choiceIndex;
    switch (p.type) {
    case GuiPGType::Bool: {
        bool b = false;
        if (!parseBool(text, b)) return false;
        value = b ? "true" : "false";
        break;
    }
    case GuiPGType::Integer: {
        double v = 0;
        // Any whole number, however large; "-0" stays "-0".
        if (!parseNumber(text, v) || !std::isfinite(v) || v != std::round(v)) return false;
        value = formatNumber(v);
        break;
    }
    case GuiPGType::Number: {
        double v = 0;
        if (!parseNumber(text, v) || !std::isfinite(v)) return false;
        value = formatNumber(v);
        break;
    }
    case GuiPGType::Choice: {
        // The text must match an entry exactly, case included.
        auto it = std::find(p.choices.begin(), p.choices.end(), text);
        if (it == p.choices.end()) return false;
        choice = int(it - p.choices.begin());
        break;
    }
    case GuiPGType::String: break;
    case GuiPGType::Category: return false;
    }
    if (editorRow == index) closeEditor();  // the script's value wins over a half-typed one
    // Value and index are written only after parsing succeeds, so a refused text leaves the row as
    // it was.
    p.value = value;
    p.choiceIndex = choice;
    changed(index);
    return true;
}

void GuiPropertyGrid::changed(int index) {
    invalidate();
    // The command is posted whenever there is a window; the signal fires only when someone listens
    // and the index names a row.
    if (window) window->postCommand(CmdPropertyGridChanged, id, index, this);
    if (valueChanged.empty() || index < 0 || size_t(index) >= rows.size()) return;
    // Copies: a listener may change the grid.
    const std::string name = rows[size_t(index)].name, value = rows[size_t(index)].value;
    valueChanged.emit(name, value);
}

void GuiPropertyGrid::toggle(int index) {
    // The caller passes a valid index; nothing here checks it.
    GuiPGProperty& p = rows[size_t(index)];
    if (p.readOnly) return;
    if (p.type == GuiPGType::Bool) {
        p.value = readsAsTrue(p.value) ? "false" : "true";
    } else if (p.type == GuiPGType::Choice) {
        if (p.choices.empty()) return;
        // Advances and wraps: index 2 of 3 goes to 0, and -1 counts as 0 so it goes to 1.
        p.choiceIndex = (std::max(p.choiceIndex, 0) + 1) % int(p.choices.size());
        p.value = p.choices[size_t(p.choiceIndex)];
    } else {
        // String, Integer, Number and Category rows are not toggled and post nothing.
        return;
    }
    changed(index);
}

// ---------------------------------------------------------------------------
// Editing

bool GuiPropertyGrid::beginEdit(int index, GuiEvent* press) {
    const GuiPGProperty* p = row(index);
    // Every requirement is checked before anything changes, so a refused edit leaves an open
    // editor in another row untouched.
    if (!window || !editorFace || !editorFactory || !p || p->readOnly || !isEditableType(p->type)) return false;
    // A half-typed value in another row is kept, not dropped.
    commitEdit();
    // A row half outside the grid is brought in, so the editor stays inside.
    ensureVisible(index);

    // Editor ids are id*1000 + 900 + index in 64 bits: grid 3, row 5 gives 3905. A result outside
    // int range hands -1 to the factory.
    const int64_t editorId = int64_t(index) + int64_t(id) * 1000 + 900;
    SDL_Rect cell = valueCellRect(index);
    // valueCellRect is in the same space as the window's own x and y; subtracting them gives the
    // cell relative to the window, as EditorFactory expects.
    cell.x -= window->x;
    cell.y -= window->y;
    IPGCellEditor* made = editorFactory(*this, editorId >= INT_MIN && editorId <= INT_MAX ? int(editorId) : -1,
                                        cell, rows[size_t(index)].value);
    // A null editor leaves nothing open; the commit above has already closed any earlier editor.
    if (!made) return false;
    GuiObject* widget = made->editorWidget();
    // The widget becomes a child of the window, not of the grid, which is why closeEditor removes
    // it through the window.
    window->add(widget);
    editor = made;
    editorRow = index;
    window->setFocus(widget);
    if (press) {
        // With a press, the widget captures the mouse and receives the same press, as if it had
        // been clicked directly.
        window->capture = widget;
        widget->handleEvent(*press);
    }
    invalidate();
    return true;
}

void GuiPropertyGrid::closeEditor() {
    if (!editor) {
        editorRow = -1;
        return;
    }
    // editor and editorRow are cleared before releaseGrid, so an editorDestroyed call made during
    // the release finds no match and does nothing.
    IPGCellEditor* gone = editor;
    editor = nullptr;
    editorRow = -1;
    gone->releaseGrid();
    // The widget is handed to the window for removal, not deleted here.
    if (window) window->scheduleRemoval(gone->editorWidget());
    invalidate();
}

void GuiPropertyGrid::commitEdit() {
    if (!editor) {
        editorRow = -1;
        return;
    }
    const int index = editorRow;
    // The text is read before closeEditor hands the widget to the window for removal.
    const std::string typed = editor->editedText();
    closeEditor();
    // If the row has gone or become read-only while the editor was open, the typed text is
    // dropped.
    if (!row(index) || rows[size_t(index)].readOnly) return;
    GuiPGProperty& p = rows[size_t(index)];
    // An unchanged text posts nothing.
    if (typed == p.value) return;
    // Kept exactly as typed, a number row included: what the user wrote is
    // never dropped, and getItemValue reads a number out of it when there is one.
    p.value = typed;
    changed(index);
}

void GuiPropertyGrid::cancelEdit() { closeEditor(); }

void GuiPropertyGrid::editorDestroyed(IPGCellEditor* gone) {
    // Only the editor currently held is forgotten; a call for any other editor is ignored.
    if (gone != editor) return;
    editor = nullptr;
    editorRow = -1;
}

// ---------------------------------------------------------------------------
// Drawing

void GuiPropertyGrid::drawElidedText(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color colour,
                                     int x, int y, int maxWidth) {
    if (!r || !font || text.empty() || maxWidth < 1) return;
    std::string shown = text;
    // A text that fits is drawn whole, with no search.
    if (textWidth(font, text) > maxWidth) {
        if (textWidth(font, "...") > maxWidth) return;
        // Binary search on the byte length kept: low always fits with "..." appended (0 does,
        // since "..." alone fits), and mid rounds up so the loop ends. For "abcdef" where "ab..."
        // fits but "abc..." does not: mid 3 fails, high 2; mid 1 fits, low 1; mid 2 fits, low 2;
        // the result is "ab...".
        size_t low = 0, high = text.size();
        while (low < high) {
            const size_t mid = (low + high + 1) / 2;
            if (textWidth(font, text.substr(0, characterBoundary(text, mid)) + "...") <= maxWidth)
                low = mid;
            else
                high = mid - 1;
        }
        // The same boundary as in the search, so the drawn start is the one that was measured.
        shown = text.substr(0, characterBoundary(text, low)) + "...";
    }
    TextAtlas::get(r, font, shown, colour).draw(r, x, y);
}

void GuiPropertyGrid::draw(SDL_Renderer* r) {
    if (!r) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const SDL_Rect all = rect();
    Palette::setDrawColour(r, colour);
    Painter::fillRect(r, &all);
    Palette::setDrawColour(r, Palette::Outline);
    SDL_RenderDrawRect(r, &all);

    // The rows are clipped to the inside of the frame minus the bar strip, so they never paint
    // over the outline or the bar.
    const SDL_Rect inner{x + 1, y + 1, w - ScrollBarWidth - 2, h - 2};
    // The clip scope is declared in the if, so it ends with the row drawing, before the column
    // line and the bar; no rows, a zero row height or an empty clip skip the loop.
    if (ClipScope clip(r); !rows.empty() && rowH > 0 && clip.narrow(inner)) {
        // Without a font, 12 only feeds the centring sum; drawElidedText draws nothing then.
        const int fontH = font ? TTF_FontHeight(font) : 12;
        // Only rows touching the view are visited: offset 50, rowH 22 and h 100 give rows 2 to
        // (100+50)/22 = 6, capped at the last row.
        const int first = std::max(0, offset / rowH);
        const int last = Geometry::clampToInt(std::min<int64_t>((int64_t(h) + offset) / rowH, int64_t(rows.size()) - 1));
        // Five less than the value cell's width, since the value text starts 5 px inside the cell
        // (x + nameWidth + 7 against the cell at + 2).
        const int valueWidth = std::max(0, w - ScrollBarWidth - nameWidth - 4) - 5;
        for (int i = first; i <= last; ++i) {
            const GuiPGProperty& p = rows[size_t(i)];
            const SDL_Rect rr{x, rowRect(i).y, w - ScrollBarWidth, rowH};
            // The category colour takes precedence, so a selected category row is not painted in
            // the selection colour.
            if (p.type == GuiPGType::Category)
                Palette::setDrawColour(r, Palette::PropertyCategory);
            else if (i == selected)
                Palette::setDrawColour(r, Palette::PropertySelection);
            else
                Palette::setDrawColour(r, Palette::White);
            Painter::fillRect(r, &rr);
            Palette::setDrawColour(r, Palette::PropertyRowLine);
            SDL_RenderDrawLine(r, rr.x, rr.y + rr.h - 1, rr.x + rr.w - 1, rr.y + rr.h - 1);
            // Names are centred vertically and kept 16 px short of the column line; values are
            // drawn 4 px below the row's top.
            drawElidedText(r, font, p.name, Palette::PropertyText, x + 6, rr.y + (rowH - fontH) / 2, nameWidth - 16);
            drawElidedText(r, font, p.value, Palette::PropertyText, x + nameWidth + 7, rr.y + 4, valueWidth);
        }
    }

    Palette::setDrawColour(r, Palette::Border);
    // The column divider runs the full height, outside the row clip.
    SDL_RenderDrawLine(r, x + nameWidth, y, x + nameWidth, y + h);

    // The bar is fitted again on each draw, since rows, row height or size may have changed since
    // the last one.
    fitBar();
    if (vbar.visible) {
        const SDL_Rect strip{x + w - ScrollBarWidth, y, ScrollBarWidth, h};
        Palette::setDrawColour(r, Palette::ScrollTrack);
        Painter::fillRect(r, &strip);
        vbar.draw(r, Palette::ScrollTrack, Palette::PropertyScrollThumb);
        Palette::setDrawColour(r, Palette::PropertyStripEdge);
        SDL_RenderDrawRect(r, &strip);
    }
}

// ---------------------------------------------------------------------------
// Input

void GuiPropertyGrid::handleEvent(GuiEvent& ev) {
    if (ev.kind != GuiEvent::Input || !ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    switch (e.type) {
    // Coordinates become relative to the grid before handlePress.
    case SDL_MOUSEBUTTONDOWN: handlePress(e.button, e.button.x - x, e.button.y - y, ev); break;
    case SDL_MOUSEBUTTONUP:
        // Only the left button ends a drag.
        if (e.button.button == SDL_BUTTON_LEFT) scroll.release();
        break;
    case SDL_MOUSEMOTION:
        if (!scroll.dragging()) break;
        fitBar();
        if (!scroll.drag(e.motion.x, e.motion.y, 0, contentHeight(), w, h)) break;  // the bar hid
        clampOffset();
        invalidate();
        break;
    case SDL_MOUSEWHEEL: {
        // Wheel events with no vertical part are ignored.
        if (e.wheel.y == 0) break;
        scroll.wheel(e.wheel, rowH, 0, false);
        clampOffset();
        invalidate();
        // Scrolling commits an open edit, because the editor is a window child placed at the old
        // cell and would no longer sit over its row; focus comes back to the grid only if an
        // editor was closed.
        const bool hadEditor = editor != nullptr;
        commitEdit();
        if (hadEditor && window) window->setFocus(this);
        break;
    }
    case SDL_KEYDOWN:
        // Keys do nothing while an editor is open or when there are no rows, so handleKey always
        // sees at least one row.
        if (!editor && !rows.empty()) handleKey(e.key.keysym.sym);
        break;
    default: break;
    }
}

void GuiPropertyGrid::handlePress(const SDL_MouseButtonEvent& b, int localX, int localY, GuiEvent& ev) {
    // The rightmost ScrollBarWidth pixels belong to the bar whether it shows or not; a press there
    // never selects a row.
    if (localX >= w - ScrollBarWidth) {
        fitBar();
        if (vbar.visible && scroll.pressStrip(ScrollBar::Vertical, b.x, b.y, h)) {
            clampOffset();
            invalidate();
        }
        return;
    }
    const int index = rowAt(localY);
    if (b.button == SDL_BUTTON_LEFT) {
        // A left press below the last row closes the editor without storing its text and clears
        // the selection.
        if (index < 0) {
            closeEditor();
            selected = -1;
            invalidate();
            return;
        }
        selected = index;
        invalidate();
        const GuiPGProperty& p = rows[size_t(index)];
        // A press on the name column or on a category only selects, and closes an open editor
        // without storing its text.
        if (p.type == GuiPGType::Category || localX < nameWidth) {
            closeEditor();
        } else if (p.readOnly) {
            // selected only
        } else if (p.type == GuiPGType::Bool || p.type == GuiPGType::Choice) {
            // Bool and Choice rows change only by right click or Return; a left click just selects
            // them.
            closeEditor();
        } else {
            // Passing the event lets the new editor take this very press.
            beginEdit(index, &ev);
        }
    } else if (b.button == SDL_BUTTON_RIGHT) {
        if (index < 0) return;
        selected = index;
        invalidate();
        // A right press selects any row but toggles only on the value side; toggle itself ignores
        // read-only and text rows.
        if (localX >= nameWidth) toggle(index);
    }
}

void GuiPropertyGrid::moveSelection(int index) {
    // Unlike setSelectedRow, the index is not checked; each index handleKey passes lies in
    // 0..lastRow.
    selected = index;
    ensureVisible(index);
    invalidate();
}

void GuiPropertyGrid::handleKey(SDL_Keycode sym) {
    const int lastRow = int(rows.size()) - 1;
    // Rows per view height, at least 1: h 100 and rowH 22 give 4.
    const int page = std::max(1, h / std::max(1, rowH));
    switch (sym) {
    // With nothing selected, Down and Up both start at the first row.
    case SDLK_DOWN: moveSelection(selected < 0 ? 0 : std::min(selected + 1, lastRow)); break;
    case SDLK_UP:
        if (selected < 0)
            moveSelection(0);
        else if (selected > 0)
            moveSelection(selected - 1);
        break;
    // From no selection, PageDown lands on page-1: with page 4, -1+4 = 3.
    case SDLK_PAGEDOWN: moveSelection(Geometry::clampToInt(std::min<int64_t>(int64_t(selected) + page, lastRow))); break;
    case SDLK_PAGEUP:
        // PageUp moves only when a full page fits above: from row 2 with page 4 the selection
        // stays where it is.
        if (int64_t(selected) - page >= 0) moveSelection(selected - page);
        break;
    case SDLK_HOME: moveSelection(0); break;
    case SDLK_END: moveSelection(lastRow); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
        const GuiPGProperty* p = row(selected);
        if (!p || p->readOnly) break;
        // Return toggles Bool and Choice rows and opens the editor on the others; beginEdit
        // refuses categories and any row it cannot edit.
        if (p->type == GuiPGType::Bool || p->type == GuiPGType::Choice)
            toggle(selected);
        else
            beginEdit(selected);
        break;
    }
    default: break;
    }
}
