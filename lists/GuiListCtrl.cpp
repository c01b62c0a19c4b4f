/*
 * A scrollable column of equal-height text rows with an optional single selection. Beside `items`
 * it keeps a vector of each item's measured width and a map from width to the number of items that
 * wide, so after each edit the widest text is the map's largest key and only the changed item is
 * measured. A ScrollView sizes its bars to that width and to the row count times rowHeight. The
 * bars are refreshed lazily: ensureBars refits them when barsDirty is set or the widget's
 * rectangle differs from placedAt, before drawing and hit tests. Selection changes go through
 * changeSelection, which emits only on a real change; setSelection also scrolls the row into view.
 */
#include "lists/GuiListCtrl.h"

#include "core/ClipScope.h"
#include "core/Geometry.h"
#include "core/ItemIndex.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextAtlas.h"
#include "lists/TextWidthCache.h"

#include <algorithm>
#include <climits>
#include <cstdint>

GuiListCtrl::GuiListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                         TTF_Font* font)
    : GuiObject(parent, id, x, y, w, h, background), background(background), font(font) {
    // The row height depends on the font, so it is set here and again on each bar update.
    rowHeight = computeRowHeight();
}

bool GuiListCtrl::isScrollable() { return true; }
bool GuiListCtrl::isCacheable() { return true; }
const char* GuiListCtrl::className() { return "GuiListCtrl"; }

bool GuiListCtrl::getValue(std::string& out) {
    const ListItem* item = selectedItem();
    out = item ? item->text : std::string();
    return true;
}

// An empty value clears the selection. Otherwise the first item whose text matches is selected and
// scrolled into view. A text that no item has returns false.
bool GuiListCtrl::setValue(const std::string& value) {
    if (value.empty()) {
        clearSelection();
        return true;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].text == value) {
            setSelection(int(i));
            return true;
        }
    }
    return false;
}

void GuiListCtrl::layout() { updateBars(); }

// ---------------------------------------------------------------------------
// Items

int GuiListCtrl::measure(const std::string& text) const {
    // Without a font, or for empty text, the width is 0, so every item then counts as 0 wide.
    if (!font || text.empty()) return 0;
    // The same width TTF_SizeUTF8 gives, mostly from cached glyph metrics.
    return std::max(0, TextWidthCache::shared().width(font, text));
}

void GuiListCtrl::countWidth(int width, int delta) {
    // emplace creates a zero count for a new width. A count that falls to 0 is erased, so the
    // largest key is always a width some item has. For counts {40: 2, 75: 1}, taking away the one
    // 75 leaves widestText at 40.
    auto it = widthCounts.emplace(width, 0).first;
    it->second += delta;
    if (it->second <= 0) widthCounts.erase(it);
    widestText = widthCounts.empty() ? 0 : widthCounts.rbegin()->first;
}

void GuiListCtrl::remeasureAll() {
    // Rebuilds both the width vector and the counts from scratch, keeping them in step with
    // `items`.
    widths.clear();
    widthCounts.clear();
    widths.reserve(items.size());
    for (const ListItem& item : items) {
        widths.push_back(measure(item.text));
        ++widthCounts[widths.back()];
    }
    widestText = widthCounts.empty() ? 0 : widthCounts.rbegin()->first;
}

void GuiListCtrl::ensureWidths() {
    // Only a program that changed `items` itself gets here with a mismatch.
    if (widths.size() != items.size()) remeasureAll();
}

int GuiListCtrl::addItem(int itemId, const std::string& text) { return insertItem(itemCount(), itemId, text); }

int GuiListCtrl::insertItem(int index, int itemId, const std::string& text) {
    // An index equal to the item count is allowed and appends.
    if (index < 0 || size_t(index) > items.size()) return -1;
    ensureWidths();
    const int width = measure(text);
    items.insert(items.begin() + index, ListItem{itemId, text});
    widths.insert(widths.begin() + index, width);
    countWidth(width, 1);
    barsDirty = true;
    invalidate();
    // An insert at or before the selected row moves the same item down one. With the selection at
    // 3, inserting at 2 or at 3 makes it 4 and emits.
    if (selected >= index) changeSelection(selected + 1);
    return index;
}

bool GuiListCtrl::removeItem(int index) {
    if (!itemAt(index)) return false;
    ensureWidths();
    // The width is uncounted before the item and its width entry are erased.
    countWidth(widths[size_t(index)], -1);
    items.erase(items.begin() + index);
    widths.erase(widths.begin() + index);
    // Offsets past the shorter content are pulled back now, not at the next draw.
    updateBars();
    invalidate();
    // The same item stays selected one row up; removing the selected row clears the selection.
    if (selected == index)
        changeSelection(-1);
    else if (selected > index)
        changeSelection(selected - 1);
    return true;
}

bool GuiListCtrl::setItemText(int index, const std::string& text) {
    if (!itemAt(index)) return false;
    ensureWidths();
    const int width = measure(text);
    // The old width is uncounted and the new one counted, so the widest text may shrink or grow.
    // The selection is untouched.
    countWidth(widths[size_t(index)], -1);
    countWidth(width, 1);
    widths[size_t(index)] = width;
    items[size_t(index)].text = text;
    updateBars();
    invalidate();
    return true;
}

void GuiListCtrl::clear() {
    items.clear();
    // shrink_to_fit gives the memory back. The selection is cleared last, so listeners see an
    // empty list.
    items.shrink_to_fit();
    widths.clear();
    widths.shrink_to_fit();
    widthCounts.clear();
    widestText = 0;
    scrollX = 0;
    scrollY = 0;
    barsDirty = true;
    updateBars();
    invalidate();
    changeSelection(-1);
}

const ListItem* GuiListCtrl::itemAt(int index) const {
    if (index < 0 || size_t(index) >= items.size()) return nullptr;
    return &items[size_t(index)];
}

const ListItem* GuiListCtrl::selectedItem() const { return itemAt(selected); }

int GuiListCtrl::selectedId() const {
    const ListItem* item = selectedItem();
    return item ? item->id : -1;
}

void GuiListCtrl::setSelection(int index) {
    if (!itemAt(index)) {
        clearSelection();
        return;
    }
    const int before = selected;
    selected = index;
    // Scrolls even when the index is unchanged, but emits only when it differs.
    scrollIntoView();
    if (selected != before) selectionChanged.emit(selected);
}

void GuiListCtrl::clearSelection() {
    // Repaints even when nothing was selected.
    invalidate();
    changeSelection(-1);
}

void GuiListCtrl::changeSelection(int index) {
    if (index == selected) return;
    selected = index;
    invalidate();
    selectionChanged.emit(selected);
}

void GuiListCtrl::scrollToTop() {
    scrollY = 0;
    updateBars();
    invalidate();
}

void GuiListCtrl::updateFont() {
    // The font may be another one at the same address; calibrate it afresh.
    if (font) TextWidthCache::shared().forgetFont(font);
    rowHeight = computeRowHeight();
    remeasureAll();
    barsDirty = true;
    invalidate();
}

// ---------------------------------------------------------------------------
// Geometry

int GuiListCtrl::computeRowHeight() const {
    if (!font) return 20;
    // Line skip plus 4 px. A font reporting 0 or less falls back to its height plus 4, then to 24.
    // With no font the row height is 20.
    int rh = TTF_FontLineSkip(font) + 4;
    if (rh < 1) rh = TTF_FontHeight(font) + 4;
    if (rh < 1) rh = 24;
    return rh;
}

int GuiListCtrl::contentHeight() const {
    // Computed in 64 bits and clamped, so a huge list cannot overflow int: 100 items of 24 px give
    // 2400.
    return Geometry::clampToInt(int64_t(items.size()) * std::max(1, rowHeight));
}

void GuiListCtrl::updateBars() {
    rowHeight = computeRowHeight();
    scroll.fit(rect(), widestText, contentHeight());
    // Records the rectangle the bars were fitted to, so ensureBars can tell when the widget moved
    // or resized.
    placedAt = rect();
    barsDirty = false;
}

void GuiListCtrl::ensureBars() {
    if (barsDirty || !Geometry::sameRect(placedAt, rect())) updateBars();
}

void GuiListCtrl::scrollIntoView() {
    ensureBars();
    const int viewH = viewHeight();
    if (viewH <= 0 || !itemAt(selected)) return;
    // The row's top in content pixels: selection 10 with 24-px rows starts at 240.
    scroll.revealY(int64_t(selected) * rowHeight, rowHeight, viewH);
    updateBars();
    invalidate();
}

bool GuiListCtrl::getItemValue(const std::string& item, std::string& out) {
    // Anything that does not resolve to an existing item makes itemAt return null, and the call
    // returns false.
    const ListItem* found = itemAt(ItemIndex::parse(item, itemCount()));
    if (!found) return false;
    out = found->text;
    return true;
}

bool GuiListCtrl::itemRect(const std::string& item, SDL_Rect& out) {
    std::string key;
    // The text must carry this list's name before the index part is parsed.
    const int index = ItemIndex::keyOf(item, name, key) ? ItemIndex::parse(key, itemCount()) : -1;
    if (index < 0) return false;
    ensureBars();
    // The view rectangle excludes the bars.
    out = scroll.rowInView(SDL_Rect{x, y, viewWidth(), viewHeight()}, int64_t(index) * std::max(1, rowHeight),
                           rowHeight);
    return true;
}

bool GuiListCtrl::itemAt(int px, int py, std::string& item) {
    ensureBars();
    // A list with no name cannot produce item names, so it reports nothing.
    if (name.empty() || px < x || px >= x + viewWidth() || py < y || py >= y + viewHeight()) return false;
    // The window point becomes a content row. With y = 100, scrollY = 30 and 20-px rows, a press
    // at 145 gives (45 + 30) / 20 = 3.
    const int64_t index = (int64_t(py) - y + scrollY) / std::max(1, rowHeight);
    if (index < 0 || index >= int64_t(items.size())) return false;
    item = name + "." + std::to_string(index);
    return true;
}

int GuiListCtrl::rowAt(int px, int py) {
    ensureBars();
    if (px < x || px >= x + viewWidth() || py < y || py >= y + viewHeight()) return -1;
    const int64_t row = (int64_t(py) - y + scrollY) / std::max(1, rowHeight);
    return row >= 0 && row < int64_t(items.size()) ? int(row) : -1;
}

// ---------------------------------------------------------------------------
// Drawing

void GuiListCtrl::draw(SDL_Renderer* r) {
    if (!r) return;
    const SDL_Rect all = rect();
    Palette::setDrawColour(r, background);
    Painter::fillRect(r, &all);
    // Rows are drawn over the filled background, and the bars are drawn last, on top.
    ensureBars();

    drawRows(r);

    scroll.draw(r);
}

void GuiListCtrl::drawRows(SDL_Renderer* r) {
    const int viewW = viewWidth(), viewH = viewHeight();
    if (!font || items.empty() || viewW <= 0 || viewH <= 0 || rowHeight < 1) return;

    // Keep a clip the caller set (a scrolled container) and narrow it.
    ClipScope clip(r);
    if (!clip.narrow(SDL_Rect{x, y, viewW, viewH})) return;

    // Only the visible rows are visited. With scrollY = 50, 20-px rows and viewH = 100, the rows
    // run from 2 to min(count − 1, 7), and the first row's top is y − 10.
    const int64_t first = scrollY / rowHeight;
    const int64_t last = std::min<int64_t>(int64_t(items.size()) - 1, (int64_t(scrollY) + viewH) / rowHeight);
    const int firstTop = y - scrollY % rowHeight;
    for (int64_t row = first; row <= last; ++row) {
        const int top = firstTop + int(row - first) * rowHeight;
        const bool isSelected = row == selected;
        // An opaque background is there already; only the selection band
        // is filled (a translucent one is laid over it again, as always).
        if (isSelected || background.a != 255) {
            const SDL_Rect band{x, top, viewW, rowHeight};
            Palette::setDrawColour(r, isSelected ? selectionColour : background);
            Painter::fillRect(r, &band);
        }

        const std::string& text = items[size_t(row)].text;
        if (text.empty()) continue;
        const AtlasText line = TextAtlas::get(r, font, text, isSelected ? selectedTextColour : textColour);
        // Text sits 4 px in from the left edge, moves left with scrollX, and is centred in the
        // row.
        line.draw(r, x + 4 - scrollX, top + (rowHeight - line.source.h) / 2);
    }
}

// ---------------------------------------------------------------------------
// Input

ScrollView::Extent GuiListCtrl::fittedExtent() {
    ensureBars();
    return {widestText, contentHeight(), viewWidth(), viewHeight()};
}

void GuiListCtrl::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    // Any button press gives the list focus, even one the bars take.
    if (e.type == SDL_MOUSEBUTTONDOWN) hasFocus = true;
    // The ScrollView takes bar drags and wheel steps, and the two lambdas give it current sizes
    // and a refresh. Only presses it leaves fall through to row selection.
    if (scroll.rowsMouse(e, rowHeight, WheelColumn, [this] { return fittedExtent(); },
                         [this] { updateBars(); invalidate(); }))
        return;
    if (e.type != SDL_MOUSEBUTTONDOWN) return;
    const int row = rowAt(e.button.x, e.button.y);
    // A press below the last row, or on the bars, selects nothing.
    if (row < 0) return;
    setSelection(row);
}
