#pragma once

#include "core/GuiEvent.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

class GuiWindow;

// Base of every widget, container and window root. Geometry is in window
// coordinates; the virtual operations are the whole contract between a widget
// and the window, the application and the automation driver.
class GuiObject {
public:
    GuiObject(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color bgColor);

    int x, y;
    int relX, relY;
    int w, h;
    GuiObject* parent;
    GuiWindow* window = nullptr;
    int id;
    SDL_Color bgColor;
    bool hasFocus = false;
    std::string tooltip;
    std::string name;
    SDL_Texture* texture = nullptr;  // owned; retired through TextureGraveyard
    bool dirty = true;
    bool seenByWindow = false;  // its window has drawn a frame with it in place
    // The least size a sizer gives the widget, in each direction where one
    // was set (-1: none). Where none was set the current size is the
    // minimum, so a sizer grows the widget but never shrinks it; where one
    // was set a sizer shrinks the widget back down to it when space gets
    // short, as when a window is made larger and then smaller again.
    int minW = -1, minH = -1;

    virtual GuiObject* tooltipOwner();
    virtual GuiObject* findByName(const std::string& name);
    virtual bool itemRect(const std::string& item, SDL_Rect& out);
    // The name of the item at the point (window coordinates) that itemRect
    // and findItem know again; false where the widget has no named item.
    virtual bool itemAt(int px, int py, std::string& item);
    virtual bool findItem(const std::string& item, GuiObject*& owner, SDL_Rect& out);
    virtual bool getValue(std::string& out);
    virtual bool setValue(const std::string& value);
    virtual bool getItemValue(const std::string& item, std::string& out);
    virtual bool setItemValue(const std::string& item, const std::string& value);
    virtual GuiObject* hitTest(int px, int py);
    virtual bool isScrollable();
    virtual GuiObject* wheelTarget(int px, int py);
    virtual bool isCacheable();
    // True when every change of what the widget shows goes through
    // `invalidate` or a change of its rectangle, so the window draws it only
    // where something changed. A widget that says false is drawn again
    // every frame (its picture, when cached, copied again).
    virtual bool reportsChanges();
    // True when draw paints every pixel of the widget's rectangle opaquely,
    // so nothing drawn before it shows through there: the window then skips
    // what lies wholly beneath it. False by default.
    virtual bool isOpaque();
    // True for widgets that take the keyboard (fields, buttons, lists, ...):
    // Tab reaches them in a window that moves focus with Tab.
    virtual bool acceptsFocus();
    // Once per frame, after the program's frame hook and before the window
    // looks for what changed: the last moment to report damage for the
    // frame (a widget that finds its changes by looking, as a picture a
    // program draws on). Does nothing by default.
    virtual void prepareDraw();
    virtual const char* className();
    virtual void tick(uint32_t nowMs);
    virtual void draw(SDL_Renderer* r);
    virtual void resize(SDL_Renderer* r, int width, int height);
    virtual void handleEvent(GuiEvent& ev) = 0;
    virtual void mouseEnter(int localX, int localY);
    virtual void mouseLeave();
    virtual void focusLost();
    virtual void layout();
    virtual ~GuiObject();

    GuiObject(const GuiObject&) = delete;
    GuiObject& operator=(const GuiObject&) = delete;

    // Marks the cached rendering stale, and that of every ancestor below
    // the window (so the window's cached child that holds this widget is
    // drawn again), marks the widget's rectangle, cut to its ancestors, as
    // damage of its window, and asks for a redraw. The one way a widget
    // says that what it shows changed. O(depth).
    void invalidate();
    // The same for a part of the widget (window coordinates): only that
    // part is drawn again.
    void invalidateArea(const SDL_Rect& area);
    // Deletes this object after the current event of its window.
    void destroyLater();
    // True when the point (window coordinates) lies in the half-open rectangle.
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    SDL_Rect rect() const { return SDL_Rect{x, y, w, h}; }
    // The part of the rectangle inside every ancestor's (what can show).
    SDL_Rect visibleRect() const;
    // Renderer of the window this object lives in, or null.
    SDL_Renderer* renderer() const;
    // Display name for logs: the object name, or the class name without one.
    std::string displayName();
    // Sets minW and minH; a negative value leaves that direction without a
    // minimum of its own (the current size counts).
    void setMinSize(int minWidth, int minHeight);
    // The minimum a sizer works with: minW (minH) where set, else w (h).
    int minWidth() const { return minW >= 0 ? minW : w; }
    int minHeight() const { return minH >= 0 ? minH : h; }
};
