#pragma once

#include "core/GuiObject.h"
#include "core/Palette.h"
#include "core/ScrollView.h"
#include "core/Signal.h"

#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

class ClipScope;

// A multi-column tree in the style of a file explorer: a header row of
// column titles and below it a forest of rows, one text per column, with an
// expander box and indentation by depth in the first column. Driven by the
// mouse only. Selecting a row posts CmdTreeListSelected, expanding or
// collapsing one by the user posts CmdTreeListExpanded; both carry the tree's
// id as value and the row's id as extra. The value is the slash-separated
// path of the selected row.
//
// Rows are only appended (or all removed), so a row's index never changes.
// The shown rows are not kept as a flat list: every row knows how many rows
// its subtree shows, and each row's children (and the top-level rows) keep
// these counts in a Fenwick tree. Mapping a display position to a row and a
// row to its position, expanding, collapsing and appending therefore cost
// O(depth x log(siblings)), and drawing walks only the rows inside the view,
// whatever the number of rows or the size of the subtree being expanded.
class GuiTreeListCtrl : public GuiObject {
public:
    static constexpr int BarThickness = 14;
    static constexpr int MinThumb = 16;
    static constexpr int WheelColumn = 40;  // pixels per horizontal wheel step
    static constexpr int Indent = 16;       // per depth level, and the expander column
    static constexpr int ExpanderSize = 8;

    struct Column {
        std::string title;
        int width = 0;
    };

    struct Row {
        int id = -1;                     // the caller's id, carried in commands
        std::vector<std::string> cells;  // one per column; missing cells are empty
        int parent = -1;                 // -1 for a top-level row
        std::vector<int> children;       // in insertion order
        bool expanded = true;
        int depth = 0;
    };

    GuiTreeListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                    TTF_Font* font);
    ~GuiTreeListCtrl() override;

    SDL_Color background;
    SDL_Color textColour = Palette::Black;
    SDL_Color selectionColour = Palette::Selection;
    SDL_Color selectedTextColour = Palette::SelectedText;
    SDL_Color headerColour = Palette::HeaderFace;
    SDL_Color headerTextColour = Palette::Black;
    SDL_Color gridColour = Palette::GridLine;
    SDL_Color expanderColour = Palette::Expander;
    TTF_Font* font;  // not owned
    int rowHeight = 20;
    ScrollView scroll{BarThickness, MinThumb};
    // The view's offsets (pixels) and bars under the names owners know.
    int& scrollX = scroll.scrollX;
    int& scrollY = scroll.scrollY;
    ScrollBar& vbar = scroll.vbar;
    ScrollBar& hbar = scroll.hbar;
    int selected = -1;

    // A row was selected, or expanded or collapsed, by the user or a script:

    // the row's path (as getValue gives it), when the tree posts its command.

    Signal<const std::string&> selectionChanged;

    Signal<const std::string&, bool> expansionChanged;

    bool getValue(std::string& out) override;
    // Selects the row with that path, expanding its collapsed ancestors
    // outermost first; "" clears the selection. False for a path no row has.
    bool setValue(const std::string& value) override;
    // The shown rows by display position for scripts: "NAME.N" or
    // "NAME.LAST" is the row's rectangle cut to the body, or the whole row
    // when it is scrolled out of view; its value (item "N" or "LAST") is the
    // row's path, as getValue gives it. O(depth x log(siblings)).
    bool itemRect(const std::string& item, SDL_Rect& out) override;
    bool getItemValue(const std::string& item, std::string& out) override;
    bool isScrollable() override;
    bool reportsChanges() override { return true; }
    bool isOpaque() override { return background.a == 255; }
    bool acceptsFocus() override { return true; }
    bool isCacheable() override;
    const char* className() override;
    void draw(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void layout() override;

    int addColumn(const std::string& title, int width);
    void setColumnWidth(int index, int width);
    // Appends a row under the parent (a top-level row for an index outside
    // the rows) and returns its index.
    int addRow(int parentIndex, int rowId, const std::vector<std::string>& cells);
    // Removes every row; the columns stay.
    void clear();

    int columnCount() const { return int(columns.size()); }
    const Column* column(int index) const;
    int totalColumnWidth() const { return columnsWidth; }
    int rowCount() const { return int(rows.size()); }
    const Row* row(int index) const;
    const std::vector<int>& rootRows() const { return roots; }
    const Row* selectedRow() const { return row(selected); }
    int selectedId() const;
    bool isExpanded(int index) const;

    // Number of rows shown (those whose ancestors are all expanded).
    int visibleRowCount() const;
    // Row at a display position, or -1.
    int visibleRowAt(int position) const;
    // Display position of a row, or -1 when it is hidden or invalid.
    int visiblePosition(int index) const;

    // Selects and scrolls into view; with notify posts CmdTreeListSelected,
    // also for the row already selected. An invalid index clears the
    // selection without a command.
    void selectRow(int index, bool notify);
    // Nothing for an invalid index or an unchanged state; with notify posts
    // CmdTreeListExpanded.
    void setExpanded(int index, bool expanded, bool notify);
    // The first cells of the row's ancestors and the row, each with "/" and
    // "\" escaped by a backslash, joined with "/".
    std::string rowPath(int index) const;
    void scrollToTop();
    // Recomputes row height, bar visibility and geometry, and clamps offsets.
    void updateBars();

    int headerHeight() const { return columns.empty() ? 0 : rowHeight; }
    int viewWidth() const { return scroll.viewWidth(w); }
    int viewHeight() const;
    // Visible row under a window point inside the body, or -1.
    int rowAtPoint(int px, int py);
    // True when the point lies on the expander of that row.
    bool hitExpander(int index, int px) const;

private:
    // Bookkeeping beside the rows: where each sits among its siblings and
    // how many rows its subtree shows, with the Fenwick trees over those
    // counts (lists/GuiTreeListCtrl.cpp).
    struct Bookkeeping;

    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<int> roots;
    std::unique_ptr<Bookkeeping> book;
    int columnsWidth = 0;
    SDL_Rect placedAt{0, 0, -1, -1};  // widget rectangle the bars were placed for

    int computeRowHeight() const;
    void ensureBars();
    // The sizes the bars' mouse handling needs, with the bars up to date.
    ScrollView::Extent fittedExtent();
    int64_t contentHeight() const;
    void scrollIntoView(int index);
    // Adds delta to the row's `shown` and carries it up to the first
    // collapsed ancestor.
    void propagateShown(int index, int64_t delta);
    // The next shown row after a shown row in display order, or -1.
    int nextShown(int index) const;
    bool findPath(const std::string& path, int& found) const;
    void drawHeader(SDL_Renderer* r, ClipScope& clip);
    void drawBody(SDL_Renderer* r, ClipScope& clip);
    void drawExpander(SDL_Renderer* r, int bx, int by, bool expanded);
    // A press off the bars: the expander toggles, elsewhere the row is selected.
    void pressRow(int px, int py);
};
