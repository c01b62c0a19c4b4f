/*
 * Builds the demo main window's widgets into its root window at fixed pixel positions, giving each
 * its tooltip and name through described. The constructor reads the root from mainWindow, so the
 * main window must exist before a DemoShowcase is made. The build methods add children to that
 * root and store the widgets the Demo works with later (counter label, gauges, search field,
 * result list, image panel, status bar, button groups) in the Demo's own fields. buildColumn1
 * calls buildSizerPanel and buildColumn2 calls buildScrolledPanel; each of those panels lays out
 * its buttons with a box sizer. picturePath resolves the demo picture through the engine's
 * data-file search.
 */
#include "demo/DemoShowcase.h"

#include "containers/GuiPanel.h"
#include "containers/GuiScrolledPanel.h"
#include "controls/GuiButton.h"
#include "controls/GuiButtonGroup.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiGauge.h"
#include "controls/GuiImageButton.h"
#include "controls/GuiImagePanel.h"
#include "controls/GuiLabel.h"
#include "controls/GuiRadioButton.h"
#include "controls/GuiSlider.h"
#include "controls/GuiSpinBox.h"
#include "controls/GuiStatusBar.h"
#include "core/AppWindow.h"
#include "core/GuiBoxSizer.h"
#include "core/GuiWindow.h"
#include "demo/Demo.h"
#include "demo/DemoIds.h"
#include "lists/GuiComboBox.h"
#include "lists/GuiListCtrl.h"
#include "text/GuiSearchCtrl.h"

#include <string>
#include <vector>

// Sections: column 1 (buttons to labels, with the sizer panel); column 2
// (list, search, image panel, scrolled panel); the status bar; the helpers
// every showcase part builds with.

using C = DemoColours;

// The root is read once, here; every later add goes to this window even if mainWindow->root
// changes afterwards.
DemoShowcase::DemoShowcase(Demo& demo) : demo(demo), root(mainWindow->root) {}

// addHeading bound to this showcase's root, so the column code passes only position, width and
// text.
GuiLabel* DemoShowcase::heading(int x, int y, int w, const std::string& text) {
    return addHeading(root, x, y, w, text);
}

// Buttons, check and radio boxes, the panel with its sizer, the combo box,
// sliders, spin box, gauges and labels.
void DemoShowcase::buildColumn1() {
    // The image buttons take the renderer both when they are built and when they load their
    // picture.
    SDL_Renderer* renderer = mainWindow->renderer;

    heading(10, 35, 280, "Buttons");
    root->add(described(new GuiButton(nullptr, 0, 10, 53, 100, 25, C::Grey, "Button 1", defaultFont, 0),
                        "Ein einfacher Button", "button1"));
    // Kept in a variable because it joins the toggle logging and the toggle group at the end of
    // this method.
    auto* button2 = described(new GuiButton(nullptr, 0, 10, 82, 100, 25, C::Grey, "Button 2", defaultFont,
                                            GuiButton::Toggle),
                              "Toggle-Button (bleibt gedrückt)", "button2");
    root->add(button2);
    root->add(described(new GuiImageButton(nullptr, 0, 130, 53, 50, 50, C::Grey, renderer, 0),
                        "Bild-Button (Default-Icon)", "image_button"));
    auto* imageToggle = described(new GuiImageButton(nullptr, 0, 190, 53, 50, 50, C::Grey, renderer, GuiButton::Toggle),
                                  "Bild-Toggle-Button", "image_toggle");
    // Without the picture the button shows a bare frame and works all the same.
    if (!imageToggle->loadFromFile(renderer, picturePath()))
        SDL_Log("Bild %s konnte nicht geladen werden", Demo::PicturePath);
    root->add(imageToggle);
    // The Repeat flag and DemoIds::Counter make this the one button here with its own command id;
    // the label beside it starts at "0" and is stored in the Demo rather than in this showcase.
    root->add(described(new GuiButton(nullptr, DemoIds::Counter, 10, 111, 100, 25, C::Grey, "Zähler ++", defaultFont,
                                      GuiButton::Repeat),
                        "Gedrückt halten zum Wiederholen", "counter"));
    demo.counterLabel = described(new GuiLabel(nullptr, -1, 120, 111, 60, 25, C::Grey, "0", defaultFont, 0),
                             "Klick-/Wiederholungszähler", "counter_value");
    root->add(demo.counterLabel);

    heading(10, 146, 280, "Checkboxen & Radiobuttons");
    // The check and radio boxes are held as pointers so that they can be logged and the radios
    // grouped once everything is built.
    auto* check1 = described(new GuiCheckBox(nullptr, 0, 10, 164, 128, 25, C::Grey, "Checkbox 1", defaultFont, 0),
                             "Unabhängige Option 1", "checkbox1");
    auto* check2 = described(new GuiCheckBox(nullptr, 0, 10, 193, 128, 25, C::Grey, "Checkbox 2", defaultFont, 0),
                             "Unabhängige Option 2", "checkbox2");
    auto* radio1 = described(new GuiRadioButton(nullptr, 0, 140, 164, 100, 25, C::Grey, "Radio 1", defaultFont, 0),
                             "Sich gegenseitig ausschließende Option 1", "radio1");
    auto* radio2 = described(new GuiRadioButton(nullptr, 0, 140, 193, 100, 25, C::Grey, "Radio 2", defaultFont, 0),
                             "Sich gegenseitig ausschließende Option 2", "radio2");
    // A braced list needs one element type, so each derived pointer is cast to GuiButton* before
    // the loop can add it.
    for (GuiButton* b : {static_cast<GuiButton*>(check1), static_cast<GuiButton*>(check2),
                         static_cast<GuiButton*>(radio1), static_cast<GuiButton*>(radio2)})
        root->add(b);
    // The sizer panel fills y 228 to 298, between the radio rows and the ComboBox heading at 308.
    buildSizerPanel();

    heading(10, 308, 280, "ComboBox");
    auto* combo =
        described(new GuiComboBox(nullptr, DemoIds::Combo, 10, 326, 280, 24, C::Field, C::Black, defaultFont, 150),
                  "Klicken zum Aufklappen", "combo");
    // Ids 0 to 999 and then 1000 for the last row: 1001 entries in all.
    for (int i = 0; i < 1000; ++i) combo->addItem(i, "Eintrag " + std::to_string(i));
    combo->addItem(1000, "Eintrag LAST");
    combo->setSelection(0, false);
    root->add(combo);

    heading(10, 360, 280, "Slider & SpinBox");
    root->add(described(
        new GuiSlider(nullptr, DemoIds::Slider, 10, 378, 180, 24, C::LightGrey, C::DarkGrey, C::Green, 0, 100, 25, 0),
        "Horizontaler Regler (0-100)", "slider"));
    // 150 pixels high from y 406, the vertical slider ends at 556, just above the gauge heading at
    // 566.
    root->add(described(
        new GuiSlider(nullptr, DemoIds::Slider, 10, 406, 24, 150, C::LightGrey, C::DarkGrey, C::Green, 0, 100, 25, 1),
        "Vertikaler Regler (0-100)", "slider_vertical"));
    // At x 50 the spin box sits right of the 24-pixel-wide vertical slider at x 10.
    root->add(described(new GuiSpinBox(nullptr, DemoIds::SpinBox, 50, 406, 60, 24, C::White, C::Black, C::Black,
                                       defaultFont, 0, 100, 42, 1),
                        "Wert per Pfeil oder Eingabe ändern", "spinbox"));

    heading(10, 566, 280, "Gauges & Labels");
    // Both gauges share DemoIds::Gauge and are stored in the Demo before they are added to the
    // root.
    demo.gaugeHorizontal = described(
        new GuiGauge(nullptr, DemoIds::Gauge, 10, 584, 280, 24, C::LightGrey, C::Green, C::Black, defaultFont, 0),
        "Horizontale Gauge", "gauge");
    demo.gaugeVertical = described(
        new GuiGauge(nullptr, DemoIds::Gauge, 10, 612, 40, 90, C::LightGrey, C::Green, C::Black, defaultFont, 1),
        "Vertikale Gauge", "gauge_vertical");
    root->add(demo.gaugeHorizontal);
    root->add(demo.gaugeVertical);
    root->add(
        described(new GuiLabel(nullptr, DemoIds::Label1, 70, 612, 120, 25, C::Green, "Testlabel1", defaultFont, 0),
                  "Ein einfaches Label", "label1"));
    root->add(
        described(new GuiLabel(nullptr, DemoIds::Label2, 70, 641, 120, 25, C::Green, "Testlabel2", defaultFont, 0),
                  "Noch ein Label", "label2"));

    // Only the six buttons that stay pressed or checked are logged; Button 1, the image button and
    // the counter are not.
    for (GuiButton* b : {button2, static_cast<GuiButton*>(imageToggle), static_cast<GuiButton*>(check1),
                         static_cast<GuiButton*>(check2), static_cast<GuiButton*>(radio1),
                         static_cast<GuiButton*>(radio2)})
        demo.eventLog.logToggles(b);
    // make_unique hands ownership to the Demo; assigning again destroys any group made by an
    // earlier call.
    demo.radioGroup = std::make_unique<GuiButtonGroup>();
    demo.radioGroup->add(radio1);
    demo.radioGroup->add(radio2);
    demo.toggleGroup = std::make_unique<GuiButtonGroup>();
    demo.toggleGroup->add(button2);
    demo.toggleGroup->add(imageToggle);
}

// Buttons A, B and C in a row; B takes the panel's spare width.
void DemoShowcase::buildSizerPanel() {
    auto* panel = described(new GuiPanel(nullptr, -1, 10, 228, 280, 70, C::PanelGrey, "Panel & Sizer", defaultFont),
                            "Ein Panel mit horizontalem Sizer", "panel");
    root->add(panel);
    struct Cell {
        const char* label;
        const char* tooltip;
        const char* name;
        int proportion;
    };
    // Proportion 0 keeps a button at its own width; only a non-zero proportion shares out spare
    // room.
    const Cell cells[] = {
        {"A", "Button A auf einem Panel", "panel_a", 0},
        {"B", "Button B (wächst mit dem Sizer)", "panel_b", 1},
        {"C", "Button C auf einem Panel", "panel_c", 0},
    };
    // Orientation 0 here and 1 in buildScrolledPanel, matching the row and the column they lay
    // out.
    auto* sizer = new GuiBoxSizer(0, 4);
    for (const Cell& c : cells) {
        // Each button becomes a child of the panel and also an item of the sizer, with a 4-pixel
        // border on all four sides.
        auto* button = described(new GuiButton(nullptr, 0, 0, 0, 60, 25, C::Grey, c.label, defaultFont, 0), c.tooltip,
                                 c.name);
        panel->add(button);
        sizer->add(button, c.proportion, SizerLeft | SizerRight | SizerTop | SizerBottom, 4);
    }
    // The sizer is handed over only after all three buttons are in it.
    panel->setSizer(sizer);
}

// The long list, the fruit search, the swinging picture and the scrolled
// panel.
void DemoShowcase::buildColumn2() {
    heading(310, 35, 280, "Liste (GuiListCtrl)");
    // 10000 numbered rows plus "Eintrag LAST" with id 10000, hence 10001 as the tooltip says.
    auto* list = described(new GuiListCtrl(nullptr, DemoIds::List, 310, 53, 280, 200, C::Field, defaultFont),
                           "10001 Einträge", "list");
    for (int i = 0; i < 10000; ++i) list->addItem(i, "Eintrag " + std::to_string(i));
    list->addItem(10000, "Eintrag LAST");
    root->add(list);

    heading(310, 263, 280, "Suche (GuiSearchCtrl)");
    // Unlike the other controls, the search field is built with uiFace rather than defaultFont.
    demo.search = described(new GuiSearchCtrl(nullptr, DemoIds::Search, 310, 281, 280, 24, C::Field, uiFace),
                            "Obstsorte suchen", "search");
    // The lambda captures the Demo itself, not this showcase, so the callback does not depend on
    // the showcase staying alive.
    demo.search->onSearch = [&demo = demo] { demo.searchChanged(); };
    root->add(demo.search);
    demo.searchResults =
        described(new GuiListCtrl(nullptr, DemoIds::SearchResults, 310, 309, 280, 130, C::White, defaultFont),
                  "Suchergebnisse", "search_results");
    const std::vector<std::string>& fruits = Demo::fruitNames();
    // Before any search, the result list holds every fruit name, each under its index as id.
    for (size_t i = 0; i < fruits.size(); ++i) demo.searchResults->addItem(static_cast<int>(i), fruits[i]);
    root->add(demo.searchResults);

    heading(310, 449, 280, "Bildanzeige (GuiImagePanel)");
    // Its x comes from Demo::ImageBaseX rather than a literal; the tooltip carries the picture's
    // file name.
    demo.imagePanel = described(new GuiImagePanel(nullptr, -1, Demo::ImageBaseX, 467, 150, 150, C::White),
                                "pebble_small.png", "image");
    // Without the picture the panel stays empty and still reports clicks.
    demo.imagePanel->loadFromFile(mainWindow->renderer, picturePath());
    root->add(demo.imagePanel);

    heading(310, 627, 280, "Scrollbares Panel (GuiScrolledPanel)");
    buildScrolledPanel();
}

// Ten row buttons in a column, taller together than the panel.
void DemoShowcase::buildScrolledPanel() {
    // Ten 25-pixel rows with 4-pixel borders above and below take 10 × 33 = 330 pixels, more than
    // twice the 150-pixel panel.
    auto* panel = described(new GuiScrolledPanel(nullptr, -1, 310, 645, 280, 150, C::White),
                            "Scrollbarer Bereich mit 10 Einträgen", "scrolled");
    root->add(panel);
    auto* sizer = new GuiBoxSizer(1, 4);
    for (int i = 0; i < 10; ++i) {
        const std::string digit = std::to_string(i);
        // The rows are not passed through described, so tooltip and name are set by hand, numbered
        // row0 to row9.
        auto* row = new GuiButton(nullptr, 0, 0, 0, 254, 25, C::Grey, "Eintrag " + digit, defaultFont, 0);
        row->tooltip = "Eintrag Nr. " + digit;
        row->name = "row" + digit;
        panel->add(row);
        sizer->add(row, 0, SizerLeft | SizerRight | SizerTop | SizerBottom, 4);
    }
    panel->setSizer(sizer);
}

// The status bar takes no position in its constructor; y 938 is set afterwards. Field 0 starts as
// "Bereit", field 1 shows the program's name.
void DemoShowcase::buildStatusBar() {
    demo.statusBar = new GuiStatusBar(nullptr, -1, C::Field, defaultFont);
    demo.statusBar->tooltip = "Statusleiste";
    demo.statusBar->name = "statusbar";
    demo.statusBar->y = 938;
    demo.statusBar->setWidths({-1, 200});
    demo.statusBar->setText("Bereit", 0);
    demo.statusBar->setText("tarvexkit Demo", 1);
    root->add(demo.statusBar);
}

// Static and given a window, so parts of the showcase that build into other windows can use it
// too.
GuiLabel* DemoShowcase::addHeading(GuiWindow* window, int x, int y, int w, const std::string& text) {
    auto* label = new GuiLabel(nullptr, -1, x, y, w, 18, C::Grey, text, defaultFont, GuiLabel::AlignLeft);
    window->add(label);
    return label;
}

std::string DemoShowcase::picturePath() {
    // Found like the font: below the working directory, beside the program
    // or installed; unfound, the name itself, which then loads nothing.
    const std::string found = GuiEngine::findDataFile(Demo::PicturePath);
    // An empty result from findDataFile means not found; the bare name is then tried relative to
    // the working directory.
    return found.empty() ? std::string(Demo::PicturePath) : found;
}
