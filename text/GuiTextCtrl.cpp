/*
 * Implements an editable text control that holds its text in a TextEditModel and its glyph
 * positions in a TextLayout, and handles mouse, keys, text input, scrolling, caret blinking and
 * drawing. Each edit goes through the model; edited updates the layout from that edit, while
 * layoutGlyphs lays the whole text out again. afterLayout then clamps the cursor, invalidates and
 * refreshes the scroll bars. The selection is kept both as code-point indices and as byte offsets,
 * and every handler that moves one also updates the other. Drawing clips to the view and paints
 * the selection, glyphs batched by atlas page, and the caret.
 */
#include "text/GuiTextCtrl.h"

#include "core/TraceOutput.h"

#include "core/ClipScope.h"
#include "core/Geometry.h"
#include "core/GuiEngine.h"
#include "core/GuiWindow.h"
#include "core/Painter.h"
#include "core/Palette.h"
#include "core/TextureGraveyard.h"
#include "core/Ticks.h"
#include "text/GlyphCache.h"
#include "text/TextEditModel.h"
#include "text/TextLayout.h"
#include "text/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

static_assert(GuiTextCtrl::Margin == TextLayout::Margin);
static_assert(GuiTextCtrl::TabAdvance == TextLayout::TabAdvance);

namespace {

using Caret = TextLayout::Caret;

// Division in C++ truncates toward zero, so one is subtracted when there is a remainder and the
// signs differ: floorDiv(-7, 2) = -3 - 1 = -4, and ceilDiv(7, 2) = 4.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// Glyph quads that share an atlas page, sent to the renderer in one call.
// Quads are drawn in the order they were added, so overlapping glyphs blend
// exactly as one copy per glyph would.
class GlyphBatch {
public:
    explicit GlyphBatch(SDL_Renderer* r) : r(r) {}
    // Quads still pending when the batch goes out of scope are drawn by the destructor.
    ~GlyphBatch() { flush(); }

    void add(const GlyphCache::AtlasEntry& a, const SDL_Rect& dst, Uint8 shade) {
        // A change of page flushes the pending quads first, which keeps the drawing order.
        if (a.page != page) flush();
        page = a.page;
        // The colour multiplies the white glyph, so shade 0 draws black and 255 draws white.
        const SDL_Color c{shade, shade, shade, 255};
        const float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
        const int base = int(vertices.size());
        vertices.push_back(SDL_Vertex{{x0, y0}, c, {a.u0, a.v0}});
        vertices.push_back(SDL_Vertex{{x1, y0}, c, {a.u1, a.v0}});
        vertices.push_back(SDL_Vertex{{x1, y1}, c, {a.u1, a.v1}});
        vertices.push_back(SDL_Vertex{{x0, y1}, c, {a.u0, a.v1}});
        // Two triangles, corners 0-1-2 and 0-2-3, cover the quad.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    void flush() {
        if (!vertices.empty())
            SDL_RenderGeometry(r, page, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        vertices.clear();
        indices.clear();
    }

private:
    SDL_Renderer* r;
    SDL_Texture* page = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The layout's settings: the control's place, width, face and style.
TextLayout::Options layoutOptions(const GuiTextCtrl& c) {
    TextLayout::Options o;
    o.x = c.x;
    o.y = c.y;
    o.w = c.w;
    o.face = c.face;
    o.password = c.password;
    o.wordWrap = c.wordWrap;
    return o;
}

// The caret at the cursor; at the pen start while there is nothing laid out.
Caret caretPoint(const GuiTextCtrl& c) {
    // The caret sits at the margin, with its baseline one ascent below the top margin.
    if (c.glyphs.empty()) return {c.x + GuiTextCtrl::Margin, c.y + GuiTextCtrl::Margin + c.ascent()};
    return c.textLayout.caretAt(c.cursorIndex);
}

}  // namespace

// model and textLayout bind to the objects that modelPart and layoutPart own, while glyphs, the
// cursor and selection fields and text alias fields inside them, so any write through these names
// changes the model or layout directly.
GuiTextCtrl::GuiTextCtrl(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color bgColor,
                         FT_Face face, int flags)
    : GuiObject(parent, id, x, y, w, h, bgColor),
      modelPart(std::make_unique<TextEditModel>()),
      layoutPart(std::make_unique<TextLayout>()),
      model(*modelPart),
      textLayout(*layoutPart),
      glyphs(textLayout.glyphs),
      cursorIndex(model.cursorIndex),
      selAnchor(model.selAnchor),
      selEnd(model.selEnd),
      selByteStart(model.selByteStart),
      selByteEnd(model.selByteEnd),
      multiLine(flags & MultiLine),
      readOnly(flags & ReadOnly),
      password(flags & Password),
      wordWrap(flags & WordWrap),
      text(model.text),
      face(face),
      clock([] { return uint32_t(SDL_GetTicks()); }) {
    // Password fields are always single-line, and only multi-line fields wrap.
    if (password) multiLine = false;
    if (!multiLine) wordWrap = false;
    if (face && TraceOutput::enabled())
        for (int i = 0; i < face->num_charmaps; ++i)
            TraceOutput::line("Charmap %d: platform_id = %d, encoding_id = %d", i, face->charmaps[i]->platform_id,
                              face->charmaps[i]->encoding_id);
    // Both caret clocks start at now, so the caret shows steadily for the first second.
    lastInputTicks = lastBlinkTicks = clock();
    layoutGlyphs();
}

GuiTextCtrl::~GuiTextCtrl() = default;

// ---------------------------------------------------------------------------
// GuiObject operations

bool GuiTextCtrl::getValue(std::string& out) {
    out = text.substr(0, text.size());  // straight from the two pieces
    return true;
}

bool GuiTextCtrl::getItemValue(const std::string& item, std::string& out) {
    // Items are 1-based line numbers, and negative ones count from the end. With "a\nb\nc", "2"
    // gives "b", "-1" gives 3 - 1 = index 2, "c". Zero is rejected, and the ten-character limit
    // keeps stoll within range.
    if (item.empty() || item.size() > 10) return false;
    size_t digits = (item[0] == '-') ? 1 : 0;
    if (digits == item.size() || item.find_first_not_of("0123456789", digits) != std::string::npos) return false;
    const long long n = std::stoll(item);
    if (n == 0) return false;
    std::vector<std::pair<size_t, size_t>> lines;  // start, length
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.emplace_back(start, nl - start);
    // The text after the last newline is always a line of its own, which is empty when the text
    // ends with a newline.
    lines.emplace_back(start, text.size() - start);
    const long long count = static_cast<long long>(lines.size());
    const long long index = n > 0 ? n - 1 : count + n;
    if (index < 0 || index >= count) return false;
    out = text.substr(lines[index].first, lines[index].second);
    return true;
}

bool GuiTextCtrl::setValue(const std::string& value) {
    setText(value);
    return true;
}

bool GuiTextCtrl::isScrollable() { return multiLine; }
bool GuiTextCtrl::isCacheable() { return true; }
const char* GuiTextCtrl::className() { return "GuiTextCtrl"; }

void GuiTextCtrl::focusLost() {
    clearSelection();
    invalidate();
}

void GuiTextCtrl::layout() { layoutGlyphs(); }

std::optional<uint32_t> GuiTextCtrl::nextTickAt(uint32_t now) {
    GuiEngine* engine = window ? window->engine : nullptr;
    const bool target = engine && engine->appHasFocus && engine->textTarget() == static_cast<IEditable*>(this);
    // A pending focus change is due 50 ms after it was first seen, or at once if tick has not seen
    // it yet.
    if (target != hasFocusShown) return focusChangeSince == 0 ? now : focusChangeSince + 50;
    if (!hasFocusShown || selAnchor != selEnd) return std::nullopt;
    // The caret stays on for a second after typing, then blinks every half
    // second; the clock the caret reads may differ from the loop's.
    const uint32_t at = clock();
    // After an input at 1000, a check at 1500 finds 500 ms elapsed, so the next tick falls at
    // 2000; after that the next blink is due 500 ms after the last one.
    const uint32_t due = Ticks::elapsed(at, lastInputTicks) < 1000 ? lastInputTicks + 1000 : lastBlinkTicks + 500;
    return now + Ticks::until(at, due);
}

void GuiTextCtrl::tick(uint32_t now) {
    GuiEngine* engine = window ? window->engine : nullptr;
    const bool target = engine && engine->appHasFocus && engine->textTarget() == static_cast<IEditable*>(this);
    if (target == hasFocusShown) {
        focusChangeSince = 0;
    } else if (focusChangeSince == 0) {
        // Zero means nothing is pending, so a change first seen at time 0 is stored as 1.
        focusChangeSince = now ? now : 1;
    } else if (Ticks::elapsed(now, focusChangeSince) >= 50) {
        // Focus that flickers for a frame or two (a pop-up, a dialog being
        // built) does not restart the caret.
        hasFocusShown = target;
        focusChangeSince = 0;
        if (target) {
            caretOn = true;
            lastBlinkTicks = now;
            // Putting the input mark a full second back makes blinking start at once, with the
            // caret shown for the first half second.
            lastInputTicks = now - 1000;
        }
        invalidate();
    }
    if (!hasFocusShown || selAnchor != selEnd) return;
    const bool sinceInput = Ticks::elapsed(now, lastInputTicks) > 999;
    // Redraws when a blink is due, or during the steady second if the caret was left off.
    if ((sinceInput && Ticks::elapsed(now, lastBlinkTicks) >= 500) || (!sinceInput && !caretOn)) invalidate();
}

// ---------------------------------------------------------------------------
// Text

void GuiTextCtrl::setText(const std::string& s) {
    // The old and new text are compared before assigning, so setting the same text reports no
    // change.
    const bool same = s == text;
    text = s;
    clearSelection();
    layoutGlyphs();  // also clamps the cursor to the new text
    if (!same) reportChange();
}

void GuiTextCtrl::appendText(const std::string& s) {
    if (s.empty()) return;
    text += s;
    // The edit model is told only that the text changed as a whole; the
    // layout goes on from where it stopped.
    model.replaced();
    // appendFrom returning false means the layout could not be continued, and the whole text is
    // laid out again.
    if (textLayout.appendFrom(text, layoutOptions(*this)))
        afterLayout();
    else
        layoutGlyphs();
    cursorIndex = codePointCount();
    clearSelection();
    ensureCursorVisible();
    reportChange();
}

const std::string& GuiTextCtrl::getText() const { return text.str(); }

void GuiTextCtrl::clearSelection() { model.clearSelection(); }
bool GuiTextCtrl::hasSelection() const { return model.hasSelection(); }

void GuiTextCtrl::normalizeSelection() {
    if (model.normalizeSelection()) invalidate();
}

bool GuiTextCtrl::selectedBytes(size_t& from, size_t& to) {
    // Password fields never yield selected bytes, so copy, cut and deleteSelection return early
    // for them.
    if (password || !hasSelection()) return false;
    normalizeSelection();
    from = size_t(selByteStart);
    to = size_t(selByteEnd);
    return to > from;
}

std::string GuiTextCtrl::getSelectedText() {
    size_t from = 0, to = 0;
    if (!selectedBytes(from, to)) return std::string();
    return text.substr(from, to - from);
}

bool GuiTextCtrl::deleteSelection() {
    size_t from = 0, to = 0;
    if (!selectedBytes(from, to)) return false;
    // The selection indices are read before the erase, which clears them through the model.
    const int first = selAnchor, last = selEnd;
    edited(model.erase(first, last));
    cursorIndex = std::min(first, codePointCount());
    clearSelection();
    return true;
}

void GuiTextCtrl::insertAtCursor(const std::string& bytes, bool paste) {
    deleteSelection();
    const TextEdit e = model.insert(cursorIndex, bytes);
    // A stray byte inserted beside another may merge with it; the layout
    // clamps the cursor to what the text holds then.
    cursorIndex = Geometry::clampToInt(int64_t(e.atIndex) + int64_t(countCodePoints(bytes)));
    edited(e);
    clearSelection();
    invalidate();
    // A paste leaves the scroll position unchanged.
    if (!paste) ensureCursorVisible();
}

std::pair<const char*, const char*> GuiTextCtrl::debugLines() {
    // Both lines are written into static buffers, so each call overwrites what the previous call
    // returned.
    static char first[160];
    static char second[160];
    std::snprintf(first, sizeof first, "CursorIndex %ld   SelIndex %d:%d   SelByte %d:%d", long(cursorIndex),
                  selAnchor, selEnd, selByteStart, selByteEnd);
    if (cursorIndex >= 0 && size_t(cursorIndex) < glyphs.size())
        std::snprintf(second, sizeof second, "Scroll %d:%d   CP %lu", scrollX, scrollY,
                      static_cast<unsigned long>(glyphs[size_t(cursorIndex)].codepoint));
    else
        std::snprintf(second, sizeof second, "Scroll %d:%d   CP invalid", scrollX, scrollY);
    return {first, second};
}

// ---------------------------------------------------------------------------
// Layout

void GuiTextCtrl::layoutGlyphs() {
    // The text may have been written directly.
    model.replaced();
    textLayout.layoutAll(text, layoutOptions(*this));
    afterLayout();
}

void GuiTextCtrl::edited(const TextEdit& edit) {
    // Only the part of the layout that the edit touched is updated, instead of laying everything
    // out again.
    textLayout.update(model, edit, layoutOptions(*this));
    afterLayout();
}

void GuiTextCtrl::afterLayout() {
    cursorIndex = std::clamp(cursorIndex, 0, codePointCount());
    invalidate();
    if (multiLine) updateScrollBars();
}

int GuiTextCtrl::codePointCount() const { return textLayout.count(); }
int GuiTextCtrl::lineHeight() const { return textLayout.lineHeight(); }
int GuiTextCtrl::ascent() const { return textLayout.ascent(); }
int GuiTextCtrl::lineTop(const GlyphPos& g) const { return textLayout.lineTop(g); }

// Widths and heights are measured from the control's origin and are 0 when nothing is laid out.
int GuiTextCtrl::contentWidth() const { return glyphs.empty() ? 0 : std::max(0, textLayout.right() - x); }
int GuiTextCtrl::contentHeight() const { return glyphs.empty() ? 0 : std::max(0, textLayout.bottom() - y); }

// Offsets snap down to whole lines: with a line height of 18, 40 becomes 36 and -5 becomes -18.
int GuiTextCtrl::roundToLines(int offset) const { return floorDiv(offset, lineHeight()) * lineHeight(); }

int GuiTextCtrl::maxScrollY() const { return roundToLines(std::max(0, contentHeight() - viewHeight())); }

void GuiTextCtrl::clampScroll() {
    // Wrapped text has a horizontal limit of 0.
    scroll.clampOffsets(wordWrap ? 0 : ScrollView::largestOffset(contentWidth(), viewWidth()), maxScrollY());
}

void GuiTextCtrl::updateScrollBars() {
    const int cw = contentWidth(), ch = contentHeight();
    // Wrapped text never scrolls sideways, but a line too long to wrap still
    // takes the horizontal bar's room into the choice of the vertical one.
    scroll.chooseBars(cw, ch, w, h, !wordWrap);
    clampScroll();
    scroll.placeBars(rect(), cw, ch, -1, maxScrollY());
}

void GuiTextCtrl::scrolled() {
    clampScroll();
    if (multiLine) updateScrollBars();
    invalidate();
}

void GuiTextCtrl::ensureCursorVisible() {
    const Caret c = caretPoint(*this);
    // The caret's top uses the same 3-pixel lift as drawCaret and drawGlyphs.
    const int top = c.baseline - ascent() - 3;
    if (c.x - scrollX < x + CursorMargin) scrollX = std::max(0, c.x - (x + CursorMargin));
    const int rightLimit = x + w - CursorMargin - (vbar.visible ? BarThickness : 0);
    if (c.x - scrollX > rightLimit) scrollX = std::max(0, c.x - rightLimit);
    if (top - scrollY < y + CursorMargin) scrollY = std::max(0, top - (y + CursorMargin));
    const int bottomLimit = y + h - CursorMargin - (hbar.visible ? BarThickness : 0);
    if (top + lineHeight() - scrollY > bottomLimit) scrollY = std::max(0, top + lineHeight() - bottomLimit);
    // Vertical scrolling always stops on a whole line, after the edge checks above.
    scrollY = roundToLines(scrollY);
    if (wordWrap) scrollX = 0;
    clampScroll();
    if (multiLine) updateScrollBars();
    invalidate();
}

// ---------------------------------------------------------------------------
// Lines and hit tests

int GuiTextCtrl::indexAtPoint(int px, int py) const {
    // The view point is shifted by the scroll offsets into content coordinates in 64 bits, so
    // large offsets cannot overflow int.
    return textLayout.indexAt(int64_t(px) + scrollX, int64_t(py) + scrollY);
}

std::pair<int, int> GuiTextCtrl::wordBoundsAt(int index) const { return textLayout.wordBoundsAt(index); }

// ---------------------------------------------------------------------------
// Input

void GuiTextCtrl::handleEvent(GuiEvent& ev) {
    if (ev.kind != GuiEvent::Input || !ev.sdl) return;
    const SDL_Event& e = *ev.sdl;
    // Only keys and text input edit; the text is compared afterwards so that
    // a change is reported once, and never for an edit that changed nothing.
    const bool mayEdit = (onChange || !changed.empty()) && (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT);
    if (mayEdit) model.markUnchanged();

    switch (e.type) {
    case SDL_MOUSEWHEEL: handleWheel(e.wheel); break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) handlePress(e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION: handleMotion(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONUP: handleRelease(e.button.x, e.button.y, e.button.button); break;
    case SDL_TEXTINPUT:
        // Text input that arrives while Ctrl is held is ignored, so Ctrl shortcuts insert nothing.
        if (readOnly || !hasFocus || (SDL_GetModState() & KMOD_CTRL)) break;
        // strnlen keeps the length within the event's fixed buffer.
        insertAtCursor(std::string(e.text.text, strnlen(e.text.text, sizeof e.text.text)), false);
        resetCaretClock();  // the caret stays on while typing
        break;
    case SDL_KEYDOWN:
        if (hasFocus) handleKey(e.key.keysym.sym, e.key.keysym.mod);
        break;
    default: break;
    }

    if (mayEdit && model.changedSinceMark()) reportChange();
}

void GuiTextCtrl::reportChange() {
    if (onChange) onChange();
    changed.emit();
}

void GuiTextCtrl::handleWheel(const SDL_MouseWheelEvent& wheel) {
    if (!multiLine) return;
    scroll.wheel(wheel, lineHeight(), TabAdvance);
    invalidate();
    updateScrollBars();
}

void GuiTextCtrl::resetCaretClock() {
    lastInputTicks = clock();
    caretOn = true;
}

void GuiTextCtrl::handlePress(int px, int py) {
    if (window && window->engine) window->engine->setTextTarget(this);
    hasFocus = true;
    bool paged = false;
    // A press on a scroll bar is handled there and starts no selection; barPressed makes the
    // matching release end only the bar drag.
    if (scroll.press(px, py, viewWidth() - TabAdvance, viewHeight() - lineHeight(), paged)) {
        barPressed = true;
        if (paged) updateScrollBars();
        invalidate();
        return;
    }

    const uint32_t now = clock();
    const int index = indexAtPoint(px, py);
    const bool hadPress = lastClickX != -1 || lastClickY != -1;
    // A second press within DoubleClickMs and within DoubleClickSlop pixels of the last press
    // selects the word under it.
    const bool again = hadPress && Ticks::elapsed(now, lastClickTicks) < DoubleClickMs &&
                       std::abs(px - lastClickX) <= DoubleClickSlop && std::abs(py - lastClickY) <= DoubleClickSlop;
    if (again) {
        const auto [start, end] = wordBoundsAt(index);
        selAnchor = start;
        selEnd = cursorIndex = end;
        wordSelectActive = true;
    } else {
        selAnchor = selEnd = cursorIndex = index;
        wordSelectActive = false;
    }
    // The byte offsets are updated together with the indices so that copy and delete see the same
    // range.
    selByteStart = int(model.byteOffset(selAnchor));
    selByteEnd = int(model.byteOffset(selEnd));
    lastClickTicks = now;
    lastClickX = px;
    lastClickY = py;
    mouseSelecting = true;
    resetCaretClock();
    invalidate();
}

void GuiTextCtrl::handleMotion(int px, int py) {
    if (scroll.drag(px, py, contentWidth(), contentHeight(), viewWidth(), viewHeight())) {
        if (vbar.dragging) scrollY = roundToLines(scrollY);
        invalidate();
        updateScrollBars();
        return;
    }
    if (!hasFocus || !mouseSelecting) return;
    autoScroll(px, py);
    selEnd = indexAtPoint(px, py);
    selByteEnd = int(model.byteOffset(selEnd));
    resetCaretClock();
    invalidate();
}

void GuiTextCtrl::handleRelease(int px, int py, int button) {
    // Only the release of a left press on this control ends anything; other
    // buttons, and releases this control never saw the press of, leave the
    // selection alone.
    if (button != SDL_BUTTON_LEFT) return;
    scroll.release();
    if (barPressed) {
        barPressed = false;
        return;
    }
    if (!mouseSelecting) return;
    mouseSelecting = false;
    // A word picked by a double-click stays selected exactly as made; the release point does not
    // change it.
    if (wordSelectActive) {
        wordSelectActive = false;
        return;
    }
    selEnd = indexAtPoint(px, py);
    selByteEnd = int(model.byteOffset(selEnd));
    normalizeSelection();
    cursorIndex = std::clamp(selEnd, 0, codePointCount());
    invalidate();
}

void GuiTextCtrl::autoScroll(int mx, int my) {
    const int viewW = viewWidth(), viewH = viewHeight();
    int newX = scrollX, newY = scrollY;
    // Vertical steps grow with distance past the edge: up to 7 pixels gives one line, 20 pixels
    // gives 2 lines, and the step is capped at 4 lines. Horizontal steps are 4 pixels up to 15
    // pixels away, then a quarter of the distance up to 40, so 100 pixels gives 25.
    auto verticalStep = [&](int d) { return d > 7 ? lineHeight() * std::min(4, d / 8) : lineHeight(); };
    auto horizontalStep = [&](int d) { return d > 15 ? std::min(40, d / 4) : 4; };
    if (my <= y + AutoScrollZone - 1)
        newY = std::max(0, newY - verticalStep(y + AutoScrollZone - my));
    else if (my >= y + viewH - (AutoScrollZone - 1))
        newY = std::min(newY + verticalStep(my - (y + viewH - AutoScrollZone)), std::max(newY, maxScrollY()));
    if (mx <= x + AutoScrollZone - 1)
        newX = std::max(0, newX - horizontalStep(x + AutoScrollZone - mx));
    else if (mx >= x + viewW - (AutoScrollZone - 1))
        newX = std::min(newX + horizontalStep(mx - (x + viewW - AutoScrollZone)),
                        std::max(newX, std::max(0, contentWidth() - viewW)));
    newY = roundToLines(newY);
    if (newX == scrollX && newY == scrollY) return;
    scrollX = newX;
    scrollY = newY;
    invalidate();
    if (multiLine) updateScrollBars();
}

void GuiTextCtrl::handleKey(SDL_Keycode sym, Uint16 mod) {
    const bool ctrl = mod & KMOD_CTRL;
    const bool shift = mod & KMOD_SHIFT;
    // With Ctrl held, Shift is ignored and keys go only to handleCtrlKey; an unhandled key neither
    // redraws nor resets the caret.
    const bool handled = ctrl ? handleCtrlKey(sym) : handlePlainKey(sym, shift);
    if (!handled) return;
    invalidate();
    resetCaretClock();
}

void GuiTextCtrl::moveCursor(int index, bool shift) {
    index = std::clamp(index, 0, codePointCount());
    if (shift) {
        // A negative anchor means there is no selection, so Shift starts one at the current
        // cursor.
        if (selAnchor < 0) {
            selAnchor = cursorIndex;
            selByteStart = int(model.byteOffset(selAnchor));
        }
        cursorIndex = selEnd = index;
        selByteEnd = int(model.byteOffset(selEnd));
    } else {
        cursorIndex = index;
        clearSelection();
    }
    ensureCursorVisible();
}

bool GuiTextCtrl::handlePlainKey(SDL_Keycode sym, bool shift) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (multiLine && !readOnly)
            insertAtCursor("\n", false);
        else if (!multiLine)
            returnPressed.emit();
        // Enter counts as handled even in a read-only multi-line field, where it does nothing;
        // single-line fields emit returnPressed instead.
        return true;
    case SDLK_TAB:
        if (!readOnly) insertAtCursor("\t", false);
        return true;
    case SDLK_BACKSPACE:
        if (readOnly) return true;
        if (!deleteSelection() && cursorIndex > 0) {
            --cursorIndex;
            edited(model.erase(cursorIndex, cursorIndex + 1));
        }
        ensureCursorVisible();
        clearSelection();
        return true;
    case SDLK_DELETE:
        if (readOnly) return true;
        if (!deleteSelection() && cursorIndex < codePointCount()) edited(model.erase(cursorIndex, cursorIndex + 1));
        clearSelection();
        return true;
    case SDLK_LEFT: moveCursor(cursorIndex - 1, shift); return true;
    case SDLK_RIGHT: moveCursor(cursorIndex + 1, shift); return true;
    case SDLK_HOME: {
        // lineBegin finds the first index of the caret's line; a negative result sends Home to the
        // start of the text.
        const int first = textLayout.lineBegin(caretPoint(*this).baseline);
        moveCursor(first < 0 ? 0 : first, shift);
        return true;
    }
    case SDLK_END: {
        const int first = textLayout.lineBegin(caretPoint(*this).baseline);
        moveCursor(first < 0 ? cursorIndex : textLayout.lineEndIndex(first), shift);
        return true;
    }
    case SDLK_UP:
    case SDLK_DOWN: {
        const Caret c = caretPoint(*this);
        int first = -1;
        if (sym == SDLK_UP) {
            // The glyphs are searched by y in order; the last glyph above the caret's baseline
            // gives the previous line, and the first glyph below it starts the next line.
            auto it = std::partition_point(glyphs.begin(), glyphs.end(),
                                           [&](const GlyphPos& g) { return g.y <= c.baseline - 2; });
            if (it != glyphs.begin()) first = textLayout.lineBegin((it - 1)->y);
        } else {
            auto it = std::partition_point(glyphs.begin(), glyphs.end(),
                                           [&](const GlyphPos& g) { return g.y < c.baseline + 2; });
            if (it != glyphs.end()) first = int(it - glyphs.begin());
        }
        if (first < 0) {
            ensureCursorVisible();
            return true;
        }
        const int target = textLayout.closestOnLine(first, c.x);
        const int top = glyphs[size_t(target)].y - ascent();
        // The view scrolls one line when the target line comes within 19 pixels of the bottom or
        // top edge.
        if (sym == SDLK_DOWN && top + lineHeight() - scrollY >= y + h - 19)
            scrollY = roundToLines(std::min(scrollY + lineHeight(), std::max(scrollY, maxScrollY())));
        if (sym == SDLK_UP && top - scrollY <= y + 19) scrollY = roundToLines(std::max(0, scrollY - lineHeight()));
        moveCursor(target, shift);
        return true;
    }
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN: {
        // A page is the height less 40, in whole lines and at least one: h = 200 with 16-pixel
        // lines gives 10 lines, 160 pixels.
        const int lines = std::max(1, (h - 40) / lineHeight());
        const int step = lines * lineHeight();
        const Caret c = caretPoint(*this);
        const bool up = sym == SDLK_PAGEUP;
        const int first = textLayout.lineBegin(Geometry::clampToInt(int64_t(c.baseline) + (up ? -int64_t(step) : int64_t(step))));
        // With no line at the target point, the cursor goes to the start or the end of the text.
        const int target = first >= 0 ? textLayout.closestOnLine(first, c.x) : (up ? 0 : codePointCount());
        scrollY = roundToLines(std::clamp(Geometry::clampToInt(int64_t(scrollY) + (up ? -int64_t(step) : int64_t(step))), 0,
                                          maxScrollY()));
        moveCursor(target, shift);
        return true;
    }
    default: return false;
    }
}

bool GuiTextCtrl::handleCtrlKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_a:
        if (!text.empty()) {
            selAnchor = 0;
            // Select all sets the byte offsets directly to the whole text.
            selEnd = cursorIndex = codePointCount();
            selByteStart = 0;
            selByteEnd = int(text.size());
        }
        return true;
    case SDLK_c:
    case SDLK_x: {
        if (sym == SDLK_x && readOnly) return true;
        const std::string selected = getSelectedText();
        if (selected.empty()) return true;
        SDL_SetClipboardText(selected.c_str());
        if (sym == SDLK_x) deleteSelection();
        return true;
    }
    case SDLK_v: {
        if (readOnly) return true;
        char* clip = SDL_GetClipboardText();
        if (clip && *clip) {
            // The clipboard text is copied before SDL_free releases it.
            std::string pasted(clip);
            deleteSelection();
            if (!multiLine)
                std::replace_if(pasted.begin(), pasted.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
            insertAtCursor(pasted, true);
            clearSelection();
        }
        SDL_free(clip);
        return true;
    }
    // Ctrl with the arrows only scrolls, and scrolled clamps the result, so Ctrl+Right has no
    // limit of its own here.
    case SDLK_UP: scrollY = roundToLines(std::max(0, scrollY - lineHeight())); scrolled(); return true;
    case SDLK_DOWN: scrollY = roundToLines(std::min(scrollY + lineHeight(), maxScrollY())); scrolled(); return true;
    case SDLK_LEFT: scrollX = std::max(0, scrollX - 1); scrolled(); return true;
    case SDLK_RIGHT: scrollX = scrollX + 1; scrolled(); return true;
    case SDLK_HOME: ensureCursorVisible(); return true;
    // Ctrl+End resets both offsets to zero.
    case SDLK_END: scrollX = scrollY = 0; scrolled(); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Drawing

void GuiTextCtrl::draw(SDL_Renderer* r) {
    if (!r) return;
    SDL_Rect whole = rect();
    Palette::setDrawColour(r, Palette::White);
    Painter::fillRect(r, &whole);

    // Clip to the view, within whatever clip the caller has set.
    const SDL_Rect view{x, y, std::max(0, viewWidth()), std::max(0, viewHeight())};
    if (ClipScope clip(r); clip.narrow(view)) {
        // Only whole lines are drawn.
        const int firstTop = std::max(y + 2, y + 2 + lineHeight() * ceilDiv(scrollY - 2, lineHeight()));
        const int lastTop = std::max(y + 2, y + 2 + lineHeight() * floorDiv(view.h + scrollY - lineHeight() - 2, lineHeight()));
        // The selection background is drawn only while the control has focus.
        if (hasFocus) drawSelection(r, view);
        drawGlyphs(r, view, firstTop, lastTop);
        drawCaret(r, firstTop, lastTop);
    }

    if (multiLine) scroll.draw(r);
}

void GuiTextCtrl::drawSelection(SDL_Renderer* r, const SDL_Rect& view) {
    if (!hasSelection()) return;
    // The range is clamped to the laid-out glyphs in case the indices run past them.
    const int lo = std::max(0, std::min(selAnchor, selEnd));
    const int hi = std::min(int(glyphs.size()), std::max(selAnchor, selEnd));
    if (lo >= hi) return;
    // Rectangles outside the view would be clipped anyway; start at the
    // first line that reaches into it.
    const int64_t viewTop = int64_t(view.y) + scrollY, viewBottom = viewTop + view.h;
    auto it = std::partition_point(glyphs.begin(), glyphs.end(),
                                   [&](const GlyphPos& g) { return lineTop(g) + lineHeight() <= viewTop; });
    Palette::setDrawColour(r, Palette::TextSelection);
    for (size_t i = std::max(size_t(lo), size_t(it - glyphs.begin())); i < size_t(hi); ++i) {
        const GlyphPos g = glyphs[i];
        if (lineTop(g) >= viewBottom) break;
        const bool followed = i + 1 < glyphs.size() && glyphs[i + 1].y == g.y;
        // A glyph's highlight reaches to the next glyph on the same line, or uses its own width at
        // the end of a line, and is never narrower than 1 pixel.
        const int width = std::max(1, followed ? glyphs[i + 1].x - g.x : std::max(1, g.w));
        SDL_Rect rc{g.x - scrollX, lineTop(g) - scrollY, width, lineHeight()};
        Painter::fillRect(r, &rc);
    }
}

void GuiTextCtrl::drawGlyphs(SDL_Renderer* r, const SDL_Rect& view, int firstTop, int lastTop) {
    if (!face) return;
    const bool selection = hasSelection();
    const int lo = std::min(selAnchor, selEnd), hi = std::max(selAnchor, selEnd);
    GlyphBatch batch(r);
    auto it = std::partition_point(glyphs.begin(), glyphs.end(),
                                   [&](const GlyphPos& g) { return lineTop(g) < firstTop; });
    for (size_t i = size_t(it - glyphs.begin()); i < glyphs.size(); ++i) {
        const GlyphPos p = glyphs[i];
        const int top = lineTop(p);
        if (top > lastTop) break;
        // Tabs and newlines take up space but have no bitmap to draw.
        if (p.codepoint == '\t' || p.codepoint == '\n') continue;
        const int gx = p.x - scrollX;
        if (gx >= view.x + view.w || gx + p.w <= view.x) continue;
        if (top - scrollY >= view.y + view.h || top - scrollY + lineHeight() <= view.y) continue;
        const GlyphCache::Glyph* g = GlyphCache::lookup(face, p.codepoint);
        if (!g || !g->drawable) continue;
        // The bitmap's top is its bearing above the baseline, lifted by the same 3 pixels as the
        // caret.
        const SDL_Rect dst{gx, p.y - scrollY - g->top - 3, g->bitmapW, g->bitmapH};
        if (!SDL_HasIntersection(&dst, &view)) continue;
        // Selected glyphs are drawn white over the highlight and all others black; the range here
        // is not clamped, since i always lies within glyphs.
        const Uint8 c = selection && int(i) >= lo && int(i) < hi ? 255 : 0;
        GlyphCache::AtlasEntry a;
        if (GlyphCache::atlasEntry(r, face, p.codepoint, *g, a)) {
            batch.add(a, dst, c);
            continue;
        }
        // No atlas (cache off, or a glyph too big for a page): a texture of
        // its own, drawn in order with the rest.
        batch.flush();
        if (SDL_Texture* tex = GlyphCache::singleTexture(r, *g)) {
            SDL_SetTextureColorMod(tex, c, c, c);
            SDL_RenderCopy(r, tex, nullptr, &dst);
            // The texture is retired right after the copy instead of being kept.
            TextureGraveyard::retire(r, tex);
        }
    }
    batch.flush();
}

void GuiTextCtrl::drawCaret(SDL_Renderer* r, int firstTop, int lastTop) {
    if (!hasFocusShown || selAnchor != selEnd) return;
    const uint32_t now = clock();
    // Drawing also advances the blink: after the steady second the caret toggles at most once per
    // draw, each 500 ms.
    if (Ticks::elapsed(now, lastInputTicks) < 1000) {
        caretOn = true;
    } else if (Ticks::elapsed(now, lastBlinkTicks) >= 500) {
        caretOn = !caretOn;
        lastBlinkTicks = now;
    }
    if (!caretOn) return;
    const Caret c = caretPoint(*this);
    const int top = c.baseline - ascent() - 3;
    // The caret is drawn only on a line that is drawn whole.
    if (top < firstTop || top > lastTop) return;
    SDL_Rect rc{c.x - scrollX, top - scrollY, 2, lineHeight()};
    Palette::setDrawColour(r, Palette::Black);
    Painter::fillRect(r, &rc);
}
