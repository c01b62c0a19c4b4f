#pragma once

#include "core/GuiObject.h"
#include "core/Palette.h"
#include "core/ScrollView.h"
#include "core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class HtmlLayout;
struct HtmlBlock;

// A read-only viewer for markup of a small HTML subset: headings, styled
// text, links, lists, tables and pictures, laid out top to bottom at the
// widget's width with a vertical scroll bar. Text can be selected with the
// mouse and copied with Ctrl+C; a click on a link calls onLinkClicked.
//
// The document is laid out once per markup and width. Drawing copies the
// rendered strips of the page that are in view (see HtmlPageCache), so a
// wheel step costs the same at the end of a long document as at its start.
//
// For scripts: getValue gives the selected text; the items "link.N" and
// "word.N" (N from 0, in document order) name the N-th word of link text
// and the N-th word, as rectangles (itemRect) and as values (getItemValue:
// the link target, the word); "scroll" and "height" give the scroll offset
// and the document height.
//
// The parsed blocks and the layout are reachable as `blocks` and `page`;
// code that reads them includes html/HtmlBlock.h and html/HtmlLayout.h.
class GuiHtmlBox : public GuiObject {
    // The document with its selection, fonts, rendered strips and pictures;
    // made before the names that refer into it.
    struct Document;
    std::unique_ptr<Document> doc;

public:
    static constexpr int BarThickness = 14;
    static constexpr int MinThumb = 16;
    static constexpr int WheelStep = 40;  // pixels per wheel notch
    static constexpr SDL_Color SelectionColour = Palette::HtmlSelection;

    // The renderer is the one of the window the box will live in.
    GuiHtmlBox(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color background, SDL_Renderer* renderer);
    ~GuiHtmlBox() override;

    // Replaces the document, lays it out and scrolls to its top.
    void setHtml(const std::string& html);

    // Called with the target of a clicked link; empty by default.
    std::function<void(const std::string& href)> onLinkClicked;
    // The same, for any number of listeners.
    Signal<const std::string&> linkClicked;

    std::vector<HtmlBlock>& blocks;
    HtmlLayout& page;  // words, pictures, markers, table lines and links
    ScrollView scroll{BarThickness, MinThumb};  // the vertical bar; the strip is always kept
    int& scrollY = scroll.scrollY;
    int laidOutWidth = -1;
    ScrollBar& vbar = scroll.vbar;
    SDL_Renderer* pageRenderer;
    SDL_Color background;
    bool selecting = false;
    int pressX = 0, pressY = 0;
    std::string pressedHref;

    int docHeight() const;
    bool hasSelection() const;
    std::string selectedText() const;
    // Lays the document out at the current width and drops the selection.
    void relayout();
    // Clamps the scroll offset and places the bar.
    void updateBar();
    // Strips of the rendered page held now (for tests of long documents).
    size_t cachedStrips() const;
    // Textures the strips are rendered into, in use or not.
    size_t cachedTextures() const;

    bool itemRect(const std::string& item, SDL_Rect& out) override;
    bool itemAt(int px, int py, std::string& item) override;
    bool getValue(std::string& out) override;
    bool getItemValue(const std::string& item, std::string& out) override;
    bool isScrollable() override;
    bool reportsChanges() override { return true; }
    bool isCacheable() override;
    const char* className() override;
    void draw(SDL_Renderer* r) override;
    void handleEvent(GuiEvent& ev) override;
    void layout() override;

private:
    void drawSelection(SDL_Renderer* r, int viewTop, int viewBottom);
    void handlePress(int mx, int my);
    // "word.N" / "link.N" with or without this box's name in front.
    bool parseItem(const std::string& item, std::string& kind, size_t& index) const;

    SDL_Rect barPlacedAt{0, 0, -1, -1};
};
