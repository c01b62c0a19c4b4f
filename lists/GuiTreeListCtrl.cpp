/*
 * Holds a forest of rows, each carrying text cells for a set of columns, and draws only the rows
 * whose ancestors are all expanded, in depth-first order, below a column header and beside scroll
 * bars. Rows are appended under a parent and none is removed singly; clear drops them all.
 * Bookkeeping keeps for each row how many display lines its subtree covers, plus a FenwickTree
 * over each sibling list, so that propagateShown updates counts on add and expand while
 * visibleRowAt and visiblePosition convert between display position and row index by walking
 * levels rather than all rows. Rows are also addressed by slash paths built from first cells, used
 * by setValue, getValue and the signals.
 */
#include "lists/GuiTreeListCtrl.h"

#include "core/ClipScope.h"
#include "core/Geometry.h"
#include "core/GuiWindow.h"
#include "core/ItemIndex.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextAtlas.h"
#include "lists/FenwickTree.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// A row with no cells takes the empty string as its name in paths.
const std::string& firstCell(const GuiTreeListCtrl::Row& row) {
    static const std::string empty;
    return row.cells.empty() ? empty : row.cells.front();
}

// A backslash goes before each / and \, so a name holding them survives splitPath: "a/b" becomes
// "a\/b".
void appendEscaped(std::string& out, const std::string& name) {
    for (char c : name) {
        if (c == '/' || c == '\\') out += '\\';
        out += c;
    }
}

// Splits a path into names, undoing the escapes. A backslash must be
// followed by "/" or "\"; anything else (a trailing backslash among them)
// is no path any row can have.
bool splitPath(const std::string& path, std::vector<std::string>& names) {
    // Starts with one empty name, so an empty path yields a single empty name and "a/" yields "a"
    // and an empty name.
    names.assign(1, std::string());
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (c == '\\') {
            if (i + 1 >= path.size() || (path[i + 1] != '/' && path[i + 1] != '\\')) return false;
            // The escaped character is taken literally and the index moves past it.
            names.back() += path[++i];
        } else if (c == '/') {
            names.emplace_back();
        } else {
            names.back() += c;
        }
    }
    return true;
}

}  // namespace

// Kept beside rows and indexed the same way, so counts[i] describes rows[i]; addRow and clear keep
// the two vectors the same length.
struct GuiTreeListCtrl::Bookkeeping {
    struct Counts {
        // Position among the parent's children, or among roots for a top-level row; it is also the
        // row's slot in that level's FenwickTree.
        int childIndex = 0;
        int64_t shown = 1;         // itself plus, when expanded, childrenShown
        int64_t childrenShown = 0; // sum of the children's `shown`
        FenwickTree children;      // the children's `shown`, in order
    };
    std::vector<Counts> counts;  // one per row, by index
    // Its total is the number of display lines in the whole control.
    FenwickTree rootCounts;      // the top-level rows' `shown`, in order
};

GuiTreeListCtrl::GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                                 TTF_Font* font)
    : GuiObject(parent, id, x, y, w, h, background),
      background(background),
      font(font),
      book(std::make_unique<Bookkeeping>()) {
    // Set up front so the geometry holds before the first layout.
    rowHeight = computeRowHeight();
}

GuiTreeListCtrl::~GuiTreeListCtrl() = default;

bool GuiTreeListCtrl::isScrollable() { return true; }
bool GuiTreeListCtrl::isCacheable() { return true; }
const char* GuiTreeListCtrl::className() { return "GuiTreeListCtrl"; }
void GuiTreeListCtrl::layout() { updateBars(); }

// ---------------------------------------------------------------------------
// Columns and rows

int GuiTreeListCtrl::addColumn(const std::string& title, int width) {
    // Negative widths count as 0.
    width = std::max(0, width);
    columns.push_back(Column{title, width});
    // The total is kept as a running sum, clamped in 64 bits.
    columnsWidth = Geometry::clampToInt(int64_t(columnsWidth) + width);
    updateBars();
    invalidate();
    return int(columns.size() - 1);
}

void GuiTreeListCtrl::setColumnWidth(int index, int width) {
    if (index < 0 || index >= int(columns.size())) return;
    columns[size_t(index)].width = std::max(0, width);
    // Recomputed from every column rather than adjusted by the difference, so an earlier clamp
    // does not carry over.
    int64_t sum = 0;
    for (const Column& c : columns) sum += c.width;
    columnsWidth = Geometry::clampToInt(sum);
    updateBars();
    invalidate();
}

const GuiTreeListCtrl::Column* GuiTreeListCtrl::column(int index) const {
    if (index < 0 || index >= int(columns.size())) return nullptr;
    return &columns[size_t(index)];
}

const GuiTreeListCtrl::Row* GuiTreeListCtrl::row(int index) const {
    if (index < 0 || index >= int(rows.size())) return nullptr;
    return &rows[size_t(index)];
}

int GuiTreeListCtrl::selectedId() const {
    const Row* r = selectedRow();
    return r ? r->id : -1;
}

bool GuiTreeListCtrl::isExpanded(int index) const {
    const Row* r = row(index);
    return r && r->expanded;
}

int GuiTreeListCtrl::addRow(int parentIndex, int rowId, const std::vector<std::string>& cells) {
    // Refuses once the new index would no longer fit in an int.
    if (rows.size() >= size_t(INT_MAX)) return -1;
    const int index = int(rows.size());
    // Any parent index that names no row, -1 included, makes a top-level row.
    const bool topLevel = !row(parentIndex);
    Row r;
    r.id = rowId;
    r.cells = cells;
    r.parent = topLevel ? -1 : parentIndex;
    r.depth = topLevel ? 0 : rows[size_t(parentIndex)].depth + 1;
    Bookkeeping::Counts c;
    if (topLevel) {
        c.childIndex = int(roots.size());
        roots.push_back(index);
        // The slot is reserved with 0 and filled by propagateShown below, which adds the row's own
        // line to it.
        book->rootCounts.push(0);
    } else {
        Row& p = rows[size_t(parentIndex)];
        c.childIndex = int(p.children.size());
        p.children.push_back(index);
        book->counts[size_t(parentIndex)].children.push(0);
    }
    c.shown = 0;  // counted in by propagateShown below
    rows.push_back(std::move(r));
    book->counts.push_back(std::move(c));
    // Adds the row's single line to itself and to each ancestor, stopping at the first collapsed
    // one; under a collapsed parent the row is counted in childrenShown but not on screen.
    propagateShown(index, 1);
    updateBars();
    invalidate();
    return index;
}

void GuiTreeListCtrl::clear() {
    rows.clear();
    rows.shrink_to_fit();
    book->counts.clear();
    book->counts.shrink_to_fit();
    roots.clear();
    book->rootCounts.clear();
    selected = -1;
    // Both scroll offsets return to the top left, along with the bars.
    scrollX = 0;
    scrollY = 0;
    updateBars();
    invalidate();
}

// ---------------------------------------------------------------------------
// Shown rows

void GuiTreeListCtrl::propagateShown(int index, int64_t delta) {
    // Adds delta to the row's own count, then climbs: each step adds it to the row's slot in its
    // parent's tree and to childrenShown, and carries on upward only if that parent is expanded. A
    // leaf added under expanded A under collapsed B adds 1 to A.shown and B.childrenShown; B.shown
    // and the root tree stay as they were.
    book->counts[size_t(index)].shown += delta;
    for (int cur = index; delta != 0;) {
        const int p = rows[size_t(cur)].parent;
        const int at = book->counts[size_t(cur)].childIndex;
        if (p < 0) {
            // A top-level row's change lands in rootCounts, whose total is the number of display
            // lines.
            book->rootCounts.add(at, delta);
            return;
        }
        Bookkeeping::Counts& pc = book->counts[size_t(p)];
        pc.children.add(at, delta);
        pc.childrenShown += delta;
        if (!rows[size_t(p)].expanded) return;  // the parent shows none of it
        pc.shown += delta;
        cur = p;
    }
}

// Number of display lines, clamped to int.
int GuiTreeListCtrl::visibleRowCount() const { return Geometry::clampToInt(book->rootCounts.total()); }

int GuiTreeListCtrl::visibleRowAt(int position) const {
    // Positions outside 0..visibleRowCount()-1 give -1.
    if (position < 0 || int64_t(position) >= book->rootCounts.total()) return -1;
    int64_t pos = position;
    const FenwickTree* level = &book->rootCounts;
    const std::vector<int>* members = &roots;
    for (;;) {
        // find picks the sibling whose span holds pos, and prefix(i) is the lines taken by the
        // siblings before it. With roots A (shown 3, expanded over two leaves) and B: position 3
        // lands on B at offset 0, so B; position 2 lands on A at offset 2, one line goes to A
        // itself, and offset 1 in A's children is the second leaf.
        const int i = level->find(pos);
        pos -= level->prefix(i);
        const int r = (*members)[size_t(i)];
        if (pos == 0) return r;
        pos -= 1;  // the row itself comes before its children
        level = &book->counts[size_t(r)].children;
        members = &rows[size_t(r)].children;
        if (members->empty() || pos >= level->total()) return -1;  // cannot happen while counts agree
    }
}

int GuiTreeListCtrl::visiblePosition(int index) const {
    if (!row(index)) return -1;
    // Sums, from the row up to its root, the lines before it at each level: one for each ancestor
    // itself plus the spans of earlier siblings. A collapsed ancestor means the row is not shown,
    // giving -1.
    int64_t pos = 0;
    for (int cur = index;;) {
        const int p = rows[size_t(cur)].parent;
        const int at = book->counts[size_t(cur)].childIndex;
        if (p < 0) {
            pos += book->rootCounts.prefix(at);
            break;
        }
        if (!rows[size_t(p)].expanded) return -1;
        pos += 1 + book->counts[size_t(p)].children.prefix(at);
        cur = p;
    }
    return Geometry::clampToInt(pos);
}

// The row drawn after index: its first child when expanded, otherwise the next sibling of the
// nearest row up the chain that has one; -1 after the last row.
int GuiTreeListCtrl::nextShown(int index) const {
    const Row& r = rows[size_t(index)];
    if (r.expanded && !r.children.empty()) return r.children.front();
    for (int cur = index; cur >= 0;) {
        const int p = rows[size_t(cur)].parent;
        const std::vector<int>& siblings = p < 0 ? roots : rows[size_t(p)].children;
        const size_t next = size_t(book->counts[size_t(cur)].childIndex) + 1;
        if (next < siblings.size()) return siblings[next];
        cur = p;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Selection, expansion and paths

void GuiTreeListCtrl::selectRow(int index, bool notify) {
    const Row* r = row(index);
    // An invalid index clears the selection without a command or signal, even when notify is set.
    if (!r) {
        selected = -1;
        invalidate();
        return;
    }
    selected = index;
    scrollIntoView(index);
    invalidate();
    if (!notify) return;
    // The command carries the row's own id, not its index; the signal carries its path.
    if (window) window->postCommand(CmdTreeListSelected, id, r->id, this);
    if (!selectionChanged.empty()) selectionChanged.emit(rowPath(index));
}

void GuiTreeListCtrl::setExpanded(int index, bool expanded, bool notify) {
    // Setting the state a row already has returns early, with no count change and no notice.
    if (!row(index) || rows[size_t(index)].expanded == expanded) return;
    rows[size_t(index)].expanded = expanded;
    // Only the children's lines move: the row's own line stays shown either way.
    const int64_t children = book->counts[size_t(index)].childrenShown;
    propagateShown(index, expanded ? children : -children);
    updateBars();
    invalidate();
    if (!notify) return;
    if (window) window->postCommand(CmdTreeListExpanded, id, rows[size_t(index)].id, this);
    if (!expansionChanged.empty()) expansionChanged.emit(rowPath(index), expanded);
}

std::string GuiTreeListCtrl::rowPath(int index) const {
    if (!row(index)) return std::string();
    std::vector<int> chain;
    // Collects the row and its ancestors upward, then joins them root first.
    for (int cur = index; cur >= 0; cur = rows[size_t(cur)].parent) chain.push_back(cur);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        appendEscaped(path, firstCell(rows[size_t(*it)]));
    }
    return path;
}

bool GuiTreeListCtrl::findPath(const std::string& path, int& found) const {
    std::vector<std::string> names;
    if (!splitPath(path, names)) return false;
    // Several rows may carry the same path; the one added first wins. Only
    // the branches whose names match so far are followed.
    std::vector<int> candidates;
    for (int r : roots)
        if (firstCell(rows[size_t(r)]) == names[0]) candidates.push_back(r);
    // Each level keeps only the children whose first cell matches that level's name, and stops
    // early once none remain.
    for (size_t level = 1; level < names.size() && !candidates.empty(); ++level) {
        std::vector<int> next;
        for (int c : candidates)
            for (int child : rows[size_t(c)].children)
                if (firstCell(rows[size_t(child)]) == names[level]) next.push_back(child);
        candidates.swap(next);
    }
    if (candidates.empty()) return false;
    // The smallest index is the earliest added among the rows matching the whole path.
    found = *std::min_element(candidates.begin(), candidates.end());
    return true;
}

// Always succeeds; with no selection the value is empty.
bool GuiTreeListCtrl::getValue(std::string& out) {
    out = selected >= 0 ? rowPath(selected) : std::string();
    return true;
}

bool GuiTreeListCtrl::itemRect(const std::string& item, SDL_Rect& out) {
    std::string key;
    // The item must carry this control's name for a key to come out; the key is parsed as a
    // display line, counted against visibleRowCount.
    const int position = ItemIndex::keyOf(item, name, key) ? ItemIndex::parse(key, visibleRowCount()) : -1;
    if (position < 0) return false;
    ensureBars();
    const SDL_Rect body{x, y + headerHeight(), viewWidth(), viewHeight()};
    // The rectangle of that display line within the body below the header, placed for the current
    // scroll.
    out = scroll.rowInView(body, int64_t(position) * std::max(1, rowHeight), rowHeight);
    return true;
}

bool GuiTreeListCtrl::getItemValue(const std::string& item, std::string& out) {
    // Here the item itself is parsed as a display line; a line with no row behind it gives -1 and
    // false.
    const int index = visibleRowAt(ItemIndex::parse(item, visibleRowCount()));
    if (index < 0) return false;
    out = rowPath(index);
    return true;
}

bool GuiTreeListCtrl::setValue(const std::string& value) {
    // An empty value clears the selection without a command or signal.
    if (value.empty()) {
        selectRow(-1, false);
        return true;
    }
    int target = -1;
    if (!findPath(value, target)) return false;
    std::vector<int> ancestors;
    for (int cur = rows[size_t(target)].parent; cur >= 0; cur = rows[size_t(cur)].parent) ancestors.push_back(cur);
    // Ancestors are expanded root first, each posting its expansion, so the target is shown before
    // selectRow scrolls to it.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) setExpanded(*it, true, true);
    selectRow(target, true);
    return true;
}

// ---------------------------------------------------------------------------
// Geometry

int GuiTreeListCtrl::computeRowHeight() const {
    // No font gives 20 px rows; otherwise the font's line skip plus 4, falling back to its height
    // plus 4, then 24, when a value comes out below 1.
    if (!font) return 20;
    int rh = TTF_FontLineSkip(font) + 4;
    if (rh < 1) rh = TTF_FontHeight(font) + 4;
    if (rh < 1) rh = 24;
    return rh;
}

// Display lines times row height in 64 bits; a row height below 1 counts as 1.
int64_t GuiTreeListCtrl::contentHeight() const { return book->rootCounts.total() * std::max(1, rowHeight); }

int GuiTreeListCtrl::viewHeight() const {
    return scroll.viewHeight(h - headerHeight());
}

void GuiTreeListCtrl::updateBars() {
    // The row height is recomputed from the font before fitting, so a font change shows at the
    // next fit.
    rowHeight = computeRowHeight();
    const int header = headerHeight();
    scroll.fit(SDL_Rect{x, y + header, w, h - header}, columnsWidth, contentHeight());
    // Records the rectangle the bars were fitted for, which ensureBars compares against.
    placedAt = rect();
}

void GuiTreeListCtrl::ensureBars() {
    // Refits only when the control has moved or been resized since the last fit.
    if (!Geometry::sameRect(placedAt, rect())) updateBars();
}

void GuiTreeListCtrl::scrollToTop() {
    scrollY = 0;
    updateBars();
    invalidate();
}

void GuiTreeListCtrl::scrollIntoView(int index) {
    ensureBars();
    const int p = visiblePosition(index);
    if (p < 0) return;  // a hidden row does not scroll
    const int viewH = viewHeight();
    // With no room below the header there is nothing to scroll into.
    if (viewH < 1) return;
    // Display line p spans p*rowHeight to (p+1)*rowHeight in content pixels.
    scroll.revealY(int64_t(p) * rowHeight, rowHeight, viewH);
    updateBars();
    invalidate();
}

int GuiTreeListCtrl::rowAtPoint(int px, int py) {
    ensureBars();
    const int top = y + headerHeight();
    // Points outside the body below the header, header and bars included, hit no row.
    if (px < x || px >= x + viewWidth() || py < top || py >= top + viewHeight()) return -1;
    const int64_t pos = (int64_t(py) - top + scrollY) / std::max(1, rowHeight);
    return pos < book->rootCounts.total() ? visibleRowAt(int(pos)) : -1;
}

bool GuiTreeListCtrl::hitExpander(int index, int px) const {
    const Row* r = row(index);
    if (!r || r->children.empty() || columns.empty()) return false;
    // The box sits 4 px in from the scrolled left edge plus one Indent per depth level, as
    // drawBody places it in column 0; only x is tested, so any y on the row counts.
    const int64_t ex = int64_t(x) - scrollX + 4 + int64_t(r->depth) * Indent;
    return px >= ex && px <= ex + ExpanderSize - 1;
}

// ---------------------------------------------------------------------------
// Drawing

void GuiTreeListCtrl::draw(SDL_Renderer* r) {
    if (!r) return;
    const SDL_Rect all = rect();
    Palette::setDrawColour(r, background);
    Painter::fillRect(r, &all);
    // The bars are brought in line with the current rectangle before anything is placed.
    ensureBars();

    {
        // Header and body share one clip scope, each narrowing it in turn.
        ClipScope clip(r);
        drawHeader(r, clip);
        drawBody(r, clip);
    }

    // The bars are drawn after the scope ends, outside the header and body clip.
    scroll.draw(r);
}

void GuiTreeListCtrl::drawHeader(SDL_Renderer* r, ClipScope& clip) {
    if (columns.empty()) return;
    const int viewW = viewWidth();
    // The header band is one row tall and spans the view width, leaving the bar free.
    const SDL_Rect band{x, y, viewW, rowHeight};
    if (!clip.narrow(band)) return;
    Palette::setDrawColour(r, headerColour);
    Painter::fillRect(r, &band);
    // Columns scroll horizontally with the body: the first one starts scrollX pixels left of x.
    int64_t left = int64_t(x) - scrollX;
    for (const Column& c : columns) {
        const int colLeft = Geometry::clampToInt(left);
        // A title longer than its column stops at the column's edge.
        SDL_Rect cell{colLeft, y, c.width, rowHeight};
        SDL_Rect inBand;
        if (!c.title.empty() && font && SDL_IntersectRect(&cell, &band, &inBand) &&
            clip.narrow(inBand)) {
            const AtlasText title = TextAtlas::get(r, font, c.title, headerTextColour);
            title.draw(r, colLeft + 4, y + (rowHeight - title.source.h) / 2);
            // The band clip is restored after each title, so the divider line is not cut to the
            // title's cell.
            clip.narrow(band);
        }
        left += c.width;
        // Each column's divider sits on its last pixel column.
        const int edge = Geometry::clampToInt(left - 1);
        Palette::setDrawColour(r, gridColour);
        SDL_RenderDrawLine(r, edge, y, edge, y + rowHeight - 1);
    }
    Palette::setDrawColour(r, gridColour);
    SDL_RenderDrawLine(r, x, y + rowHeight - 1, x + viewW, y + rowHeight - 1);
}

// A square with a horizontal bar, plus a vertical bar when collapsed: a plus for collapsed, a
// minus for expanded.
void GuiTreeListCtrl::drawExpander(SDL_Renderer* r, int bx, int by, bool expanded) {
    Palette::setDrawColour(r, expanderColour);
    const SDL_Rect box{bx, by, ExpanderSize, ExpanderSize};
    SDL_RenderDrawRect(r, &box);
    SDL_RenderDrawLine(r, bx + 2, by + 4, bx + 6, by + 4);
    if (!expanded) SDL_RenderDrawLine(r, bx + 4, by + 2, bx + 4, by + 6);
}

void GuiTreeListCtrl::drawBody(SDL_Renderer* r, ClipScope& clip) {
    const int viewW = viewWidth(), viewH = viewHeight();
    const int header = headerHeight();
    const SDL_Rect body{x, y + header, viewW, viewH};
    // Nothing is drawn with a zero row height or when the body has no visible area.
    if (rowHeight < 1 || !clip.narrow(body)) return;

    const int64_t count = book->rootCounts.total();
    if (count > 0) {
        const int64_t first = scrollY / rowHeight;
        const int64_t last = std::min<int64_t>(count - 1, (int64_t(viewH) + scrollY) / rowHeight);
        const int firstTop = y + header - scrollY % rowHeight;
        // The shown rows follow each other in display order, so one lookup
        // finds the first and the rest are its successors.
        int index = first <= last ? visibleRowAt(int(first)) : -1;
        // Stops early if nextShown runs out before last.
        for (int64_t pos = first; pos <= last && index >= 0; ++pos, index = nextShown(index)) {
            const Row& row = rows[size_t(index)];
            const int top = firstTop + int(pos - first) * rowHeight;
            const bool isSelected = index == selected;
            Palette::setDrawColour(r, isSelected ? selectionColour : background);
            const SDL_Rect band{x, top, viewW, rowHeight};
            Painter::fillRect(r, &band);

            // With no columns, one column as wide as the view holds the first cell.
            const size_t columnCount = std::max<size_t>(1, columns.size());
            int64_t left = int64_t(x) - scrollX;
            for (size_t col = 0; col < columnCount; ++col) {
                const int width = columns.empty() ? viewW : columns[col].width;
                // The cell, cut to the body, so that a text never spills
                // into the next column.
                const SDL_Rect cell{Geometry::clampToInt(left), top, width, rowHeight};
                SDL_Rect visible;
                // left advances before the skip, so a clipped cell still moves the next column
                // along.
                left += width;
                if (!SDL_IntersectRect(&cell, &body, &visible) || !clip.narrow(visible)) continue;
                int64_t textX = cell.x + 4;
                if (col == 0) {
                    textX += int64_t(row.depth) * Indent;
                    if (!row.children.empty())
                        drawExpander(r, Geometry::clampToInt(textX), top + (rowHeight - ExpanderSize) / 2, row.expanded);
                    textX += Indent;  // leaves keep the expander's column free as well
                }
                // Cells missing from the row's list, or empty, draw no text.
                if (col < row.cells.size() && !row.cells[col].empty() && font) {
                    const AtlasText line =
                        TextAtlas::get(r, font, row.cells[col], isSelected ? selectedTextColour : textColour);
                    line.draw(r, Geometry::clampToInt(textX), top + (rowHeight - line.source.h) / 2);
                }
                // Back to the body clip for the next cell.
                clip.narrow(body);
            }
        }
    }

    // Column lines run the full body height, below the last row as well.
    clip.narrow(body);
    Palette::setDrawColour(r, gridColour);
    int64_t edge = int64_t(x) - scrollX;
    for (const Column& c : columns) {
        edge += c.width;
        const int ex = Geometry::clampToInt(edge - 1);
        SDL_RenderDrawLine(r, ex, y + header, ex, y + header + viewH - 1);
    }
}

// ---------------------------------------------------------------------------
// Input

ScrollView::Extent GuiTreeListCtrl::fittedExtent() {
    // Content width, content height, view width and view height, in that order, after refitting.
    ensureBars();
    return {columnsWidth, contentHeight(), viewWidth(), viewHeight()};
}

void GuiTreeListCtrl::handleEvent(GuiEvent& ev) {
    if (ev.kind != GuiEvent::Input || !ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    // Any press marks the control focused, even one the bars take.
    if (e.type == SDL_MOUSEBUTTONDOWN) hasFocus = true;
    // The scroll view handles each event first; when it takes one, no row is pressed.
    if (scroll.rowsMouse(e, rowHeight, WheelColumn, [this] { return fittedExtent(); },
                         [this] { updateBars(); invalidate(); }))
        return;
    if (e.type == SDL_MOUSEBUTTONDOWN) pressRow(e.button.x, e.button.y);
}

void GuiTreeListCtrl::pressRow(int px, int py) {
    const int index = rowAtPoint(px, py);
    if (index < 0) return;
    // A press on a parent's expander flips it and leaves the selection as it was; anywhere else on
    // a row selects it and notifies.
    if (hitExpander(index, px))
        setExpanded(index, !rows[size_t(index)].expanded, true);
    else
        selectRow(index, true);
}
