/*
 * Converts markup into a flat list of blocks in one pass with no element tree. scan walks the
 * markup, hands plain text to addText, skips comments and raw-text elements, and sends each tag to
 * openTag or closeTag. Inline tags save the current Style on a stack and change it; closing one
 * restores the saved style. addText stamps each text run with the current style and adds it to the
 * pending runs, or to the open table cell. Block tags flush the pending runs into a block, and
 * table tags collect cells into rows until closeTable emits one Table block. finish emits whatever
 * is still open, the table first.
 */
#include "html/HtmlParser.h"

#include "core/Palette.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::string_view::size_type npos = std::string_view::npos;

// The limit keeps a table's size sane for layout when an attribute is absurd.
constexpr int kMaxTableAttribute = 1000;

bool isSpace(char c)
{
    // Unlike isCollapsible, form feed and vertical tab also count here, as separators inside tags.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The white space that text collapses.
bool isCollapsible(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), lower);
    return result;
}

struct Entity {
    std::string_view name;
    char value;
};

// Each name includes its '&' and ';', so a candidate slice taken from the text is compared whole.
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '},
};

// Appends text with the six named entities decoded; with `collapse` every run
// of white space (a decoded &nbsp; included) becomes one blank.
void appendDecoded(std::string& out, std::string_view text, bool collapse)
{
    out.reserve(out.size() + text.size());
    auto put = [&](char c) {
        // A blank is added only when the output does not already end in one, so a run such as "
        // \n\t" becomes one blank, and so does a blank following text appended earlier to the same
        // string.
        if (collapse && isCollapsible(c)) {
            if (out.empty() || out.back() != ' ')
                out.push_back(' ');
            return;
        }
        out.push_back(c);
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&') {
            // The ';' must lie within the eight characters after '&'. For "&amp;x", the slice
            // "amp;x" has ';' at 3, so the candidate is the five characters "&amp;". An unknown
            // name such as "&copy;" falls through, and its '&' is kept as it stands.
            const std::size_t semicolon = text.substr(i + 1, 8).find(';');
            if (semicolon != npos) {
                const std::string_view candidate = text.substr(i, semicolon + 2);
                const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                                 [&](const Entity& e) { return e.name == candidate; });
                if (entity != std::end(kEntities)) {
                    put(entity->value);
                    i += candidate.size();
                    continue;
                }
            }
        }
        put(text[i++]);
    }
}

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isCollapsible);
}

struct Tag {
    bool closing = false;
    std::string name;
    std::string_view rest; // the body after the name
};

// Reads "<body>": a leading '/' marks a closing tag, a trailing '/' is
// dropped, and the name runs up to the first white space.
Tag readTag(std::string_view body)
{
    Tag tag;
    // "<br/>" gives the name "br", and "</P>" gives a closing "p". "< p>" starts with a blank, so
    // its name is empty and scan ignores it.
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (!body.empty() && body.back() == '/')
        body.remove_suffix(1);
    std::size_t end = 0;
    while (end < body.size() && !isSpace(body[end]))
        ++end;
    tag.name = lowered(body.substr(0, end));
    tag.rest = body.substr(end);
    return tag;
}

// True when the body closes the tag `name` ("/name", "/NAME ...", "/name/").
bool closesTag(std::string_view body, std::string_view name)
{
    // The name is compared case-insensitively, and it must end at white space, a final "/" or the
    // body's end, so "/scripts" does not close "script".
    if (body.size() < name.size() + 1 || body.front() != '/')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (lower(body[i + 1]) != name[i])
            return false;
    }
    const std::string_view rest = body.substr(name.size() + 1);
    return rest.empty() || isSpace(rest.front()) || rest == "/";
}

// Position just past the tag that closes `name`, searched from pos; the end
// of the input when there is none.  Every '<' is tried, so a '<' in a script
// ("a < b") cannot hide the closing tag.
std::size_t skipRawText(std::string_view html, std::size_t pos, std::string_view name)
{
    std::size_t gt = npos;
    for (std::size_t lt = html.find('<', pos); lt != npos; lt = html.find('<', lt + 1)) {
        // A '>' found for an earlier '<' is reused while it still lies ahead, so each '>' is
        // searched for only once. In "a < b) x();</script>", the '<' of "a < b" pairs with the '>'
        // of "</script>", fails, and that same '>' then closes "</script>".
        if (gt == npos || gt < lt) {
            gt = html.find('>', lt + 1);
            if (gt == npos)
                break;
        }
        if (closesTag(html.substr(lt + 1, gt - lt - 1), name))
            return gt + 1;
    }
    return html.size();
}

// Decimal integer at the start of the text ("2", " 4px"), clamped to
// [0, kMaxTableAttribute]; the fallback when there are no digits.
int readTableAttribute(const std::string* text, int fallback)
{
    if (!text)
        return fallback;
    std::size_t i = 0;
    while (i < text->size() && isSpace((*text)[i]))
        ++i;
    bool negative = false;
    if (i < text->size() && ((*text)[i] == '-' || (*text)[i] == '+'))
        negative = (*text)[i++] == '-';
    if (i >= text->size() || (*text)[i] < '0' || (*text)[i] > '9')
        return fallback;
    int value = 0;
    for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i)
        value = std::min(kMaxTableAttribute, value * 10 + ((*text)[i] - '0'));
    return negative ? 0 : value;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "#RRGGBB" (opaque) or "#RRGGBBAA".
std::optional<SDL_Color> readColour(std::string_view text)
{
    // The size is checked first, so front() is never read on an empty string.
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
        return std::nullopt;
    Uint8 channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // i steps over 1, 3, 5 and 7, so i / 2 fills red, green, blue and then alpha. Alpha stays
        // 255 in the seven-character form.
        channels[i / 2] = static_cast<Uint8>(high * 16 + low);
    }
    return SDL_Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

std::vector<HtmlBlock> HtmlParser::parse(std::string_view html)
{
    HtmlParser parser;
    parser.scan(html);
    parser.finish();
    // The parser is a local object, so its blocks are moved out rather than copied.
    return std::move(parser.blocks);
}

void HtmlParser::scan(std::string_view html)
{
    std::size_t pos = 0;
    while (pos < html.size()) {
        if (html[pos] != '<') {
            // Text runs up to the next '<', or to the end of the input when there is none.
            const std::size_t next = std::min(html.find('<', pos), html.size());
            addText(html.substr(pos, next - pos));
            pos = next;
            continue;
        }
        if (html.substr(pos, 4) == "<!--") {
            const std::size_t end = html.find("-->", pos + 4);
            if (end == npos)
                return; // an unterminated comment swallows the rest
            pos = end + 3;
            continue;
        }
        const std::size_t gt = html.find('>', pos + 1);
        if (gt == npos) {
            // A '<' with no '>' after it is not a tag, so it and everything after it show as text.
            addText(html.substr(pos));
            return;
        }
        const Tag tag = readTag(html.substr(pos + 1, gt - pos - 1));
        pos = gt + 1;
        // Tags with no name, such as "<>" or "< p>", are dropped.
        if (tag.name.empty())
            continue;
        if (tag.closing) {
            closeTag(tag.name);
            continue;
        }
        openTag(tag.name, readAttributes(tag.rest));
        // openTag ignores these names, but their content is skipped so that style rules and code
        // never show as text.
        if (tag.name == "style" || tag.name == "script")
            pos = skipRawText(html, pos, tag.name);
    }
}

HtmlParser::Attributes HtmlParser::readAttributes(std::string_view text)
{
    Attributes attributes;
    std::unordered_map<std::string, std::size_t> positions; // name -> index in attributes
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && isSpace(text[i]))
            ++i;
    };
    for (;;) {
        skipSpace();
        if (i >= text.size())
            break;
        const std::size_t nameStart = i;
        // A name ends at '=' or white space, so "checked" alone gets an empty value and "a = 1"
        // still pairs a with 1.
        while (i < text.size() && text[i] != '=' && !isSpace(text[i]))
            ++i;
        std::string name = lowered(text.substr(nameStart, i - nameStart));
        skipSpace();
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            skipSpace();
            std::size_t valueStart = i;
            std::size_t valueEnd;
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i];
                valueStart = i + 1;
                // A quoted value runs to the matching quote, or to the end when there is none; its
                // quote is then stepped over.
                valueEnd = std::min(text.find(quote, valueStart), text.size());
                i = std::min(valueEnd + 1, text.size());
            } else {
                while (i < text.size() && !isSpace(text[i]))
                    ++i;
                valueEnd = i;
            }
            // Values have their entities decoded, but their white space is kept as written.
            appendDecoded(value, text.substr(valueStart, valueEnd - valueStart), false);
        }
        // An empty name happens only for text such as "=x"; that value is read and dropped.
        if (name.empty())
            continue;
        // A hash of the names seen so far keeps a tag with very many
        // attributes linear; positions stay valid as entries are only appended.
        const auto [same, added] = positions.try_emplace(name, attributes.size());
        if (added)
            attributes.push_back({std::move(name), std::move(value)});
        else
            attributes[same->second].value = std::move(value);
    }
    return attributes;
}

const std::string* HtmlParser::findAttribute(const Attributes& attributes, std::string_view name)
{
    // The returned pointer points into attributes and is valid only while they live.
    for (const Attribute& attribute : attributes) {
        if (attribute.name == name)
            return &attribute.value;
    }
    return nullptr;
}

void HtmlParser::addText(std::string_view piece)
{
    // White space between block tags (source line breaks and indentation)
    // must not start a block of its own.
    if (!cellOpen && pendingRuns.empty() && isBlank(piece))
        return;
    HtmlRun run;
    appendDecoded(run.text, piece, true);
    if (run.text.empty())
        return;
    run.bold = style.bold;
    run.italic = style.italic;
    run.underline = style.underline;
    run.colour = style.colour;
    // Copying an HtmlLinkTarget shares its one string rather than copying the text.
    run.href = style.href;
    (cellOpen ? cell : pendingRuns).push_back(std::move(run));
}

std::optional<HtmlParser::InlineTag> HtmlParser::inlineTag(std::string_view name)
{
    static constexpr std::pair<std::string_view, InlineTag> kInlineTags[] = {
        {"b", Bold}, {"strong", Strong}, {"i", Italic}, {"em", Emphasis},
        {"u", Underline}, {"font", Font}, {"a", Anchor},
    };
    for (const auto& [tagName, tag] : kInlineTags) {
        if (tagName == name)
            return tag;
    }
    return std::nullopt;
}

void HtmlParser::openTag(const std::string& name, const Attributes& attributes)
{
    if (const std::optional<InlineTag> tag = inlineTag(name)) {
        // The style is saved before it changes, so closing the tag restores exactly what came
        // before.
        pushStyle(*tag);
        switch (*tag) {
        case Bold:
        case Strong: style.bold = true; break;
        case Italic:
        case Emphasis: style.italic = true; break;
        case Underline: style.underline = true; break;
        case Font:
            // A missing or malformed colour leaves the colour as it was, but the tag is still
            // pushed so its close pops cleanly.
            if (const std::string* colour = findAttribute(attributes, "color")) {
                if (const std::optional<SDL_Color> value = readColour(*colour))
                    style.colour = *value;
            }
            break;
        case Anchor: {
            style.underline = true;
            style.colour = Palette::Link;
            const std::string* href = findAttribute(attributes, "href");
            // An anchor without href still looks like a link but gets an empty target.
            style.href = HtmlLinkTarget(href ? *href : std::string());
            break;
        }
        case InlineTagCount: break;
        }
        return;
    }

    if (name == "p") {
        // flush runs before the kind changes, so the runs already gathered keep the kind they were
        // written under.
        flush();
        kind = HtmlBlock::Paragraph;
        level = 0;
    } else if (name == "h1" || name == "h2" || name == "h3") {
        flush();
        kind = HtmlBlock::Heading;
        // "h2" gives level 2 from its digit.
        level = name[1] - '0';
    } else if (name == "ul" || name == "ol") {
        flush();
        ordered = name == "ol";
        // Each list restarts numbering; li takes the next number whichever list kind is open.
        listCounter = 0;
    } else if (name == "li") {
        flush();
        kind = HtmlBlock::ListItem;
        number = ++listCounter;
    } else if (name == "br") {
        // A line break only ends the current block; the next one keeps the same kind until another
        // block tag sets it.
        flush();
    } else if (name == "img") {
        flush();
        // An image without src adds no block, but it still ends the block before it.
        if (const std::string* src = findAttribute(attributes, "src")) {
            HtmlBlock image;
            image.kind = HtmlBlock::Image;
            image.src = *src;
            blocks.push_back(std::move(image));
        }
    } else if (name == "table") {
        // A table inside a table is not supported: the outer one ends here
        // with what it has, so none of its cells are lost.
        closeTable();
        flush();
        tableRows.clear();
        // border defaults to 0 and cellpadding to 2, the same values closeTable resets them to.
        border = readTableAttribute(findAttribute(attributes, "border"), 0);
        cellPadding = readTableAttribute(findAttribute(attributes, "cellpadding"), 2);
        insideTable = true;
    } else if (name == "tr") {
        // Rows count only inside a table, and cells only inside an open row; otherwise these tags
        // are ignored.
        if (insideTable) {
            closeRow(); // an unclosed row ends where the next one starts
            rowOpen = true;
        }
    } else if (name == "td" || name == "th") {
        if (rowOpen) {
            closeCell(); // likewise an unclosed cell
            cellOpen = true;
        }
    }
}

void HtmlParser::closeTag(const std::string& name)
{
    if (const std::optional<InlineTag> tag = inlineTag(name))
        popStyle(*tag);
    else if (name == "p" || name == "h1" || name == "h2" || name == "h3" || name == "li")
        flush();
    else if (name == "table")
        closeTable();
    else if (name == "tr")
        closeRow();
    else if (name == "td" || name == "th")
        closeCell();
}

void HtmlParser::pushStyle(InlineTag tag)
{
    styleStack.push_back({tag, style});
    // openCount lets popStyle tell at once whether a tag of this kind is on the stack.
    ++openCount[tag];
}

void HtmlParser::popStyle(InlineTag tag)
{
    // The count makes a close without an open cheap, however deep the stack.
    if (openCount[tag] == 0)
        return;
    // The search walks back to the newest entry for the tag, which exists because its count is
    // above zero. Restoring that entry's saved style also undoes every tag opened after it, so
    // their counts drop too. In "<b><i>x</b>y", y is plain, and a later "</i>" is ignored.
    auto entry = styleStack.end();
    do
        --entry;
    while (entry->tag != tag);
    style = std::move(entry->style);
    for (auto it = entry; it != styleStack.end(); ++it)
        --openCount[it->tag];
    styleStack.erase(entry, styleStack.end());
}

void HtmlParser::flush()
{
    if (pendingRuns.empty())
        return;
    HtmlBlock block;
    block.kind = kind;
    block.runs = std::move(pendingRuns);
    // The level applies only to headings, and the list fields only to list items, so other blocks
    // carry zeros.
    block.level = kind == HtmlBlock::Heading ? level : 0;
    block.ordered = kind == HtmlBlock::ListItem && ordered;
    block.number = kind == HtmlBlock::ListItem ? number : 0;
    blocks.push_back(std::move(block));
    pendingRuns.clear();
}

void HtmlParser::closeCell()
{
    if (!cellOpen)
        return;
    row.push_back(std::move(cell));
    // cell is cleared after the move so it is certainly empty for the next cell.
    cell.clear();
    cellOpen = false;
}

void HtmlParser::closeRow()
{
    if (!rowOpen)
        return;
    // An open cell is closed first, so the last cell of an unclosed row is kept.
    closeCell();
    tableRows.push_back(std::move(row));
    row.clear();
    rowOpen = false;
}

void HtmlParser::closeTable()
{
    if (!insideTable)
        return;
    // The open row is closed first, so its cells end up in the table.
    closeRow();
    HtmlBlock table;
    table.kind = HtmlBlock::Table;
    table.rows = std::move(tableRows);
    table.border = border;
    table.cellPadding = cellPadding;
    blocks.push_back(std::move(table));
    tableRows.clear();
    border = 0;
    cellPadding = 2;
    insideTable = false;
}

void HtmlParser::finish()
{
    // The table is emitted before any pending runs, so text still waiting after an unclosed table
    // comes after it.
    closeTable();
    flush();
}
