/*
 * Shared machinery of every sizer. It keeps the item list, rejects nested sizers that would form a
 * cycle, and forgets a widget at any depth. It also provides the two steps that concrete
 * getMinSize and setDimension build on: itemMinSize gives an item's minimum with its flagged
 * borders added, and placeItem takes those borders back off a slot before placing the item.
 * placeItem hands a nested sizer its slot, or writes a widget's geometry and lets it lay out its
 * own content. Nested sizers are owned and deleted with their holder; widgets are not.
 */
#include "core/GuiSizer.h"

#include "core/GuiObject.h"

#include <algorithm>

GuiSizer::~GuiSizer() {
    // Only nested sizers are deleted. Widget pointers are left to the containers that own them.
    for (SizerItem& item : items) delete item.sizer;
}

void GuiSizer::add(GuiObject* widget, int proportion, int flags, int border) {
    if (!widget) return;
    // A proportion of -3 or a border of -2 is stored as 0.
    items.push_back(SizerItem{widget, nullptr, std::max(0, proportion), std::max(0, border), flags});
}

void GuiSizer::addSizer(GuiSizer* sizer, int proportion, int flags, int border) {
    // holds(sizer) is true when the sizer is this one or already sits below it. sizer->holds(this)
    // is true when this sizer sits below it, which would make a cycle.
    if (!sizer || holds(sizer) || sizer->holds(this)) return;
    items.push_back(SizerItem{nullptr, sizer, std::max(0, proportion), std::max(0, border), flags});
}

bool GuiSizer::removeWidget(GuiObject* widget) {
    if (!widget) return false;
    bool found = false;
    // Nested sizers are searched first, at any depth. Then every direct entry of the widget is
    // erased, not just the first one.
    for (SizerItem& item : items)
        if (item.sizer && item.sizer->removeWidget(widget)) found = true;
    const size_t before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [widget](const SizerItem& item) { return item.widget == widget; }),
                items.end());
    return found || items.size() != before;
}

// A recursive walk down the nested sizers. Widget items are not visited.
bool GuiSizer::holds(const GuiSizer* other) const {
    if (other == this) return true;
    for (const SizerItem& item : items)
        if (item.sizer && item.sizer->holds(other)) return true;
    return false;
}

void GuiSizer::itemMinSize(const SizerItem& item, int& w, int& h) {
    w = 0;
    h = 0;
    if (item.sizer) {
        item.sizer->getMinSize(w, h);
    } else if (item.widget) {
        w = item.widget->minWidth();
        h = item.widget->minHeight();
    }
    // A border counts once for each side whose flag is set. For example, a 100x20 minimum with
    // border 5 and flags Left|Right|Top gives 110x25.
    if (item.flags & SizerLeft) w += item.border;
    if (item.flags & SizerRight) w += item.border;
    if (item.flags & SizerTop) h += item.border;
    if (item.flags & SizerBottom) h += item.border;
}

void GuiSizer::placeItem(const SizerItem& item, int x, int y, int w, int h, bool fillW, bool fillH) {
    if (item.flags & SizerLeft) {
        x += item.border;
        w -= item.border;
    }
    if (item.flags & SizerRight) w -= item.border;
    if (item.flags & SizerTop) {
        y += item.border;
        h -= item.border;
    }
    if (item.flags & SizerBottom) h -= item.border;
    // When the border is wider than the slot, the slot is clamped to zero size rather than going
    // negative.
    w = std::max(w, 0);
    h = std::max(h, 0);

    if (item.sizer) {
        item.sizer->setDimension(x, y, w, h);
        return;
    }
    GuiObject* widget = item.widget;
    if (!widget) return;
    // Centring a kept width: a 120-wide slot and an 80-wide widget move x by 20. A widget wider
    // than the slot gets a negative offset and overflows on both sides.
    if (!fillW) {
        x += (w - widget->w) / 2;
        w = widget->w;
    }
    if (!fillH) {
        y += (h - widget->h) / 2;
        h = widget->h;
    }
    // Only x, y, w and h are written. layout() then lets a container place its own children inside
    // the new rectangle.
    widget->x = x;
    widget->y = y;
    widget->w = w;
    widget->h = h;
    widget->layout();
}
