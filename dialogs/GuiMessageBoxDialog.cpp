/*
 * Lays out, opens and answers a message box. computeLayout turns the style bits into a button
 * table, wrapped lines, a window size and the results for Return and Escape. show places the
 * window and lets the engine's factory construct the box and add labels and buttons from that
 * layout. Yes and No clicks come in through onCommand, Ok through accept during a click, Return
 * through accept and Escape through cancel; each of these ends in finish, which stores the result
 * and ends the modal loop. The icon is painted with cairo into a texture on the first draw and
 * handed to TextureGraveyard when the box is destroyed.
 */
#include "dialogs/GuiMessageBoxDialog.h"

#include "core/TraceOutput.h"

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/AppWindow.h"
#include "core/GuiEngine.h"
#include "core/Palette.h"
#include "core/TextureGraveyard.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>

namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
// Horizontal shift of the text when there is an icon: the 32-pixel icon plus a 12-pixel gap.
constexpr int kIconOffset = 44;
constexpr int kLineHeight = 20;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
// Distance from one button's left edge to the next: the 100-pixel width plus a 12-pixel gap.
constexpr int kButtonStep = 112;
constexpr int kMaxTextWidth = 420;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 130;
// Window systems refuse larger windows; a box with thousands of lines stops
// growing here and its last lines fall outside.
constexpr int kMaxHeight = 32767;

constexpr double kPi = 3.14159265358979323846;

// Offset into the usable area without overflowing for absurd requests.
int addClamped(int a, int b) {
    // The sum is taken in 64 bits, so 2000000000 + 1000000000 comes back as INT_MAX instead of
    // wrapping to a negative value.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void fillCircle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void paintIcon(cairo_t* cr, GuiMessageBoxDialog::Icon icon) {
    // All shapes are drawn on the 32x32 canvas with round 3.5-pixel strokes. Icon::None paints
    // nothing, which leaves a fully transparent texture.
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (icon) {
    case GuiMessageBoxDialog::Icon::Warning:
        cairo_set_source_rgb(cr, 0.95, 0.7, 0.1);
        cairo_move_to(cr, 16, 1);
        cairo_line_to(cr, 31, 30);
        cairo_line_to(cr, 1, 30);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        strokeLine(cr, 16, 11, 16, 20);
        fillCircle(cr, 16, 25, 2.2);
        break;
    case GuiMessageBoxDialog::Icon::Error:
        cairo_set_source_rgb(cr, 0.8, 0.12, 0.12);
        fillCircle(cr, 16, 16, 15);
        cairo_set_source_rgb(cr, 1, 1, 1);
        strokeLine(cr, 10, 10, 22, 22);
        strokeLine(cr, 22, 10, 10, 22);
        break;
    case GuiMessageBoxDialog::Icon::Question:
        cairo_set_source_rgb(cr, 0.15, 0.4, 0.8);
        fillCircle(cr, 16, 16, 15);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_new_sub_path(cr);
        // The arc from -pi to pi/3 forms the hook of the question mark, and the line to y=20 forms
        // its stem.
        cairo_arc(cr, 16, 12.5, 5, -kPi, kPi / 3);
        cairo_line_to(cr, 16, 20);
        cairo_stroke(cr);
        fillCircle(cr, 16, 25, 2.2);
        break;
    case GuiMessageBoxDialog::Icon::Information:
        cairo_set_source_rgb(cr, 0.15, 0.4, 0.8);
        fillCircle(cr, 16, 16, 15);
        cairo_set_source_rgb(cr, 1, 1, 1);
        fillCircle(cr, 16, 9, 2.2);
        strokeLine(cr, 16, 15, 16, 24);
        break;
    case GuiMessageBoxDialog::Icon::None: break;
    }
}

// The icon as a blended texture, or null when SDL cannot make one.
SDL_Texture* renderIcon(SDL_Renderer* r, GuiMessageBoxDialog::Icon icon) {
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
    // Without an image surface there is no texture; drawIcon tries again on a later frame.
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(cs);
        return nullptr;
    }
    cairo_t* cr = cairo_create(cs);
    paintIcon(cr, icon);
    cairo_destroy(cr);
    // Flushed so that every cairo drawing is in the pixel memory before SDL reads it directly.
    cairo_surface_flush(cs);

    SDL_Texture* tex = nullptr;
    // The SDL surface borrows cairo's pixels and stride. Cairo's ARGB32 is native-endian 32-bit
    // words, the same layout as SDL's packed ARGB8888.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(cs), kIconSize, kIconSize, 32,
                                                        cairo_image_surface_get_stride(cs),
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        tex = SDL_CreateTextureFromSurface(r, s);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // The texture keeps its own copy of the pixels, so the borrowing surface is freed first
        // and cairo's image after it.
        SDL_FreeSurface(s);
    }
    cairo_surface_destroy(cs);
    return tex;
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout

std::vector<GuiMessageBoxDialog::ButtonSpec> GuiMessageBoxDialog::buttonTable(uint32_t style) {
    // Buttons come in the order Yes, No, Ok, Cancel, and Ok appears only when neither Yes nor No
    // is asked for. So style 0 gives a lone Ok, StyleYes|StyleCancel gives Yes, Cancel, and the
    // table never ends up empty. The ids 0 to 3 match resultForButton.
    std::vector<ButtonSpec> table;
    if (style & StyleYes) table.push_back({2, "Yes", "yes", ResultYes});
    if (style & StyleNo) table.push_back({3, "No", "no", ResultNo});
    if (!(style & (StyleYes | StyleNo))) table.push_back({1, "Ok", "ok", ResultOk});
    if (style & StyleCancel) table.push_back({0, "Cancel", "cancel", ResultCancel});
    return table;
}

// Every id other than 0, 2 or 3 counts as Ok, id 1 included.
int GuiMessageBoxDialog::resultForButton(int buttonId) {
    switch (buttonId) {
    case 0: return ResultCancel;
    case 2: return ResultYes;
    case 3: return ResultNo;
    default: return ResultOk;
    }
}

// Each newline-separated paragraph is wrapped greedily on whitespace into lines of at most
// MaxLineBytes bytes. Runs of spaces collapse to one, an empty paragraph becomes a blank line, and
// a single word longer than the limit stays whole on its own line.
std::vector<std::string> GuiMessageBoxDialog::breakLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        if (paragraph.empty()) {
            lines.emplace_back();
            continue;
        }
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            if (line.empty()) {
                line = std::move(word);
            } else if (line.size() + 1 + word.size() <= MaxLineBytes) {
                line += ' ';
                line += word;
            } else {
                lines.push_back(std::move(line));
                line = std::move(word);
            }
        }
        if (!line.empty()) lines.push_back(std::move(line));
    }
    // An empty text yields no paragraph at all, so one blank line is added and the box always has
    // a text row.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

GuiMessageBoxDialog::Icon GuiMessageBoxDialog::iconFor(uint32_t style) {
    if (!(style & IconMask)) return Icon::None;
    // Error outranks Warning and Question, and Warning outranks Question. Icon bits that are none
    // of these three fall through to Information.
    if ((style & (IconWarning | IconError)) == IconWarning) return Icon::Warning;
    if (style & IconError) return Icon::Error;
    if (style & IconQuestion) return Icon::Question;
    return Icon::Information;
}

GuiMessageBoxDialog::Layout GuiMessageBoxDialog::computeLayout(const std::string& text, uint32_t style) {
    Layout lay;
    lay.buttons = buttonTable(style);
    lay.lines = breakLines(text);

    size_t longest = 0;
    for (const std::string& line : lay.lines) longest = std::max(longest, line.size());
    const bool icon = (style & IconMask) != 0;
    lay.iconOffset = icon ? kIconOffset : 0;
    // Width is estimated at 8 pixels per byte of the longest line, capped at 420. A 30-byte line
    // gives 240, or 284 with an icon.
    const int textWidth =
        std::min(static_cast<int>(std::min<size_t>(longest, kMaxTextWidth)) * 8, kMaxTextWidth) + lay.iconOffset;
    const int m = static_cast<int>(lay.buttons.size());
    // m buttons take m steps minus one trailing gap. Two buttons: 224 - 12 = 212.
    lay.buttonRowWidth = kButtonStep * m - (kButtonStep - kButtonWidth);
    // With the numbers above, max(212, 284) + 32 = 316, which is then raised to the 320 minimum.
    lay.width = std::max(kMinWidth, std::max(lay.buttonRowWidth, textWidth) + 2 * kMargin);
    const long long textHeight = static_cast<long long>(kLineHeight) * static_cast<long long>(lay.lines.size());
    // The height is computed in 64 bits so a huge line count cannot overflow before the clamp. The
    // 75 extra pixels hold the margins and the button row. Three lines give 60 + 75 = 135; one
    // line with an icon gives 32 + 75 = 107, raised to 130.
    const long long height = std::max<long long>(icon ? kIconSize : 0, textHeight) + 75;
    lay.height = static_cast<int>(std::clamp<long long>(height, kMinHeight, kMaxHeight));

    lay.defaultIndex = 0;
    // DefaultThird is checked last and wins when both bits fit. A default beyond the button count
    // stays on the first button.
    if ((style & DefaultSecond) && m > 1) lay.defaultIndex = 1;
    if ((style & DefaultThird) && m > 2) lay.defaultIndex = 2;

    // Escape answers Cancel when it is offered, otherwise No, otherwise the first button's result
    // (Yes or Ok).
    if (style & StyleCancel)
        lay.escapeResult = ResultCancel;
    else if (style & StyleNo)
        lay.escapeResult = ResultNo;
    else
        lay.escapeResult = lay.buttons.front().result;
    return lay;
}

// ---------------------------------------------------------------------------
// Opening

GuiMessageBoxDialog* GuiMessageBoxDialog::show(const std::string& text, const std::string& title, uint32_t style,
                                               std::function<void(int result)> answered) {
    // Centring is forced, so the -1 coordinates are never used as offsets.
    GuiMessageBoxDialog* box = show(text, title, style | StyleCentred, -1, -1);
    if (box) box->tabMovesFocus = true;
    if (box && answered) box->closed.connect([answered](int result) { answered(result); });
    return box;
}

GuiMessageBoxDialog* GuiMessageBoxDialog::show(const std::string& text, const std::string& title, uint32_t style,
                                               int x, int y) {
    GuiEngine* engine = GuiEngine::current();
    if (!engine) return nullptr;
    const Layout lay = computeLayout(text, style);
    const int W = lay.width, H = lay.height;

    // Requested coordinates are offsets into the usable area of the main
    // window's display; negative ones (and the centring marker) centre.
    if (style & StyleCentred) {
        x = SDL_WINDOWPOS_CENTERED;
        y = SDL_WINDOWPOS_CENTERED;
    } else {
        // Falls back to display 0 when the main window is missing or its display cannot be found.
        int display = SDL_GetWindowDisplayIndex(mainWindow ? mainWindow->window : nullptr);
        if (display < 0) display = 0;
        SDL_Rect usable{0, 0, 0, 0};
        const bool haveBounds = SDL_GetDisplayUsableBounds(display, &usable) == 0;
        // Example: x = 50 on a display whose usable area starts at 1920 ends up at 1970. Without
        // usable bounds, the value is used as given.
        if (x < 0 || GuiEngine::isCentredPosition(x))
            x = SDL_WINDOWPOS_CENTERED;
        else if (haveBounds)
            x = addClamped(x, usable.x);
        if (y < 0 || GuiEngine::isCentredPosition(y))
            y = SDL_WINDOWPOS_CENTERED;
        else if (haveBounds)
            y = addClamped(y, usable.y);
    }

    // The box is its window's root; its lines and buttons are built with it.
    auto* dlg = static_cast<GuiMessageBoxDialog*>(engine->openModalDialog(
        title, W, H, Palette::DialogFace,
        [&](AppWindow* a, int rw, int rh, SDL_Color c) -> GuiDialog* {
            // The factory lays the box out against the size the engine actually gives the window
            // (rw by rh), not against W and H.
            auto* box = new GuiMessageBoxDialog(a, -1, 0, 0, rw, rh, c, style);
            box->addContent(lay);
            return box;
        },
        SDL_WINDOW_SHOWN, x, y));
    if (!dlg) return nullptr;
    AppWindow* aw = dlg->appWindow;
    if (style & StyleOnTop) SDL_SetWindowAlwaysOnTop(aw->window, SDL_TRUE);

    int rx = 0, ry = 0;
    // The actual position is read back and traced next to the request.
    SDL_GetWindowPosition(aw->window, &rx, &ry);
    TraceOutput::line("After create: requested=(%d,%d), real=(%d,%d)", x, y, rx, ry);
    SDL_GetWindowPosition(aw->window, &rx, &ry);
    TraceOutput::line("After openModal: real=(%d,%d)", rx, ry);
    return dlg;
}

void GuiMessageBoxDialog::addContent(const Layout& lay) {
    const int W = w, H = h;
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const int ly = kMargin + kLineHeight * static_cast<int>(i);
        if (ly >= H) break;  // only when the height stopped growing
        add(new GuiLabel(this, 1000 + static_cast<int>(i), kMargin + lay.iconOffset, ly,
                         W - 2 * kMargin - lay.iconOffset, kLineHeight, Palette::Green, lay.lines[i], defaultFont, 0));
    }

    // The button row is centred: a 212-pixel row in a 320-pixel box starts at 54. Buttons sit 41
    // pixels above the bottom edge.
    const int rowLeft = (W - lay.buttonRowWidth) / 2;
    for (size_t i = 0; i < lay.buttons.size(); ++i) {
        const ButtonSpec& spec = lay.buttons[i];
        auto* b = new GuiButton(this, spec.id, rowLeft + kButtonStep * static_cast<int>(i), H - 41, kButtonWidth,
                                kButtonHeight, Palette::ButtonFace, spec.label, defaultFont, 0);
        b->name = spec.name;
        add(b);
        if (static_cast<int>(i) == lay.defaultIndex) {
            defaultButton = b;
            enterResult = spec.result;
            // The focus frame marks the default button only when there are at least two buttons.
            showFocusFrame = lay.buttons.size() > 1;
        }
    }
    escapeResult = lay.escapeResult;
}

GuiMessageBoxDialog::GuiMessageBoxDialog(AppWindow* appWindow, int id, int x, int y, int w, int h, SDL_Color colour,
                                         uint32_t style)
    : GuiDialog(appWindow, x, y, w, h, colour), style(style) {
    this->id = id;
}

GuiMessageBoxDialog::~GuiMessageBoxDialog() {
    if (iconTexture) {
        SDL_Renderer* r = renderer();
        // The texture is handed to TextureGraveyard, with the renderer given for both arguments,
        // rather than destroyed here, and the pointer is then cleared.
        TextureGraveyard::giveUp(r, r, iconTexture);
        iconTexture = nullptr;
    }
}

const char* GuiMessageBoxDialog::className() { return "GuiMessageBoxDialog"; }

// ---------------------------------------------------------------------------
// Results

void GuiMessageBoxDialog::handleEvent(GuiEvent& ev) {
    // A button clicked here reaches the application, and through it accept,
    // before this returns; only then does accept stand for the Ok button.
    clickInProgress = true;
    GuiWindow::handleEvent(ev);
    // Reset right after the event, so a Return outside a click makes accept answer with
    // enterResult.
    clickInProgress = false;
}

void GuiMessageBoxDialog::finish(int r) {
    // The result is stored before endModal so it can already be read when the modal loop ends.
    result = r;
    endModal(r);
}

// During a click, accept means the Ok button. Otherwise it is Return and means the default button,
// for example No for Yes/No with DefaultSecond.
void GuiMessageBoxDialog::accept() { finish(clickInProgress ? ResultOk : enterResult); }

void GuiMessageBoxDialog::cancel() { finish(escapeResult); }

void GuiMessageBoxDialog::onCommand(GuiEvent& ev) {
    // Only button commands with ids 2 and 3 are finished here; every other id is ignored by this
    // handler.
    if (ev.commandId != CmdButton) return;
    if (ev.value == 2)
        finish(ResultYes);
    else if (ev.value == 3)
        finish(ResultNo);
}

// ---------------------------------------------------------------------------
// Drawing

void GuiMessageBoxDialog::draw(SDL_Renderer* r) {
    GuiWindow::draw(r);
    // Icon and frame are drawn after the children so they lie on top of them.
    if (hasIcon()) drawIcon(r);
    if (defaultButton && showFocusFrame) drawFocusFrame(r);
}

void GuiMessageBoxDialog::drawIcon(SDL_Renderer* r) {
    // Rendered once, with the renderer currently being drawn to, for the icon the style selects.
    if (!iconTexture) iconTexture = renderIcon(r, iconFor(style));
    if (!iconTexture) return;  // tried again next frame
    const SDL_Rect dst{kMargin, kMargin, kIconSize, kIconSize};
    SDL_RenderCopy(r, iconTexture, nullptr, &dst);
}

void GuiMessageBoxDialog::drawFocusFrame(SDL_Renderer* r) {
    const SDL_Rect b = defaultButton->rect();
    // The outlines 2 and 3 pixels outside the button make a 2-pixel frame that leaves a 1-pixel
    // gap around the button.
    const SDL_Rect inner{b.x - 2, b.y - 2, b.w + 4, b.h + 4};
    const SDL_Rect outer{b.x - 3, b.y - 3, b.w + 6, b.h + 6};
    Palette::setDrawColour(r, Palette::FocusFrame);
    SDL_RenderDrawRect(r, &inner);
    SDL_RenderDrawRect(r, &outer);
}
