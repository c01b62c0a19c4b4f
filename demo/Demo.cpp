#include "demo/Demo.h"

#include "controls/GuiButtonGroup.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "controls/GuiStatusBar.h"
#include "core/AppWindow.h"
#include "core/GuiWindow.h"
#include "demo/DemoColours.h"
#include "demo/DemoContainerColumns.h"
#include "demo/DemoIds.h"
#include "demo/DemoLaunchers.h"
#include "demo/DemoMenus.h"
#include "demo/DemoShowcase.h"
#include "lists/GuiListCtrl.h"
#include "menus/GuiMenuBar.h"
#include "text/GuiSearchCtrl.h"
#include "text/GuiTextCtrl.h"

#include <cairo.h>

#include <cctype>
#include <cmath>
#include <numbers>

// Sections: building the main window; the fruit search; commands and
// shortcuts; the animation.

// ---------------------------------------------------------------------------
// Building the main window

Demo::Demo() {
    // The demo writes what its widgets do on standard output.
    setTraceOutput(true);
}

// The groups go before the windows and their buttons; the buttons' group
// listeners then find the group gone and do nothing.
Demo::~Demo() = default;

void Demo::buildMainWindow() {
    mainWindow = createWindow("GuiEngine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1900, 960,
                              SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE, DemoColours::LightGrey);
    GuiWindow* root = mainWindow->root;
    menuBar = DemoMenus::addMenuBar(root, DemoMenus::mainMenus());
    eventLog.build(root);
    DemoShowcase showcase(*this);
    DemoContainerColumns containers(*this);
    showcase.buildColumn1();
    showcase.buildColumn2();
    containers.buildColumn3();
    containers.buildColumn4();
    showcase.buildStatusBar();
    if (textMulti) root->setFocus(textMulti);
}

void Demo::appendLog(const std::string& line) { eventLog.append(line); }

// ---------------------------------------------------------------------------
// The fruit search

const std::vector<std::string>& Demo::fruitNames() {
    static const std::vector<std::string> names = {
        "Apfel",    "Banane",   "Birne",     "Erdbeere",    "Himbeere",    "Kirsche",      "Kiwi",
        "Mango",    "Orange",   "Pfirsich",  "Zitrone",     "Ananas",      "Aprikose",     "Brombeere",
        "Heidelbeere", "Honigmelone", "Wassermelone", "Traube", "Feige", "Granatapfel",
    };
    return names;
}

namespace {

// Folds ASCII letters only; bytes of multi-byte characters stay as they are.
std::string foldAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<std::string> Demo::fruitsMatching(const std::string& text) {
    const std::string needle = foldAscii(text);
    std::vector<std::string> found;
    for (const std::string& name : fruitNames())
        if (foldAscii(name).find(needle) != std::string::npos) found.push_back(name);
    return found;
}

void Demo::searchChanged() {
    std::string text;
    if (search) search->getValue(text);
    if (statusBar) statusBar->setText("Suche: " + text, 0);
    if (!searchResults) return;
    searchResults->clear();
    int index = 0;
    for (const std::string& name : fruitsMatching(text)) searchResults->addItem(index++, name);
}

// ---------------------------------------------------------------------------
// Commands and shortcuts

bool Demo::handleMenuCommand(AppWindow*, int itemId) { return DemoLaunchers::openByMenuId(itemId); }

bool Demo::handleShortcut(const SDL_Keysym& key) {
    const bool alt = key.mod & KMOD_ALT;
    if (!alt && DemoLaunchers::openByKey(key.sym)) return true;
    if (key.sym == SDLK_d && alt && menuBar) return menuBar->openEntryByText("&Datei");
    return false;
}

void Demo::onCommand(AppWindow*, GuiEvent& ev) {
    if (!modal()) eventLog.logCommand(ev);
    if (ev.commandId == CmdModalClosed) eventLog.logDialogEnd(ev);
    if (ev.commandId == CmdButton && ev.value == DemoIds::Counter && counterLabel) {
        ++clickCounter;
        counterLabel->setValue(std::to_string(clickCounter));
    }
}

bool Demo::onMenuCommand(AppWindow* w, GuiEvent& ev) { return handleMenuCommand(w, ev.value); }

bool Demo::onShortcut(AppWindow* w, const SDL_Keysym& key) { return w == mainWindow && handleShortcut(key); }

// ---------------------------------------------------------------------------
// The animation

void Demo::onFrame(AppWindow* w, uint32_t nowMs) {
    animateGauges();
    // The image and cairo panels live in the main window.
    if (w == mainWindow) animateShowcase(nowMs);
}

// Both gauges show the value, which then counts on and starts again at 0
// after 100.
void Demo::animateGauges() {
    if (gaugeHorizontal) gaugeHorizontal->setValue(gaugeValue);
    if (gaugeVertical) gaugeVertical->setValue(gaugeValue);
    gaugeValue += 1;
    if (gaugeValue > 100) gaugeValue = 0;
}

void Demo::animateShowcase(uint32_t nowMs) {
    const double t = static_cast<uint32_t>(nowMs - loopStartTicks()) / 300.0;
    const double s = std::sin(t);
    if (imagePanel) imagePanel->x = ImageBaseX + static_cast<int>(std::lround(-s * ImageSwing));
    drawCairoPicture(s);
}

// White ground, a red square, the multi-line field's two status lines and a
// translucent blue disc on a line, swinging with s.
void Demo::drawCairoPicture(double s) {
    if (!cairoPanel || !cairoPanel->canDraw()) return;
    cairo_t* cr = cairoPanel->context();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 50, 50);
    cairo_fill(cr);

    if (textMulti) {
        const auto [first, second] = textMulti->debugLines();
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_select_font_face(cr, "Monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 15);
        cairo_move_to(cr, 0, 210);
        cairo_show_text(cr, first);
        cairo_move_to(cr, 0, 230);
        cairo_show_text(cr, second);
    }

    const double cx = 300 + 100 * s, cy = 200 - 30 * s * s;
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 40, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, 300, 30);
    cairo_stroke(cr);
    cairoPanel->markDirty();
}
