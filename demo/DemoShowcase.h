#pragma once

#include "demo/DemoColours.h"

#include <string>

class Demo;
class GuiLabel;
class GuiWindow;

// Builds the showcase's first two columns (buttons, check and radio boxes,
// sizer panel, combo box, sliders, gauges; list, search, image panel,
// scrolled panel) and the status bar into the demo's main window, and holds
// what every part of the showcase builds with.
class DemoShowcase {
public:
    explicit DemoShowcase(Demo& demo);

    void buildColumn1();
    void buildColumn2();
    void buildStatusBar();

    // A section heading: grey, left-aligned, 18 pixels high.
    static GuiLabel* addHeading(GuiWindow* window, int x, int y, int w, const std::string& text);

    // Gives a showcase widget its tooltip and name.
    template <class Widget>
    static Widget* described(Widget* widget, const char* tooltip, const char* name) {
        widget->tooltip = tooltip;
        widget->name = name;
        return widget;
    }

    // Where the demo picture is, looked for like the font.
    static std::string picturePath();

private:
    GuiLabel* heading(int x, int y, int w, const std::string& text);
    void buildSizerPanel();
    void buildScrolledPanel();

    Demo& demo;
    GuiWindow* root;
};
