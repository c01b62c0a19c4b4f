/*
 * Lays a row of text fields along the bottom of its parent, across its full width. Each field has
 * a fixed width, or a negative width that shares whatever the fixed widths leave; layout works out
 * every field's actualWidth and offset and has to run again after the fields or the size change.
 * draw fills the bar, draws a top line and dividers, and clips each text to its field.
 */
#include "controls/GuiStatusBar.h"

#include "core/ClipScope.h"
#include "core/ItemIndex.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextImageCache.h"

#include <algorithm>
#include <cstdint>

GuiStatusBar::GuiStatusBar(GuiObject* parent, int id, SDL_Color colour, TTF_Font* font)
    : GuiObject(parent, id, -1, -1, -1, -1, colour), fields(1), font(font), colour(colour) {
    x = 0;
    y = 0;
    w = 100;
    h = 22;
}

bool GuiStatusBar::isCacheable() { return true; }

const char* GuiStatusBar::className() { return "GuiStatusBar"; }

void GuiStatusBar::handleEvent(GuiEvent&) {}

void GuiStatusBar::setText(const std::string& text, int index) {
    // An index outside the fields is ignored.
    if (index < 0 || static_cast<size_t>(index) >= fields.size()) return;
    fields[index].text = text;
    invalidate();
}

const std::string& GuiStatusBar::getText(int index) const {
    // The static empty string lets an invalid index still return a reference that stays valid.
    static const std::string empty;
    if (index < 0 || static_cast<size_t>(index) >= fields.size()) return empty;
    return fields[index].text;
}

bool GuiStatusBar::itemRect(const std::string& item, SDL_Rect& out) {
    std::string key;
    // itemRect first passes the item through ItemIndex::keyOf with the bar's name, while
    // getItemValue parses the item as it is.
    const int index = ItemIndex::keyOf(item, name, key) ? ItemIndex::parse(key, int(fields.size())) : -1;
    if (index < 0) return false;
    const Field& f = fields[size_t(index)];
    out = SDL_Rect{x + f.offset, y, f.actualWidth, h};
    return true;
}

bool GuiStatusBar::getItemValue(const std::string& item, std::string& out) {
    const int index = ItemIndex::parse(item, int(fields.size()));
    if (index < 0) return false;
    out = fields[size_t(index)].text;
    return true;
}

void GuiStatusBar::setFieldCount(int n) {
    if (n < 0) return;
    // Fields kept by the resize keep their text and width.
    fields.resize(static_cast<size_t>(n));
    layout();
}

void GuiStatusBar::setWidths(const std::vector<int>& widths) {
    // Every field is replaced, so all texts are dropped.
    fields.clear();
    fields.reserve(widths.size());
    for (int width : widths) {
        Field f;
        f.width = width;
        fields.push_back(f);
    }
    layout();
}

void GuiStatusBar::layout() {
    // The width follows the parent on every layout; the position only on the first layout under a
    // new parent.
    if (parent) w = parent->w;
    if (parent && parent != placedIn) {
        // Just added: at the bottom edge of what holds it, across its
        // width, so it never sits over a menu bar until the first resize.
        placedIn = parent;
        x = parent->x;
        y = parent->y + parent->h - h;
    }
    // 64-bit sums: many large fixed widths must not wrap around.
    int64_t fixedSum = 0;
    int64_t sharing = 0;
    for (const Field& f : fields) {
        if (f.width >= 0)
            fixedSum += f.width;
        else
            ++sharing;
    }
    // When the fixed widths exceed w, remaining is 0 and sharing fields get width 0.
    const int64_t remaining = std::max<int64_t>(0, int64_t(w) - fixedSum);
    // For w 500 and widths {100, -1, -1, -1}: remaining 400, share 133, extra 1, so the sharing
    // fields get 133, 133 and 134, the last one taking the remainder.
    const int share = sharing ? static_cast<int>(remaining / sharing) : 0;
    const int extra = sharing ? static_cast<int>(remaining % sharing) : 0;

    int64_t seen = 0;
    int64_t offset = 0;
    for (Field& f : fields) {
        if (f.width >= 0) {
            f.actualWidth = f.width;
        } else {
            ++seen;
            f.actualWidth = share + (seen == sharing ? extra : 0);
        }
        // Offsets are capped at INT32_MAX so the conversion to int cannot overflow.
        f.offset = static_cast<int>(std::min<int64_t>(offset, INT32_MAX));
        offset += f.actualWidth;
    }
    invalidate();
}

void GuiStatusBar::followWindowResize(SDL_Renderer*, int, int, int, int newH) {
    // Keeps the bar on the new bottom edge; layout then takes the parent's width.
    y = newH - h;
    layout();
}

void GuiStatusBar::draw(SDL_Renderer* r) {
    if (!r) return;
    Palette::setDrawColour(r, bgColor);
    const SDL_Rect bar = rect();
    Painter::fillRect(r, &bar);
    Palette::setDrawColour(r, Palette::Black);
    SDL_RenderDrawLine(r, x, y, x + w - 1, y);

    Palette::setDrawColour(r, Palette::StatusDivider);
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        // Each divider is on a field's last pixel; there is none after the last field.
        const int sx = x + fields[i].offset + fields[i].actualWidth - 1;
        SDL_RenderDrawLine(r, sx, y + 3, sx, y + h - 3);
    }

    if (!font) return;
    // Texts are clipped to their field; a clip the caller had set stays in
    // force around them and is put back afterwards.
    ClipScope clip(r);
    for (const Field& f : fields) {
        // Empty texts and zero-width fields draw nothing, and a field whose clip cannot be
        // narrowed is skipped.
        if (f.text.empty() || f.actualWidth <= 0) continue;
        if (!clip.narrow(SDL_Rect{x + f.offset, y, f.actualWidth, h})) continue;
        TextImage text = cachedBlackText(r, font, f.text);
        if (!text) continue;
        // The text is inset 6 pixels from the field's left edge and centred vertically.
        blit(r, text, x + f.offset + 6, y + (h - text.h) / 2);
    }
}
