#pragma once

#include "core/GuiObject.h"
#include "core/Palette.h"
#include "core/Signal.h"
#include "core/ScrollView.h"
#include "lists/ListItem.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

// A scrollable column of text items of equal height, one of which may be
// selected with the mouse or by the program. The list posts no command;
// owners read the selection when they need it or listen to selectionChanged.
//
// Costs: adding, inserting or changing an item measures only that item, and
// removing one measures nothing. The width of every item is kept, and the
// widths are counted by value, so the widest text is at hand after any edit:
// O(log w) for w different widths (at most the widest width in pixels).
// Inserting and removing away from the end also move the items after it
// (one move each, as in a vector; nothing is measured or drawn for them).
// setValue searches the texts; updateFont measures every item again. Bar
// updates, scrolling and drawing never walk the whole list. The widest width
// is exactly what measuring every item with TTF_SizeUTF8 and the current font
// gives (TextWidthCache finds most widths from cached glyph metrics); after
// changing the font, its size or style call updateFont.
//
// `items` and `selected` are open for reading; a program changes them through
// the operations below, which keep the widths, the bars and the selection
// right and report the selection.
class GuiListCtrl : public GuiObject {
public:
    static constexpr int BarThickness = 14;
    static constexpr int MinThumb = 16;
    static constexpr int WheelColumn = 40;  // pixels per horizontal wheel step

    GuiListCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background,
                TTF_Font* font);

    bool barsDirty = true;
    std::vector<ListItem> items;
    SDL_Color background;
    SDL_Color textColour = Palette::Black;
    SDL_Color selectionColour = Palette::Selection;
    SDL_Color selectedTextColour = Palette::SelectedText;
    TTF_Font* font;  // not owned
    int rowHeight = 20;
    ScrollView scroll{BarThickness, MinThumb};
    // The view's offsets (pixels) and bars under the names owners know.
    int& scrollX = scroll.scrollX;
    int& scrollY = scroll.scrollY;
    ScrollBar& vbar = scroll.vbar;
    ScrollBar& hbar = scroll.hbar;
    int selected = -1;  // index of the selected item, or -1
    // The selected index whenever it changes: by a press on another row, by
    // setSelection, clearSelection, setValue and clear, and when inserting or
    // removing items before the selected one moves it (the same item stays
    // selected). Removing the selected item clears the selection (-1). Not
    // emitted when the index stays the same.
    Signal<int> selectionChanged;

    bool getValue(std::string& out) override;
    bool setValue(const std::string& value) override;
    // "NAME.N" (N a decimal index) or "NAME.LAST" (the last item), NAME being
    // this list's name: the row's rectangle cut to the view, or the whole row
    // when it is scrolled out of view, so a script aiming at it hears where
    // it lies.
    bool itemRect(const std::string& item, SDL_Rect& out) override;
    bool itemAt(int px, int py, std::string& item) override;
    // "N" or "LAST" (as in itemRect, without the name): the item's text.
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

    // Appends an item and returns its index. Bars follow at the next draw.
    int addItem(int itemId, const std::string& text);
    // Inserts an item before the one at index (at the end for the item
    // count) and returns index; -1 and nothing inserted for an index outside
    // [0, itemCount()]. Bars follow at the next draw.
    int insertItem(int index, int itemId, const std::string& text);
    // Removes the item at index; false for an index outside the items.
    bool removeItem(int index);
    // Changes the text of the item at index; false for an index outside the
    // items.
    bool setItemText(int index, const std::string& text);
    // Removes every item and the selection.
    void clear();
    int itemCount() const { return int(items.size()); }
    const ListItem* itemAt(int index) const;
    const ListItem* selectedItem() const;
    int selectedId() const;
    // The selected index, or -1.
    int selection() const { return selected; }
    // Selects and scrolls into view; an invalid index clears the selection.
    void setSelection(int index);
    void clearSelection();
    // Item under a window point inside the view, or -1.
    int rowAt(int px, int py);
    void scrollToTop();
    // Row height from the font; measures every item again for the widest text.
    void updateFont();
    // Recomputes row height, bar visibility and geometry, and clamps offsets.
    void updateBars();

    // Width of the widest item text in pixels (0 without a font).
    int contentWidth() const { return widestText; }
    int contentHeight() const;
    int viewWidth() const { return scroll.viewWidth(w); }
    int viewHeight() const { return scroll.viewHeight(h); }

protected:
    // Runs updateBars when items were added or the widget moved or resized
    // since the bars were placed.
    void ensureBars();
    // The sizes the bars' mouse handling needs, with the bars up to date.
    ScrollView::Extent fittedExtent();
    void scrollIntoView();

private:
    int measure(const std::string& text) const;
    int computeRowHeight() const;
    void drawRows(SDL_Renderer* r);
    // Sets the selected index and reports it when it changed.
    void changeSelection(int index);
    // Adds delta to the count of items of that text width and keeps
    // widestText the widest counted.
    void countWidth(int width, int delta);
    // Measures every item again (the font changed, or `items` was changed
    // directly so the widths no longer match it).
    void remeasureAll();
    void ensureWidths();

    int widestText = 0;
    std::vector<int> widths;        // each item's text width, beside `items`
    std::map<int, int> widthCounts; // text width -> number of items that wide
    SDL_Rect placedAt{0, 0, -1, -1};  // widget rectangle the bars were placed for
};
