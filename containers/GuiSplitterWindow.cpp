/*
 * Splits the widget's area into two GuiPanel panes with a DividerSize divider between them: side
 * by side, or one above the other when stacked is non-zero. position is the first pane's length
 * along the split. layout clamps position, sizes both panes and invalidates, and setPosition,
 * setValue, divider drags and resize all end in layout. A left press on the divider starts a drag
 * that lasts until the next release; other presses, motion and releases go to the panes.
 */
#include "containers/GuiSplitterWindow.h"

#include "containers/GuiPanel.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/ValueText.h"
#include "core/ScrollBar.h"

#include <algorithm>
#include <climits>

GuiSplitterWindow::GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color colour,
                                     int stacked)
    : GuiContainer(parent, id, x, y, w, h, colour),
      first(new GuiPanel(this, -1, x, y, w, h, colour, "", nullptr)),
      second(new GuiPanel(this, -1, x, y, w, h, colour, "", nullptr)),
      stacked(stacked) {
    // The two panes are the only children, so the container's destructor deletes them.
    children = {first, second};
    layout();
}

// The panes go with the children.
GuiSplitterWindow::~GuiSplitterWindow() = default;

const char* GuiSplitterWindow::className() { return "GuiSplitterWindow"; }

void GuiSplitterWindow::setPosition(int p) {
    position = p;
    layout();
}

SDL_Rect GuiSplitterWindow::dividerRect() const {
    return stacked ? SDL_Rect{x, y + position, w, DividerSize} : SDL_Rect{x + position, y, DividerSize, h};
}

bool GuiSplitterWindow::dividerHit(int px, int py) const {
    const SDL_Rect d = dividerRect();
    return px >= d.x && px < d.x + d.w && py >= d.y && py < d.y + d.h;
}

GuiPanel* GuiSplitterWindow::paneAt(int px, int py) const {
    // Points on the divider count as the second pane here; childUnder excludes them first.
    const bool inSecond = stacked ? py >= y + position : px >= x + position;
    return inSecond ? second : first;
}

GuiObject* GuiSplitterWindow::childUnder(int px, int py) const {
    // A point on the divider reaches no pane.
    return dividerHit(px, py) ? nullptr : paneAt(px, py);
}

void GuiSplitterWindow::layout() {
    for (GuiPanel* pane : {first, second}) {
        pane->window = window;
        pane->parent = this;
    }
    if (!positioned) {
        positioned = true;
        // Only the first layout centres the divider: a length of 400 gives position 200; later
        // layouts keep the position they are given.
        position = length() / 2;
    }
    // Below MinFirst becomes MinFirst; otherwise the cap is length minus MinSecond, but never
    // below MinFirst, so MinFirst wins when both cannot fit.
    position = position < MinFirst ? MinFirst : std::min(position, std::max(MinFirst, length() - MinSecond));
    // The second pane is at least 1 pixel long, even when the divider reaches the end.
    const int rest = std::max(1, length() - position - DividerSize);
    // Setting a pane's geometry moves its children with it.
    if (stacked) {
        first->setGeometry(x, y, w, position);
        second->setGeometry(x, y + position + DividerSize, w, rest);
    } else {
        first->setGeometry(x, y, position, h);
        second->setGeometry(x + position + DividerSize, y, rest, h);
    }
    invalidate();
}

void GuiSplitterWindow::resize(SDL_Renderer*, int width, int height) {
    w = width;
    h = height;
    layout();
}

bool GuiSplitterWindow::getValue(std::string& out) {
    out = formatNumber(position);
    return true;
}

bool GuiSplitterWindow::setValue(const std::string& value) {
    double v = 0;
    if (!parseNumber(value, v)) return false;
    // The number is rounded by ScrollBar::roundHalfAway, then clamped by layout.
    setPosition(ScrollBar::roundHalfAway(v));
    return true;
}

void GuiSplitterWindow::handleEvent(GuiEvent& ev) {
    if (!ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) return;
        if (dividerHit(e.button.x, e.button.y)) {
            dragging = true;
            dragStartMouse = along(e.button.x, e.button.y);
            dragStartPosition = position;
            return;
        }
        // The pane hands the press and the focus on to its own children.
        routePress(ev, paneAt(e.button.x, e.button.y), false);
        return;
    case SDL_MOUSEBUTTONUP:
        // A release that ends a divider drag is not routed to the panes.
        if (dragging) {
            dragging = false;
            return;
        }
        routeRelease(ev);
        return;
    case SDL_MOUSEMOTION: {
        const int mx = e.motion.x, my = e.motion.y;
        if (dragging) {
            // The new position is the drag's starting position plus how far the pointer moved:
            // starting at 200, pressed at 300 and now at 340 gives 240. The sum is taken in long
            // long and clamped to int before layout clamps it again.
            setPosition(static_cast<int>(
                std::clamp<long long>(static_cast<long long>(along(mx, my)) - dragStartMouse + dragStartPosition,
                                      INT_MIN, INT_MAX)));
            return;
        }
        // While a capture is held, routeMotion gets no pane.
        routeMotion(ev, capture ? nullptr : paneAt(mx, my));
        return;
    }
    case SDL_WINDOWEVENT: routeWindowEvent(ev); return;
    default: return;
    }
}

void GuiSplitterWindow::draw(SDL_Renderer* r) {
    // The panes are drawn first so the divider lies over their edges.
    first->draw(r);
    second->draw(r);
    const SDL_Rect d = dividerRect();
    Palette::setDrawColour(r, Palette::Sash);
    Painter::fillRect(r, &d);
    Palette::setDrawColour(r, Palette::Border);
    SDL_RenderDrawRect(r, &d);
}
