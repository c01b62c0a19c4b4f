#pragma once

#include "core/GuiApplication.h"
#include "demo/DemoEventLog.h"

#include <memory>
#include <string>
#include <vector>

class GuiButtonGroup;
class GuiCairoPanel;
class GuiGauge;
class GuiHtmlBox;
class GuiImagePanel;
class GuiLabel;
class GuiListCtrl;
class GuiPropertyGrid;
class GuiSearchCtrl;
class GuiTreeListCtrl;
class GuiMenuBar;
class GuiStatusBar;
class GuiTextCtrl;

// The demonstration application: one main window that shows the toolkit's
// widgets and logs every command they report. The showcase builders
// (DemoShowcase, DemoContainerColumns) fill the members below, DemoEventLog
// keeps the log, DemoMenus and DemoLaunchers make the menus and open the
// dialogs.
class Demo : public GuiApplication {
public:
    Demo();
    ~Demo() override;

    // Set by the showcase once it is built; the animation skips them until
    // then. The groups outlive nothing they hold: a group going first leaves
    // its buttons' listeners harmless.
    std::unique_ptr<GuiButtonGroup> radioGroup;
    std::unique_ptr<GuiButtonGroup> toggleGroup;
    GuiGauge* gaugeHorizontal = nullptr;
    GuiGauge* gaugeVertical = nullptr;
    // The gauges' next value: 0 to 100, one step per frame and window.
    double gaugeValue = 0;

    // Widgets the application refers to after building the window.
    GuiMenuBar* menuBar = nullptr;
    GuiLabel* counterLabel = nullptr;
    int clickCounter = 0;
    DemoEventLog eventLog;
    // The event log's field.
    GuiTextCtrl*& log = eventLog.view;
    GuiTextCtrl* textSingle = nullptr;
    GuiTextCtrl* textMulti = nullptr;
    GuiStatusBar* statusBar = nullptr;
    GuiSearchCtrl* search = nullptr;
    GuiListCtrl* searchResults = nullptr;
    // The image panel swings sideways around its base position.
    GuiImagePanel* imagePanel = nullptr;
    static constexpr int ImageBaseX = 375;
    static constexpr int ImageSwing = 65;
    GuiCairoPanel* cairoPanel = nullptr;
    GuiTreeListCtrl* tree = nullptr;
    GuiPropertyGrid* properties = nullptr;
    GuiHtmlBox* htmlView = nullptr;

    // The fruit names the search looks through, in the order they are listed.
    static const std::vector<std::string>& fruitNames();
    // Names holding the text, ASCII letters compared without case.
    static std::vector<std::string> fruitsMatching(const std::string& text);
    // The search text changed: status bar and result list follow it.
    void searchChanged();

    // The picture of the image buttons, the image panel and the HTML view,
    // looked for in the working directory.
    static constexpr const char* PicturePath = "pebble_small.png";

    // Builds the main window and everything in it; stores it as mainWindow.
    void buildMainWindow();

    // One line in the event log; the log keeps the newest lines only.
    void appendLog(const std::string& line);
    // Dialog launchers; false when the entry is not one of them.
    bool handleMenuCommand(AppWindow* w, int itemId);

    // The function keys and Alt+D of the main window; true when used.
    bool handleShortcut(const SDL_Keysym& key);

protected:
    void onCommand(AppWindow* w, GuiEvent& ev) override;
    bool onMenuCommand(AppWindow* w, GuiEvent& ev) override;
    bool onShortcut(AppWindow* w, const SDL_Keysym& key) override;
    // The showcase animation, once per window and frame.
    void onFrame(AppWindow* w, uint32_t nowMs) override;

private:
    void animateGauges();
    // The image panel's swing and the cairo panel's picture, for the time
    // since the main loop started.
    void animateShowcase(uint32_t nowMs);
    void drawCairoPicture(double s);
};
