/*
 * Turns parsed blocks into positioned words, pictures, list markers, table border boxes and link
 * boxes, and answers queries about them. run() walks the blocks with a running y, adding each
 * kind's own gap, and stores the fonts pointer that layoutRuns and layoutTable use. layoutRuns
 * splits run text into blank-led tokens and wraps them greedily; layoutTable sizes columns from
 * single-line widths, then lays out each cell and groups each row into one line. Everything is
 * appended with increasing y, so linesIn, markersIn, imagesIn, framesIn, positionAt and linkAt
 * find their targets by binary search.
 */
#include "html/HtmlLayout.h"

#include "core/Geometry.h"
#include "html/HtmlFonts.h"
#include "html/HtmlText.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kParagraphGap = 6;
constexpr int kHeadingSpace = 10;
constexpr int kListItemGap = 2;
constexpr int kTableGap = 8;

int styleOf(const HtmlRun& run) {
    return (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0) |
           (run.underline ? TTF_STYLE_UNDERLINE : 0);
}

// Heading levels 1..3 use the sizes 28, 22 and 18 px.
int headingSize(int level) { return level <= 1 ? 3 : level == 2 ? 2 : 1; }

}  // namespace

// docHeight resets to 1, the same floor run() keeps, so an empty document still reports a height.
void HtmlLayout::clear() {
    textItems.clear();
    images.clear();
    listMarkers.clear();
    borderRects.clear();
    linkRects.clear();
    lines.clear();
    frames.clear();
    docHeight = 1;
}

void HtmlLayout::run(const std::vector<HtmlBlock>& blocks, int contentWidth, HtmlFonts& fontSet,
                     const PictureSize& pictureSize) {
    clear();
    fonts = &fontSet;
    // A width of at least 1 keeps wrapping and picture scaling working when the widget is squeezed
    // to nothing.
    const int width = std::max(1, contentWidth);
    int y = 0;
    for (const HtmlBlock& block : blocks) {
        switch (block.kind) {
        case HtmlBlock::Paragraph:
            // Each new y is summed in 64 bits and passed through Geometry::clampToHalfInt before
            // it is stored back as an int.
            y = Geometry::clampToHalfInt(int64_t(y) + layoutRuns(block.runs, 0, y, width, 0, true) + kParagraphGap);
            break;
        case HtmlBlock::Heading:
            y += kHeadingSpace;
            y = Geometry::clampToHalfInt(int64_t(y) + layoutRuns(block.runs, 0, y, width, headingSize(block.level), true) +
                           kParagraphGap);
            break;
        case HtmlBlock::ListItem: {
            // List text is shifted right by ListIndent and loses the same width, never below 1;
            // the marker records the item's top and text height, with x and w both ListIndent.
            const int height = layoutRuns(block.runs, ListIndent, y, std::max(1, width - ListIndent), 0, true);
            listMarkers.push_back(ListMarker{ListIndent, y, ListIndent, height, block.ordered, block.number});
            y = Geometry::clampToHalfInt(int64_t(y) + height + kListItemGap);
            break;
        }
        case HtmlBlock::Image: {
            int pw = 0, ph = 0;
            // A picture with no size callback, an unknown source or a non-positive size is skipped
            // and takes no vertical space.
            if (!pictureSize || !pictureSize(block.src, pw, ph) || pw < 1 || ph < 1) break;
            if (pw > width) {
                // Too-wide pictures shrink to the width with the height rounded to nearest: 400 x
                // 300 at width 200 gives (300 * 200 * 2 + 400) / 800 = 150.
                ph = std::max(1, Geometry::clampToHalfInt((int64_t(ph) * width * 2 + pw) / (int64_t(pw) * 2)));
                pw = width;
            }
            images.push_back(Image{0, y, pw, ph, block.src});
            y = Geometry::clampToHalfInt(int64_t(y) + ph + kParagraphGap);
            break;
        }
        case HtmlBlock::Table:
            y = Geometry::clampToHalfInt(int64_t(y) + layoutTable(block, 0, y, width) + kTableGap);
            break;
        default: break;
        }
    }
    docHeight = std::max(1, y);
}

void HtmlLayout::closeLine(size_t itemBegin, int top, int bottom) {
    // Only lines holding words are recorded, so their border ranges are always empty here.
    if (itemBegin == textItems.size()) return;  // nothing to draw on it
    lines.push_back(Line{top, bottom, itemBegin, textItems.size(), borderRects.size(), borderRects.size()});
}

int HtmlLayout::layoutRuns(const std::vector<HtmlRun>& runs, int left, int top, int width, int sizeIndex,
                           bool ownLines) {
    // Without a font at this size the runs produce no items and take no height.
    TTF_Font* base = fonts->font(sizeIndex, 0);
    if (!base) return 0;
    int lineSkip = TTF_FontLineSkip(base);
    if (lineSkip < 1) lineSkip = 16;

    int penX = left, penY = top, lineHeight = 0;
    bool first = true;
    bool wrapPending = false;  // a wrap whose token vanished: the next word starts the wrapped line
    size_t lineBegin = textItems.size();
    const int64_t right = int64_t(left) + width;

    for (const HtmlRun& run : runs) {
        const int style = styleOf(run);
        const std::string_view text = run.text;
        size_t pos = 0;
        while (pos < text.size()) {
            // A token: an optional single blank, then everything up to the next blank.
            size_t end = pos;
            // Each blank starts a token, so "a  b" yields "a", " " and " b": a run of blanks
            // becomes separate one-blank tokens.
            if (text[end] == ' ') ++end;
            while (end < text.size() && text[end] != ' ') ++end;
            std::string_view token = text.substr(pos, end - pos);
            pos = end;

            // A blank at the very start of a line is dropped, and a token that was only that blank
            // is skipped.
            if (penX == left && !token.empty() && token.front() == ' ') token.remove_prefix(1);
            if (token.empty()) continue;
            HtmlFonts::Measure m = fonts->measure(sizeIndex, style, token);
            bool wrapped = false;
            // A token wraps only when the pen is past the left edge, so a word wider than the
            // whole width sits alone on its line and overflows it.
            if (penX != left && int64_t(penX) + m.w > right) {
                // The closed line spans its tallest word, or lineSkip when it holds nothing
                // taller.
                if (ownLines) closeLine(lineBegin, penY, penY + (lineHeight ? lineHeight : lineSkip));
                penY = Geometry::clampToHalfInt(int64_t(penY) + (lineHeight ? lineHeight : lineSkip));
                penX = left;
                lineHeight = 0;
                lineBegin = textItems.size();
                wrapped = true;
                // The blank that caused the wrap is dropped and the rest remeasured; if nothing is
                // left, wrapPending makes the next word still count as starting a wrapped line,
                // except at the block's start.
                if (token.front() == ' ') {
                    token.remove_prefix(1);
                    if (token.empty()) {
                        wrapPending = !first;
                        continue;
                    }
                    m = fonts->measure(sizeIndex, style, token);
                }
            }
            TextItem item;
            item.x = penX;
            item.y = penY;
            item.w = m.w;
            item.h = m.h;
            item.text = std::string(token);
            item.sizeIndex = sizeIndex;
            item.style = style;
            item.colour = run.colour;
            item.charX = std::move(m.charX);
            item.startsBlock = first;
            // This flag lets text() put a blank where the line was wrapped; the block's first word
            // carries startsBlock instead.
            item.startsWrappedLine = (wrapped || wrapPending) && !first;
            // Each word of a link gets its own Link box, and item.link indexes it.
            if (!run.href.empty()) {
                linkRects.push_back(Link{item.x, item.y, item.w, item.h, run.href});
                item.link = int(linkRects.size() - 1);
            }
            textItems.push_back(std::move(item));
            penX = Geometry::clampToHalfInt(int64_t(penX) + m.w);
            lineHeight = std::max(lineHeight, m.h);
            first = false;
            wrapPending = false;
        }
    }
    // Table cells pass ownLines false because layoutTable groups their words into one line per
    // row.
    if (ownLines) closeLine(lineBegin, penY, penY + (lineHeight ? lineHeight : lineSkip));
    // Runs with no words still take one line: the result is then lineSkip.
    return Geometry::clampToHalfInt(int64_t(penY) + (lineHeight ? lineHeight : lineSkip) - top);
}

int HtmlLayout::layoutTable(const HtmlBlock& table, int left, int top, int width) {
    size_t columns = 0;
    // The widest row sets the column count; shorter rows leave their last columns empty.
    for (const HtmlRow& row : table.rows) columns = std::max(columns, row.size());
    if (columns == 0) return 0;
    const int pad = std::max(0, table.cellPadding);

    std::vector<int64_t> columnWidth(columns, 0);
    for (const HtmlRow& row : table.rows)
        for (size_t c = 0; c < row.size(); ++c) {
            int64_t sum = 2 * int64_t(pad);
            // Natural width: each run's text measured at size index 0 in plain style, summed, plus
            // padding on both sides, taking the maximum over the rows.
            for (const HtmlRun& run : row[c]) sum += fonts->width(0, 0, run.text);
            columnWidth[c] = std::max(columnWidth[c], sum);
        }
    int64_t total = 0;
    for (int64_t c : columnWidth) total += c;
    // Too-wide tables get equal columns: width 300 over 4 columns gives 75 each, but width 10 over
    // 20 columns gives 1 each and a total of 20, wider than the width.
    if (total > width) {
        const int64_t each = std::max<int64_t>(1, width / int64_t(columns));
        std::fill(columnWidth.begin(), columnWidth.end(), each);
        total = each * int64_t(columns);
    }
    const int tableWidth = Geometry::clampToHalfInt(total);
    const bool lined = table.border > 0;

    // The top line, then the left, right and column lines, whose height is
    // known once the rows are laid out.
    const size_t frameBegin = borderRects.size();
    // The left, right and inner column lines start with height 0 and get the table's full height
    // once all rows are laid out.
    if (lined) {
        borderRects.push_back(Box{left, top, tableWidth, 1});
        borderRects.push_back(Box{left, top, 1, 0});
        borderRects.push_back(Box{left + tableWidth - 1, top, 1, 0});
        int64_t columnLeft = left + columnWidth[0];
        for (size_t c = 1; c < columns; ++c) {
            borderRects.push_back(Box{Geometry::clampToHalfInt(columnLeft), top, 1, 0});
            columnLeft += columnWidth[c];
        }
    }
    const size_t frameEnd = borderRects.size();

    int rowTop = top;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const HtmlRow& row = table.rows[r];
        const size_t itemBegin = textItems.size();
        const size_t borderBegin = borderRects.size();
        int rowHeight = 0;
        int64_t cellLeft = left;
        for (size_t c = 0; c < row.size(); ++c) {
            // Cell text is laid out inside the column minus padding on both sides, at least 1
            // pixel wide.
            const int cellWidth = std::max<int>(1, Geometry::clampToHalfInt(columnWidth[c] - 2 * int64_t(pad)));
            const int h = layoutRuns(row[c], Geometry::clampToHalfInt(cellLeft + pad), Geometry::clampToHalfInt(int64_t(rowTop) + pad),
                                     cellWidth, 0, false);
            rowHeight = std::max(rowHeight, Geometry::clampToHalfInt(int64_t(h) + 2 * pad));
            cellLeft += columnWidth[c];
        }
        // A row with no cells still takes the height of its two paddings.
        if (rowHeight == 0) rowHeight = 2 * pad;
        // With lines, each row is followed by its own 1 px line.
        const int segment = rowHeight + (lined ? 1 : 0);
        if (lined) borderRects.push_back(Box{left, rowTop + rowHeight, tableWidth, 1});
        // A row becomes one line covering its cells' words and its bottom border; a row with
        // neither is not recorded.
        if (textItems.size() > itemBegin || borderRects.size() > borderBegin)
            lines.push_back(Line{rowTop, rowTop + segment, itemBegin, textItems.size(), borderBegin, borderRects.size()});
        rowTop = Geometry::clampToHalfInt(int64_t(rowTop) + segment);
    }
    if (lined) {
        // The loop starts after frameBegin, skipping the top line, so only the lines running down
        // the table are stretched.
        for (size_t b = frameBegin + 1; b < frameEnd; ++b) borderRects[b].h = rowTop - top;
        frames.push_back(Frame{top, rowTop, frameBegin, frameEnd});
    }
    return rowTop - top;
}

// ---------------------------------------------------------------------------
// Queries

std::pair<size_t, size_t> HtmlLayout::linesIn(int top, int bottom) const {
    // Both searches rely on tops and bottoms both rising along the vector: the first line ending
    // below top, then the first starting at or past bottom.
    auto first = std::partition_point(lines.begin(), lines.end(), [&](const Line& l) { return l.bottom <= top; });
    auto last = std::partition_point(first, lines.end(), [&](const Line& l) { return l.top < bottom; });
    return {size_t(first - lines.begin()), size_t(last - lines.begin())};
}

std::pair<size_t, size_t> HtmlLayout::markersIn(int top, int bottom) const {
    auto first = std::partition_point(listMarkers.begin(), listMarkers.end(),
                                      [&](const ListMarker& m) { return int64_t(m.y) + std::max(m.h, 6) <= top; });
    auto last = std::partition_point(first, listMarkers.end(), [&](const ListMarker& m) { return m.y < bottom; });
    return {size_t(first - listMarkers.begin()), size_t(last - listMarkers.begin())};
}

std::pair<size_t, size_t> HtmlLayout::imagesIn(int top, int bottom) const {
    auto first = std::partition_point(images.begin(), images.end(),
                                      [&](const Image& i) { return int64_t(i.y) + i.h <= top; });
    auto last = std::partition_point(first, images.end(), [&](const Image& i) { return i.y < bottom; });
    return {size_t(first - images.begin()), size_t(last - images.begin())};
}

std::pair<size_t, size_t> HtmlLayout::framesIn(int top, int bottom) const {
    auto first = std::partition_point(frames.begin(), frames.end(), [&](const Frame& f) { return f.bottom <= top; });
    auto last = std::partition_point(first, frames.end(), [&](const Frame& f) { return f.top < bottom; });
    return {size_t(first - frames.begin()), size_t(last - frames.begin())};
}

HtmlLayout::Position HtmlLayout::positionAt(int px, int py) const {
    if (textItems.empty()) return {};
    // Lines hold the items in order and do not overlap, so the nearest item
    // lies in the line at the point or in the nearest line with words above
    // or below it.
    const size_t at = size_t(std::partition_point(lines.begin(), lines.end(),
                                                  [&](const Line& l) { return l.bottom <= py; }) -
                             lines.begin());
    size_t from = at, to = at;
    // from steps back to the nearest earlier line with words, since table rows may hold only
    // border boxes.
    while (from > 0) {
        --from;
        if (lines[from].itemEnd > lines[from].itemBegin) break;
    }
    for (size_t i = at; i < lines.size(); ++i) {
        to = i + 1;
        // to runs through the first line below py that has words, so the point's own line and its
        // nearest word-holding neighbours are searched.
        if (lines[i].itemEnd > lines[i].itemBegin && lines[i].top > py) break;
    }
    int best = -1;
    size_t bestLine = 0;
    int64_t bestDistance = INT64_MAX;
    for (size_t l = from; l < to && l < lines.size(); ++l) {
        for (size_t i = lines[l].itemBegin; i < lines[l].itemEnd; ++i) {
            const TextItem& it = textItems[i];
            // The distance is 0 inside the item's rows; for an item at y 10 with h 20, py 5 gives
            // 5 and py 35 gives 6; ties keep the earlier item.
            const int64_t d = py < it.y ? int64_t(it.y) - py : py >= int64_t(it.y) + it.h ? py - (int64_t(it.y) + it.h) + 1 : 0;
            if (d < bestDistance) {
                bestDistance = d;
                best = int(i);
                bestLine = l;
            }
        }
    }
    if (best < 0) return {};

    // On that line, the first word reaching past px, else its last word.
    const int lineY = textItems[size_t(best)].y;
    int chosen = -1;
    for (size_t i = lines[bestLine].itemBegin; i < lines[bestLine].itemEnd; ++i) {
        const TextItem& it = textItems[i];
        // A table row's line mixes words of different heights and wrapped cell lines, so only
        // words at the nearest word's y count.
        if (it.y != lineY) continue;
        chosen = int(i);
        if (int64_t(it.x) + it.w > px) break;
    }
    const TextItem& it = textItems[size_t(chosen)];
    const int n = int(it.charX.size()) - 1;
    const int64_t rel2 = 2 * (int64_t(px) - it.x);
    // First boundary k with px - x < (charX[k] + charX[k + 1]) / 2.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (rel2 < int64_t(it.charX[size_t(mid)]) + it.charX[size_t(mid) + 1])
            hi = mid;
        else
            lo = mid + 1;
    }
    return Position{chosen, std::max(0, lo)};
}

int HtmlLayout::linkAt(int px, int py) const {
    // Only the lines covering row py are searched.
    auto [first, last] = linesIn(py, py + 1);
    for (size_t l = first; l < last; ++l)
        for (size_t i = lines[l].itemBegin; i < lines[l].itemEnd; ++i) {
            const TextItem& it = textItems[i];
            if (it.link >= 0 && px >= it.x && px < int64_t(it.x) + it.w && py >= it.y && py < int64_t(it.y) + it.h)
                return it.link;
        }
    return -1;
}

std::string HtmlLayout::text(Position a, Position b) const {
    if (b < a) std::swap(a, b);
    // Nothing is returned when the earlier position has no item, the positions are equal, or the
    // later one lies past the last word.
    if (a.item < 0 || a == b || size_t(b.item) >= textItems.size()) return {};
    std::string out;
    for (int i = a.item; i <= b.item; ++i) {
        const TextItem& it = textItems[size_t(i)];
        if (i > a.item) {
            // Words on one line join with the blanks their tokens already carry; only a block
            // start or a wrap adds a separator.
            if (it.startsBlock)
                out += '\n';
            else if (it.startsWrappedLine)
                out += ' ';
        }
        // Positions count code points, so HtmlText::byteOffset converts them to byte offsets
        // before the copy.
        const size_t from = i == a.item ? HtmlText::byteOffset(it.text, size_t(std::max(0, a.ch))) : 0;
        const size_t to = i == b.item ? HtmlText::byteOffset(it.text, size_t(std::max(0, b.ch))) : it.text.size();
        if (to > from) out.append(it.text, from, to - from);
    }
    return out;
}
