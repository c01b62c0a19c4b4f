// Labels: eliding from the front with the real UI font, the path-separator
// preference, the one-entry cache, and where the text is drawn.
#include "ControlsTestUtil.h"

#include "controls/GuiLabel.h"

namespace {
const std::string kEllipsis = "\xE2\x80\xA6";
const SDL_Color kBg{240, 240, 240, 255};
}  // namespace

class Labels : public GuiTest {
protected:
    void SetUp() override {
        start(320, 100);
        ASSERT_NE(defaultFont, nullptr) << "data/fonts/Vera.ttf must be reachable from the working directory";
    }
    static int widthOf(const std::string& s) {
        int tw = 0, th = 0;
        EXPECT_EQ(TTF_SizeUTF8(defaultFont, s.c_str(), &tw, &th), 0);
        return tw;
    }
    std::string elide(const std::string& text, int width) {
        GuiLabel label(nullptr, -1, 0, 0, width, 20, kBg, text, defaultFont, GuiLabel::Elide);
        return label.displayText();
    }
};

TEST_F(Labels, ElidingKeepsTheLongestTailThatFits) {
    const std::string ae = "\xC3\xA4";  // ä, two bytes
    struct Case {
        std::string text;
        int width;
        std::string expected;
    } cases[] = {
        {"abcdefghij", widthOf("abcdefghij"), "abcdefghij"},
        {"abcdefghij", widthOf("abcdefghij") - 1, kEllipsis + "cdefghij"},
        {"abcdefghij", widthOf(kEllipsis + "ghij"), kEllipsis + "ghij"},
        {"abcdefghij", widthOf(kEllipsis + "ghij") - 1, kEllipsis + "hij"},
        // Tails start on a character boundary, never inside the two bytes.
        {ae + ae + ae + ae + "bb", widthOf(kEllipsis + ae + "bb"), kEllipsis + ae + "bb"},
        {ae + ae + ae + ae + "bb", widthOf(kEllipsis + ae + "bb") - 1, kEllipsis + "bb"},
        // Not even the ellipsis with the last character fits.
        {"abcdefghij", widthOf(kEllipsis + "j") - 1, kEllipsis},
        {"abcdefghij", 0, kEllipsis},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(elide(c.text, c.width), c.expected) << c.text << " in " << c.width;
}

TEST_F(Labels, ElidedPathStartsAtASeparator) {
    const std::string win = "C:\\Programme\\Firma\\Werkzeug\\Datei.txt";
    const std::string unix = "/home/anna/projekte/tarvex/notizen.md";
    struct Case {
        std::string text;
        std::string tailThatFits;
        std::string expected;
    } cases[] = {
        // The first tail that fits begins inside "Werkzeug"; the cut moves
        // on to the separator after it.
        {win, "rkzeug\\Datei.txt", "\\Datei.txt"},
        {win, "Werkzeug\\Datei.txt", "\\Datei.txt"},
        {win, "\\Werkzeug\\Datei.txt", "\\Werkzeug\\Datei.txt"},
        {unix, "ojekte/tarvex/notizen.md", "/tarvex/notizen.md"},
        {"C:/mixed\\dir/name", "xed\\dir/name", "\\dir/name"},
        // A separator as the last character is no place to cut.
        {"abc/defghi/", "hi/", "hi/"},
        // No separator after the tail: the tail stays.
        {win, "ei.txt", "ei.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elide(c.text, widthOf(kEllipsis + c.tailThatFits)), kEllipsis + c.expected) << c.tailThatFits;
}

TEST_F(Labels, WithoutTheFlagOrAFontTheWholeTextIsShown) {
    GuiLabel plain(nullptr, -1, 0, 0, 5, 20, kBg, "ein langer Text", defaultFont, GuiLabel::AlignLeft);
    EXPECT_EQ(plain.displayText(), "ein langer Text");
    GuiLabel fontless(nullptr, -1, 0, 0, 5, 20, kBg, "ein langer Text", nullptr, GuiLabel::Elide);
    EXPECT_EQ(fontless.displayText(), "ein langer Text");
    fontless.draw(win->renderer);  // nothing to draw, no trouble
}

TEST_F(Labels, CacheIsReusedForTheSameWidthAndTextOnly) {
    GuiLabel label(nullptr, -1, 0, 0, widthOf(kEllipsis + "fghij"), 20, kBg, "abcdefghij", defaultFont,
                   GuiLabel::Elide);
    EXPECT_EQ(label.displayText(), kEllipsis + "fghij");
    EXPECT_EQ(label.cacheWidth, label.w);
    // A planted entry proves the next answer comes from the cache.
    label.cacheDisplay = "planted";
    EXPECT_EQ(label.displayText(), "planted");

    label.w -= 1;
    EXPECT_EQ(label.displayText(), kEllipsis + "ghij");
    label.cacheDisplay = "planted";
    ASSERT_TRUE(label.setValue("xyzbcdefghij"));
    EXPECT_EQ(label.displayText(), kEllipsis + "ghij");
    std::string v;
    ASSERT_TRUE(label.getValue(v));
    EXPECT_EQ(v, "xyzbcdefghij");
}

TEST_F(Labels, ElidedTextIsDrawnInsideTheLabel) {
    const std::string text = "/usr/share/fonts/truetype/ttf-bitstream-vera/Vera.ttf";
    constexpr int X = 20, Y = 20, W = 150, H = 20;
    auto* label = add(new GuiLabel(nullptr, -1, X, Y, W, H, kBg, text, defaultFont, GuiLabel::Elide | GuiLabel::AlignLeft));
    // The longest tail that fits starts inside "ttf-bitstream-vera"; the cut
    // then moves on to the last separator.
    ASSERT_EQ(label->displayText(), kEllipsis + "/Vera.ttf");
    int first = 0, last = 0;
    ASSERT_TRUE(readRegion(win, SDL_Rect{0, Y, 320, H}).inkColumns(first, last));
    EXPECT_GE(first, X);
    EXPECT_LE(first, X + 2);
    const int shown = widthOf(kEllipsis + "/Vera.ttf");
    EXPECT_LT(last, X + shown);
    EXPECT_GT(last, X + shown - 4);

    // Without eliding the same text runs far past the label's right edge.
    add(new GuiLabel(nullptr, -1, X, 60, W, H, kBg, text, defaultFont, GuiLabel::AlignLeft));
    ASSERT_TRUE(readRegion(win, SDL_Rect{0, 60, 320, H}).inkColumns(first, last));
    EXPECT_GT(last, X + W + 50);
}

TEST_F(Labels, CentredTextSitsInTheMiddle) {
    constexpr int X = 20, W = 200;
    auto* label = add(new GuiLabel(nullptr, -1, X, 20, W, 24, kBg, "Mitte", defaultFont, 0));
    const int tw = widthOf("Mitte");
    int first = 0, last = 0;
    ASSERT_TRUE(readRegion(win, SDL_Rect{0, 20, 320, 24}).inkColumns(first, last));
    const int left = X + (W - tw) / 2;
    EXPECT_GE(first, left);
    EXPECT_LE(last, left + tw - 1);
    EXPECT_LE(first - left, 2);

    label->setValue("");
    EXPECT_FALSE(readRegion(win, SDL_Rect{0, 20, 320, 24}).inkColumns(first, last));
}

// ---------------------------------------------------------------------------
// Wrapping

class WrappedLabels : public Labels {
protected:
    static int lineSkip() { return TTF_FontLineSkip(defaultFont); }
    // The height that holds exactly n lines.
    static int heightFor(int n) { return TTF_FontHeight(defaultFont) + (n - 1) * lineSkip(); }
    std::vector<std::string> wrap(const std::string& text, int width, int lines) {
        GuiLabel label(nullptr, -1, 0, 0, width, heightFor(lines), kBg, text, defaultFont, GuiLabel::Wrap);
        return label.displayLines();
    }
};

TEST_F(WrappedLabels, LinesBreakAtBlanksAndTheLastOneEndsInAnEllipsisWhenTextIsLeft) {
    using Lines = std::vector<std::string>;
    const std::string ae = "\xC3\xA4";  // ä, two bytes
    const int two = widthOf("eins zwei");
    struct Case {
        std::string text;
        int width, lines;
        Lines expected;
    } cases[] = {
        {"eins zwei", two, 3, {"eins zwei"}},
        {"eins zwei drei", two, 3, {"eins zwei", "drei"}},
        {"  eins   zwei  drei ", widthOf("eins   zwei"), 3, {"eins   zwei", "drei"}},  // blanks at a break vanish
        {"eins zwei drei vier", two, 2, {"eins zwei", "drei vier"}},
        // Left over for the last line: as much of it as fits with an ellipsis.
        {"eins zwei drei", widthOf("eins" + kEllipsis), 1, {"eins" + kEllipsis}},
        {"eins zwei drei", widthOf("eins" + kEllipsis) - 1, 1, {"ein" + kEllipsis}},
        {"eins zwei drei vier", widthOf("eins zw" + kEllipsis), 1, {"eins zw" + kEllipsis}},
        // A word wider than the label breaks after a '/' where it can, else
        // between characters, never inside one.
        {"/usr/share/fonts", widthOf("/usr/share/f"), 3, {"/usr/share/", "fonts"}},
        {ae + ae + ae + ae, widthOf(ae + ae) + 1, 3, {ae + ae, ae + ae}},
        {"abcdef", 1, 3, {"a", "b", kEllipsis}},  // narrower than any character
        {"", two, 3, {}},
    };
    for (const Case& c : cases) {
        const Lines got = wrap(c.text, c.width, c.lines);
        EXPECT_EQ(got, c.expected) << c.text << " in " << c.width << " x " << c.lines << " lines";
    }
}

TEST_F(WrappedLabels, ALongTextCostsNoMoreThanTheLinesItShows) {
    // Only what the height holds is measured: a megabyte of text in two lines.
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "Wort " + std::to_string(i) + " ";
    const std::vector<std::string> got = wrap(text, 200, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].substr(got[1].size() - kEllipsis.size()), kEllipsis);
    for (const std::string& line : got) EXPECT_LE(widthOf(line), 200) << line;
}

TEST_F(WrappedLabels, WrappedTextIsDrawnInsideTheLabelInItsColour) {
    constexpr SDL_Color kRed{200, 0, 0, 255};
    constexpr int X = 30, Y = 10, W = 120;
    const int H = heightFor(2) + 4;
    add(new GuiLabel(nullptr, -1, X, Y, W, H, kRed,
                     "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum Überschreiben.", defaultFont,
                     GuiLabel::Wrap | GuiLabel::TextInColour | GuiLabel::AlignLeft));
    const PixelRegion all = readRegion(win, SDL_Rect{0, 0, 320, 100});
    int red = 0, outside = 0, black = 0;
    std::vector<bool> rowHasRed(100, false);
    for (int yy = 0; yy < 100; ++yy)
        for (int xx = 0; xx < 320; ++xx) {
            const SDL_Color c = all.at(xx, yy);
            const bool isRed = c.r > 150 && c.g < 90 && c.b < 90;
            black += all.ink(xx, yy);
            if (!isRed) continue;
            ++red;
            rowHasRed[size_t(yy)] = true;
            outside += xx < X || xx >= X + W || yy < Y || yy >= Y + H;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(black, 0);  // the colour, not black
    // Two bands of text: the second starts a line skip below the first.
    int firstTop = -1, secondTop = -1;
    for (int yy = 1; yy < 100; ++yy)
        if (rowHasRed[size_t(yy)] && !rowHasRed[size_t(yy - 1)]) (firstTop < 0 ? firstTop : secondTop) = yy;
    ASSERT_GE(secondTop, 0);
    EXPECT_NEAR(secondTop - firstTop, lineSkip(), 4);
}
