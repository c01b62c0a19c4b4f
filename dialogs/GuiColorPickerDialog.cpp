/*
 * Implements the modal colour picker. The constructor lays out the hex field, four 0–255 channel
 * sliders with value labels, the palette swatches in rows, and the OK and Cancel buttons. The
 * sliders hold the colour: each tick rounds and clamps their values into colour and rewrites the
 * hex field unless it has focus; when it has focus and its text has changed, it parses the text
 * and pushes the result back into the sliders. draw paints the children and then the preview.
 * Swatch clicks only move the sliders, whether they arrive through onCommand or through accept and
 * cancel; OK ends the modal loop with 1 and Cancel with 2.
 */
#include "dialogs/GuiColorPickerDialog.h"

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSlider.h"
#include "core/GuiEngine.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "dialogs/GuiColorSwatch.h"
#include "text/GuiTextCtrl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Indexed like sliders: 0 red, 1 green, 2 blue, 3 alpha.
constexpr const char* kChannelLetters[4] = {"R", "G", "B", "A"};
constexpr const char* kChannelNames[4] = {"red", "green", "blue", "alpha"};

// Swatches are 20 pixels square on a 24-pixel pitch, so 4 pixels lie between them.
constexpr int kSwatchSize = 20;
constexpr int kSwatchStep = 24;
constexpr int kCheckerCell = 8;

// SDL_Color is a plain C struct with no operator==, so the channels are compared one by one.
bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Rounds, then clamps to 0–255: 127.6 gives 128, 300 gives 255.
uint8_t channelOf(const GuiSlider* s) {
    const double v = std::round(s->value());
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Only called on digits that passed isxdigit, so any letter is a–f in either case: 'C' gives 12.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

}  // namespace

// Channels in r, g, b, a order; every entry is fully opaque.
const SDL_Color GuiColorPickerDialog::Palette[PaletteSize] = {
    {0, 0, 0, 255},       {255, 255, 255, 255}, {220, 40, 40, 255},  {40, 180, 60, 255},
    {40, 90, 220, 255},   {230, 210, 40, 255},  {40, 200, 200, 255}, {200, 50, 180, 255},
    {128, 128, 128, 255}, {230, 140, 30, 255},  {130, 60, 170, 255}, {120, 80, 40, 255},
    {235, 160, 190, 255}, {200, 200, 200, 255}, {70, 70, 70, 255},   {30, 40, 90, 255},
};

// ---------------------------------------------------------------------------
// Construction

GuiColorPickerDialog* GuiColorPickerDialog::show(SDL_Color initial, const std::string& title) {
    GuiEngine* engine = GuiEngine::current();
    if (!engine) return nullptr;
    // The dialog is 320 × 310 on a light grey background, and initial becomes the starting colour.
    return engine->openModal<GuiColorPickerDialog>(title, 320, 310, SDL_Color{200, 200, 200, 255}, initial);
}

GuiColorPickerDialog* GuiColorPickerDialog::show(SDL_Color initial, std::function<void(SDL_Color)> chosen,
                                                 const std::string& title) {
    GuiColorPickerDialog* dialog = show(initial, title);
    // Only this overload turns on Tab focus movement.
    if (dialog) dialog->tabMovesFocus = true;
    // The callback reads dialog->colour when it runs, so it gets the colour at the moment of OK,
    // not the initial one.
    if (dialog && chosen) dialog->whenAccepted([dialog, chosen] { chosen(dialog->colour); });
    return dialog;
}

GuiColorPickerDialog::GuiColorPickerDialog(AppWindow* appWindow, int id, int x, int y, int w, int h,
                                           SDL_Color background, SDL_Color initial)
    : GuiDialog(appWindow, x, y, w, h, background), colour(initial) {
    // GuiDialog's constructor takes no id, so it is stored here.
    this->id = id;
    add(new GuiLabel(this, -1, 88, 10, 30, 22, Palette::Black, "Hex:", defaultFont, 0));
    // The field runs from x 122 to 10 pixels short of the right edge: 188 pixels wide at w 320.
    hexField = new GuiTextCtrl(this, -1, 122, 10, w - 132, 22, Palette::White, uiFace, 0);
    hexField->name = "hex";
    add(hexField);

    // Slider rows begin at 62, below the preview, which ends at 10 + 44 = 54.
    int rowY = 62;
    const uint8_t channels[4] = {initial.r, initial.g, initial.b, initial.a};
    for (int i = 0; i < 4; ++i) {
        add(new GuiLabel(this, -1, 10, rowY, 16, 22, Palette::Black, kChannelLetters[i], defaultFont, 0));
        // At w 320 each slider is 242 wide, and its value label at x 276 ends at 310.
        sliders[i] = new GuiSlider(this, -1, 30, rowY, w - 78, 22, Palette::LightFace, Palette::SliderTrack, Palette::SliderThumb, 0.0,
                                   255.0, channels[i], 0);
        sliders[i]->name = kChannelNames[i];
        add(sliders[i]);
        valueLabels[i] = new GuiLabel(this, -1, w - 44, rowY, 34, 22, Palette::Black, "", defaultFont, 0);
        add(valueLabels[i]);
        rowY += 30;
    }

    // A swatch wraps when its right edge would reach w - 10. At w 320 the x positions run 10, 34 …
    // 274, and 298 wraps, giving 12 per row: 16 swatches make rows of 12 and 4 at y 182 and 206.
    int swatchX = 10;
    for (int i = 0; i < PaletteSize; ++i) {
        if (swatchX + kSwatchSize - 1 >= w - 10) {
            rowY += kSwatchStep;
            swatchX = 10;
        }
        // The swatch id is its palette index, which is also the value it reports.
        auto* swatch = new GuiColorSwatch(this, i, swatchX, rowY, kSwatchSize, kSwatchSize, Palette[i]);
        add(swatch);
        swatches.push_back(swatch);
        swatchX += kSwatchStep;
    }

    okButton = new GuiButton(this, 1, w - 218, h - 35, 100, 25, Palette::ButtonFace, "OK", defaultFont, 0);
    okButton->name = "ok";
    add(okButton);
    cancelButton = new GuiButton(this, 0, w - 110, h - 35, 100, 25, Palette::ButtonFace, "Abbrechen", defaultFont, 0);
    cancelButton->name = "cancel";
    add(cancelButton);

    // Priming lastHexText with the initial text keeps the first focused tick from parsing it as
    // typed input.
    lastHexText = hexText(initial);
    hexField->setText(lastHexText);
    refreshValueLabels();
}

const char* GuiColorPickerDialog::className() { return "GuiColorPickerDialog"; }

// ---------------------------------------------------------------------------
// Colour

std::string GuiColorPickerDialog::hexText(SDL_Color c) {
    // "#" plus eight digits plus the terminator is 10 bytes, well inside 16.
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

bool GuiColorPickerDialog::parseHex(const std::string& text, uint8_t alpha, SDL_Color& out) {
    const std::string digits = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
    if (digits.size() != 6 && digits.size() != 8) return false;
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // "#FF8000" read with alpha 200: FF gives 15 × 16 + 15 = 255, 80 gives 128, 00 gives 0, so the
    // result is {255, 128, 0, 200}.
    auto pair = [&digits](size_t at) { return uint8_t(hexDigit(digits[at]) * 16 + hexDigit(digits[at + 1])); };
    out = SDL_Color{pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : alpha};
    return true;
}

// Only the sliders move; colour, the labels and the hex text catch up in the next tick.
void GuiColorPickerDialog::setColour(SDL_Color c) {
    const uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) sliders[i]->setValue(double(channels[i]));
}

void GuiColorPickerDialog::setColour(uint32_t rgba) {
    // 0x80FF0000 gives r 0, g 0, b 255, a 128.
    setColour(SDL_Color{uint8_t(rgba), uint8_t(rgba >> 8), uint8_t(rgba >> 16), uint8_t(rgba >> 24)});
}

// at() makes a bad index throw instead of reading past the vector.
SDL_Rect GuiColorPickerDialog::swatchRect(size_t index) const { return swatches.at(index)->rect(); }

SDL_Color GuiColorPickerDialog::swatchColour(size_t index) const { return swatches.at(index)->colour(); }

void GuiColorPickerDialog::refreshValueLabels() {
    for (int i = 0; i < 4; ++i) {
        const std::string text = std::to_string(channelOf(sliders[i]));
        // Labels whose text is unchanged are left alone.
        if (valueLabels[i]->text != text) valueLabels[i]->setValue(text);
    }
}

void GuiColorPickerDialog::tick(uint32_t nowMs) {
    // The base tick runs first so the slider values read below already include this frame's input.
    GuiWindow::tick(nowMs);
    const SDL_Color fromSliders{channelOf(sliders[0]), channelOf(sliders[1]), channelOf(sliders[2]),
                                channelOf(sliders[3])};
    if (!sameColour(colour, fromSliders)) {
        colour = fromSliders;
        invalidate();
    }
    const std::string& fieldText = hexField->getText();
    // Without focus, the field always mirrors the colour and lastHexText follows it.
    if (!hexField->hasFocus) {
        const std::string text = hexText(colour);
        if (fieldText != text) hexField->setText(text);
        lastHexText = text;
    } else if (fieldText != lastHexText) {
        // What is being typed is tried once per change; an invalid text
        // waits for the next edit.
        SDL_Color typed;
        if (parseHex(fieldText, colour.a, typed)) {
            // Setting both the sliders and colour keeps the next tick's slider reading equal to
            // the typed colour, so the field is not rewritten while still being edited.
            setColour(typed);
            colour = typed;
            invalidate();
        }
        lastHexText = fieldText;
    }
    refreshValueLabels();
}

// ---------------------------------------------------------------------------
// Drawing

void GuiColorPickerDialog::draw(SDL_Renderer* r) {
    // The preview is painted after the children so it lies on top of them.
    GuiWindow::draw(r);
    drawPreview(r);
}

void GuiColorPickerDialog::drawPreview(SDL_Renderer* r) {
    // Cells are clipped at the preview's edges: 70 × 44 gives 9 columns, the last 6 wide, and 6
    // rows, the last 4 high.
    for (int row = 0; row * kCheckerCell < preview.h; ++row) {
        for (int col = 0; col * kCheckerCell < preview.w; ++col) {
            const int cx = preview.x + col * kCheckerCell, cy = preview.y + row * kCheckerCell;
            const SDL_Rect cell{cx, cy, std::min(kCheckerCell, preview.x + preview.w - cx),
                                std::min(kCheckerCell, preview.y + preview.h - cy)};
            const uint8_t grey = (col + row) % 2 ? 255 : 200;
            SDL_SetRenderDrawColor(r, grey, grey, grey, 255);
            Painter::fillRect(r, &cell);
        }
    }
    // The previous blend mode is saved and restored so the translucent fill leaves the renderer's
    // state as it was for later drawing.
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(r, &previous);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Palette::setDrawColour(r, colour);
    Painter::fillRect(r, &preview);
    SDL_SetRenderDrawBlendMode(r, previous);
    // The outline is drawn after the restore, with the renderer's earlier blend mode.
    Palette::setDrawColour(r, Palette::Outline);
    SDL_RenderDrawRect(r, &preview);
}

// ---------------------------------------------------------------------------
// Ending

GuiColorSwatch* GuiColorPickerDialog::reportingSwatch() const {
    // Only the swatch in the middle of its own postCommand call answers true.
    for (GuiColorSwatch* s : swatches)
        if (s->isReporting()) return s;
    return nullptr;
}

// A swatch reports its click as CmdButton with its palette index, and the
// application reads CmdButton 1 as OK and 0 as Cancel: the first two
// swatches would end the dialog. A swatch's report only ever sets the colour.
void GuiColorPickerDialog::accept() {
    if (GuiColorSwatch* s = reportingSwatch()) {
        setColour(s->colour());
        return;
    }
    accepted = true;
    endModal(1);
}

void GuiColorPickerDialog::cancel() {
    // The same guard as in accept: a swatch's report with value 0 sets the colour and does not
    // cancel.
    if (GuiColorSwatch* s = reportingSwatch()) {
        setColour(s->colour());
        return;
    }
    accepted = false;
    // Cancel ends with 2 rather than the button's id 0.
    endModal(2);
}

void GuiColorPickerDialog::onCommand(GuiEvent& ev) {
    // Anything other than CmdButton is ignored, and so are CmdButton events from sources that are
    // not swatches.
    if (ev.commandId != CmdButton) return;
    for (GuiColorSwatch* s : swatches) {
        if (ev.source == s) {
            setColour(s->colour());
            return;
        }
    }
}
