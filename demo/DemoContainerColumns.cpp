/*
 * Builds the third and fourth columns of the demo's main window and stores in Demo the widgets it
 * needs later. The constructor takes mainWindow's root, so the main window must exist first. Every
 * builder adds its widgets to that root or to panels inside it. Column three holds text fields, a
 * notebook, a splitter and the cairo panel; column four holds the tree, the property grid and the
 * HTML view, all at fixed pixel positions.
 */
#include "demo/DemoContainerColumns.h"

#include "containers/GuiNotebook.h"
#include "containers/GuiPanel.h"
#include "containers/GuiSplitterWindow.h"
#include "controls/GuiButton.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSlider.h"
#include "core/AppWindow.h"
#include "core/GuiBoxSizer.h"
#include "core/GuiGridSizer.h"
#include "core/GuiWindow.h"
#include "demo/Demo.h"
#include "demo/DemoIds.h"
#include "demo/DemoSamplePicture.h"
#include "demo/DemoShowcase.h"
#include "html/GuiHtmlBox.h"
#include "lists/GuiPropertyGrid.h"
#include "lists/GuiTreeListCtrl.h"
#include "text/GuiPGTextEditor.h"
#include "text/GuiTextCtrl.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Sections: the text column (text fields, notebook, splitter, cairo panel);
// the tree column (tree, property grid); the HTML view.

using C = DemoColours;

DemoContainerColumns::DemoContainerColumns(Demo& demo) : demo(demo), root(mainWindow->root) {}

// All headings share DemoShowcase's style and go straight onto the root.
GuiLabel* DemoContainerColumns::heading(int x, int y, int w, const std::string& text) {
    return DemoShowcase::addHeading(root, x, y, w, text);
}

void DemoContainerColumns::buildColumn3() {
    // Each heading sits 18 px above its widget, e.g. the heading at y 35 and the field at 53, or
    // the heading at 189 and the notebook at 207.
    heading(610, 35, 620, "Textfelder (GuiTextCtrl)");
    // Made with a null parent and then added to root; with no flags the field stays single-line,
    // unlike the MultiLine field below.
    demo.textSingle = new GuiTextCtrl(nullptr, -1, 610, 53, 620, 22, C::White, uiFace, 0);
    demo.textSingle->setText("Das ist ein Text mit einem\tTab");
    demo.textSingle->tooltip = "Einzeiliges Textfeld";
    demo.textSingle->name = "text";
    root->add(demo.textSingle);

    // textMulti is the field buildMainWindow focuses and whose debugLines the cairo picture
    // prints.
    demo.textMulti = new GuiTextCtrl(nullptr, -1, 610, 79, 620, 100, C::White, uiFace, GuiTextCtrl::MultiLine);
    demo.textMulti->setText(
        "Das ist ein langer Text mit einem Tab\tund einiges Newlines.\nIch hoffe dies funktioniert problemlos!");
    demo.textMulti->tooltip = "Mehrzeiliges Textfeld";
    demo.textMulti->name = "text_multiline";
    root->add(demo.textMulti);

    heading(610, 189, 620, "Notizbuch (GuiNotebook)");
    buildNotebook();
    heading(610, 367, 620, "Geteiltes Fenster (GuiSplitterWindow)");
    buildSplitter();

    // The event log lies between the splitter and the cairo panel.
    heading(610, 623, 620, "GuiCairoPanel (Custom Drawing)");
    // described is given a description and a name, as the fields above get by hand, and returns
    // the widget as its own type, so the member is set in one expression.
    demo.cairoPanel =
        DemoShowcase::described(new GuiCairoPanel(nullptr, -1, 610, 641, 620, 287, C::White, mainWindow->renderer),
                                "Live-Animation (Cairo)", "cairo");
    // The picture changes with every frame that draws it; nothing else
    // needs an upload.
    demo.cairoPanel->setUploadOnlyWhenDirty(true);
    root->add(demo.cairoPanel);
}

void DemoContainerColumns::buildNotebook() {
    // The notebook is added to root before its pages are filled; addPage takes a tab title and a
    // name and returns the page's panel.
    auto* book = new GuiNotebook(nullptr, -1, 610, 207, 620, 150, C::White, defaultFont);
    root->add(book);

    GuiPanel* general = book->addPage("Allgemein", "tab_general");
    auto* optionA =
        DemoShowcase::described(new GuiCheckBox(nullptr, 0, 10, 10, 160, 25, C::White, "Option A", defaultFont, 0),
                                "Schaltet Option A um", "option_a");
    auto* optionB =
        DemoShowcase::described(new GuiCheckBox(nullptr, 0, 10, 39, 160, 25, C::White, "Option B", defaultFont, 0),
                                "Schaltet Option B um", "option_b");
    general->add(optionA);
    general->add(optionB);
    demo.eventLog.logToggles(optionA);
    demo.eventLog.logToggles(optionB);

    GuiPanel* advanced = book->addPage("Erweitert", "tab_advanced");
    advanced->add(new GuiLabel(nullptr, -1, 10, 10, 200, 25, C::White, "Grenzwert:", defaultFont, 0));
    // The 0 and 100 passed here match the range the description names.
    advanced->add(DemoShowcase::described(
        new GuiSlider(nullptr, DemoIds::Threshold, 10, 39, 200, 24, C::LightGrey, C::DarkGrey, C::Green, 0, 100, 50, 0),
        "Grenzwert einstellen (0-100)", "threshold"));

    GuiPanel* info = book->addPage("Info", "tab_info");
    auto* infoLabel = new GuiLabel(nullptr, -1, 10, 10, 300, 25, C::White, "tarvexkit Demo - GuiNotebook-Beispiel",
                                   defaultFont, 0);
    infoLabel->tooltip = "Info-Seite des Notizbuchs";
    info->add(infoLabel);

    GuiPanel* input = book->addPage("Eingabe", "tab_input");
    input->add(new GuiLabel(nullptr, -1, 6, 8, 80, 22, C::White, "Passwort:", defaultFont, 0));
    auto* password =
        DemoShowcase::described(new GuiTextCtrl(nullptr, -1, 90, 8, 240, 22, C::Field, uiFace, GuiTextCtrl::Password),
                                "Zeigt Punkte, lässt sich nicht kopieren", "password");
    password->setText("wolkig");
    input->add(password);
    // The field fills the page below y 36 with height h - 36, floored at 1 so a page shorter than
    // 36 still gets a valid size; a page 120 high gives 84.
    auto* wrapped = new GuiTextCtrl(nullptr, -1, 6, 36, 608, std::max(1, input->h - 36), C::Field, uiFace,
                                    GuiTextCtrl::MultiLine | GuiTextCtrl::WordWrap);
    wrapped->setText(
        "Dieses Textfeld bricht lange Zeilen am Wortende um und braucht deshalb keinen waagrechten Rollbalken. "
        "Ein Wort, das breiter als das Feld ist, wird mitten im Wort getrennt: "
        "Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstaltsbeamtenausbildungsverordnungs"
        "änderungsgesetz. Tippen Sie hier weiter, um den Umbruch zu sehen.");
    wrapped->tooltip = "Mehrzeilig mit Wortumbruch";
    input->add(wrapped);

    // Six cells in a grid beside two stacked buttons; the grid takes three
    // quarters of the spare width.
    GuiPanel* sizerPage = book->addPage("Sizer", "tab_sizer");
    // Each cell goes onto the page as a child and into the grid for placement; the grid's cells
    // take proportion 0.
    auto* grid = new GuiGridSizer(2, 3, 4, 4);
    for (int i = 1; i <= 6; ++i) {
        const std::string digit = std::to_string(i);
        auto* cell = new GuiButton(nullptr, 0, 0, 0, 60, 25, C::Grey, "Zelle " + digit, defaultFont, 0);
        cell->name = "cell" + digit;
        sizerPage->add(cell);
        grid->add(cell, 0, SizerExpand, 0);
    }
    auto* stack = new GuiBoxSizer(1, 4);
    // Both stack buttons get proportion 1, so they share the stack's length evenly.
    for (auto [label, name] : {std::pair{"Oben", "stack_top"}, std::pair{"Unten", "stack_bottom"}}) {
        auto* button = new GuiButton(nullptr, 0, 0, 0, 60, 25, C::Grey, label, defaultFont, 0);
        button->name = name;
        sizerPage->add(button);
        stack->add(button, 1, SizerExpand, 0);
    }
    // Proportions 3 and 1 give the grid three quarters of the row's spare width: 400 spare px
    // become 300 and 100. Each child gets a border of 6 on all four sides and is stretched by
    // SizerExpand.
    auto* row = new GuiBoxSizer(0, 4);
    const int allSides = SizerLeft | SizerRight | SizerTop | SizerBottom;
    row->addSizer(grid, 3, allSides | SizerExpand, 6);
    row->addSizer(stack, 1, allSides | SizerExpand, 6);
    sizerPage->setSizer(row);

    GuiPanel* splitPage = book->addPage("Splitter", "tab_split");
    // Sized from splitPage's w and h as they stand right after addPage; nothing here resizes it
    // later.
    auto* stacked = new GuiSplitterWindow(nullptr, -1, 0, 0, splitPage->w, splitPage->h, C::PanelGrey, 1);
    stacked->name = "splitter_horizontal";
    splitPage->add(stacked);
    auto* top = new GuiButton(nullptr, 0, 10, 8, 100, 25, C::Grey, "Oben", defaultFont, 0);
    top->name = "split_top";
    // first and second are the splitter's two panes; each gets one button at the same local
    // position.
    stacked->first->add(top);
    auto* bottom = new GuiButton(nullptr, 0, 10, 8, 100, 25, C::Grey, "Unten", defaultFont, 0);
    bottom->name = "split_bottom";
    stacked->second->add(bottom);
}

void DemoContainerColumns::buildSplitter() {
    auto* splitter = new GuiSplitterWindow(nullptr, -1, 610, 385, 620, 100, C::PanelGrey, 0);
    splitter->name = "splitter";
    root->add(splitter);
    // Pane holds what differs between the two sides, so one loop builds both with the same layout.
    struct Pane {
        GuiPanel* panel;
        const char* label;
        const char* labelTip;
        const char* button;
        const char* buttonTip;
        const char* name;
    };
    const Pane panes[] = {
        {splitter->first, "Linke Seite", "Label in der linken Pane", "Links", "Button in der linken Pane", "left"},
        {splitter->second, "Rechte Seite", "Label in der rechten Pane", "Rechts", "Button in der rechten Pane",
         "right"},
    };
    // Each pane gets a label at (10,10) and a button at (10,39) below it; the label's tooltip is
    // set directly, the button's through described.
    for (const Pane& p : panes) {
        auto* label = new GuiLabel(nullptr, -1, 10, 10, 200, 25, C::PanelGrey, p.label, defaultFont, 0);
        label->tooltip = p.labelTip;
        p.panel->add(label);
        p.panel->add(DemoShowcase::described(
            new GuiButton(nullptr, 0, 10, 39, 100, 25, C::Grey, p.button, defaultFont, 0), p.buttonTip, p.name));
    }
}

// The explorer-like tree, the property grid and the HTML view.
void DemoContainerColumns::buildColumn4() {
    // Column four starts at x 1250, 20 px right of column three, which spans 610 to 1230.
    heading(1250, 35, 640, "TreeListCtrl (GuiTreeListCtrl)");
    buildTree();
    heading(1250, 323, 640, "PropertyGrid");
    buildPropertyGrid();
    heading(1250, 651, 640, "HTML-Anzeige (GuiHtmlBox)");
    buildHtmlSample();
}

void DemoContainerColumns::buildTree() {
    demo.tree =
        DemoShowcase::described(new GuiTreeListCtrl(nullptr, DemoIds::Tree, 1250, 53, 640, 260, C::Field, defaultFont),
                                "Explorer-artige Baumansicht", "tree");
    // Three columns of width 300, 150 and 120; every row below supplies one text per column in
    // this order.
    demo.tree->addColumn("Name", 300);
    demo.tree->addColumn("Typ", 150);
    demo.tree->addColumn("Größe", 120);
    struct Node {
        int id;
        int parentId;  // 0: a top-level node
        const char* name;
        const char* type;
        const char* size;
    };
    // Parents come before their children, so a parent's row is known when a
    // child is added.
    const Node nodes[] = {
        {1, 0, "Dokumente", "Ordner", ""},
        {2, 0, "Bilder", "Ordner", ""},
        {11, 1, "Bericht.docx", "Word-Dokument", "128 KB"},
        {12, 1, "Rechnung.pdf", "PDF-Dokument", "64 KB"},
        {13, 1, "Archiv", "Ordner", ""},
        {131, 13, "alt.docx", "Word-Dokument", "32 KB"},
        {21, 2, "urlaub.png", "PNG-Bild", "2,1 MB"},
        {22, 2, "profil.jpg", "JPEG-Bild", "512 KB"},
        {3, 0, "readme.txt", "Textdatei", "2 KB"},
    };
    // Holds the row addRow returned for each node id. A parentId with no entry, such as 0, leaves
    // parentRow at -1, which top-level nodes are passed. Example: node 131 finds the row of 13,
    // which was itself added under 1.
    std::vector<std::pair<int, int>> rowOfId;  // node id, row index
    for (const Node& n : nodes) {
        int parentRow = -1;
        for (const auto& [id, row] : rowOfId)
            if (id == n.parentId) parentRow = row;
        rowOfId.emplace_back(n.id, demo.tree->addRow(parentRow, n.id, {n.name, n.type, n.size}));
    }
    root->add(demo.tree);
}

void DemoContainerColumns::buildPropertyGrid() {
    demo.properties =
        DemoShowcase::described(new GuiPropertyGrid(nullptr, -1, 1250, 341, 640, 300, C::White, defaultFont, uiFace),
                                "Eigenschaften", "properties");
    GuiPGTextEditor::attachTo(*demo.properties);
    demo.properties->addCategory("Shape");
    demo.properties->addString("Name", "KSTATOR");
    demo.properties->addInteger("Width", 120);
    demo.properties->addBool("Show Position", true);
    demo.properties->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1);
    demo.properties->addString("Dummy", "");
    root->add(demo.properties);
}

// ---------------------------------------------------------------------------
// HTML view

namespace {

// The sample as one string: a picture loaded from the given path, then a PNG embedded as a base64
// data URI from DemoSamplePicture.
std::string htmlSampleDocument(const std::string& picturePath) {
    return "<h1>Überschrift 1</h1>\n<h2>Überschrift 2</h2>\n<h3>Überschrift 3</h3>\n"
           "<p>Etwas <b>fetter</b>, <i>kursiver</i>, <u>unterstrichener</u> und <font color=\"#cc0000\">roter</font>"
           " Text mit einem <a href=\"https://www.example.org/tarvexkit\">Link</a>.<br>"
           "Text mit der Maus markieren, Strg+C kopiert ihn.</p>\n"
           "<ul><li>Erster Punkt</li><li>Zweiter Punkt</li></ul>\n"
           "<ol><li>Schritt eins</li><li>Schritt zwei</li></ol>\n"
           "<table border=\"1\" cellpadding=\"6\"><tr><th>Spalte A</th><th>Spalte B</th></tr>"
           "<tr><td>1</td><td>2</td></tr></table>\n"
           "<p>Bild aus einer Datei:</p><img src=\"" +
           picturePath +
           "\">\n"
           "<p>Bild als Base64 im Text:</p><img src=\"data:image/png;base64," +
           std::string(DemoSamplePicture::base64()) + "\">\n";
}

}  // namespace

void DemoContainerColumns::buildHtmlSample() {
    demo.htmlView =
        DemoShowcase::described(new GuiHtmlBox(nullptr, -1, 1250, 669, 640, 259, C::White, mainWindow->renderer),
                                "HTML-Subset-Anzeige", "html");
    // demo is captured by reference, so the Demo must outlive the view; each click appends the
    // link target to the event log.
    demo.htmlView->onLinkClicked = [&demo = demo](const std::string& href) { demo.appendLog("Link: " + href); };
    root->add(demo.htmlView);
    // The document is set last, once the view is in the root and its handler is in place.
    demo.htmlView->setHtml(htmlSampleDocument(DemoShowcase::picturePath()));
}
