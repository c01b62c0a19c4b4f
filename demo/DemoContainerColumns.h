#pragma once

#include <string>

class Demo;
class GuiLabel;
class GuiWindow;

// Builds the showcase's last two columns into the demo's main window: text
// fields, notebook, splitter and cairo panel; tree, property grid and HTML
// view.
class DemoContainerColumns {
public:
    explicit DemoContainerColumns(Demo& demo);

    void buildColumn3();
    void buildColumn4();

private:
    GuiLabel* heading(int x, int y, int w, const std::string& text);
    void buildNotebook();
    void buildSplitter();
    void buildTree();
    void buildPropertyGrid();
    void buildHtmlSample();

    Demo& demo;
    GuiWindow* root;
};
