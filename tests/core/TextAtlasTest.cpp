// The text atlas: lines packed into shared pages draw exactly as the text
// cache's own pictures, on every renderer, also after pages were emptied
// for new lines.
#include "common/GuiTestFixture.h"

#include "core/GuiEngine.h"
#include "core/TextAtlas.h"
#include "core/TextImageCache.h"

#include <string>
#include <vector>

namespace {

struct Renderer {
    const char* driver;  // SDL_HINT_RENDER_DRIVER
    bool usesPages;      // a software renderer takes the text cache's pictures
};

std::ostream& operator<<(std::ostream& os, const Renderer& r) { return os << r.driver; }

class TextAtlasLines : public GuiTest, public ::testing::WithParamInterface<Renderer> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().driver);
        start(Width, 120);
        if (!defaultFont) GTEST_SKIP() << "no font";
        r = win->renderer;
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(r, &info), 0);
        ASSERT_STREQ(info.name, GetParam().driver);
        TextAtlas::release(r);
    }
    void TearDown() override {
        GuiTest::TearDown();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    }

    // The line drawn from the text cache on the left half and from the
    // atlas on the right half of a background, read back; an empty text
    // when both halves are the same pixel for pixel.
    std::string compareHalves(const std::string& text, SDL_Color colour, SDL_Color background) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
        SDL_RenderClear(r);
        const TextImage cached = cachedText(r, defaultFont, text, colour);
        const AtlasText line = TextAtlas::get(r, defaultFont, text, colour);
        if (!cached || !line) return "no picture for \"" + text + "\"";
        if (line.source.w != cached.w || line.source.h != cached.h) return "other size for \"" + text + "\"";
        blit(r, cached, 3, 7);
        line.draw(r, Width / 2 + 3, 7);
        std::vector<uint32_t> left(size_t(Width / 2) * 40), right(left.size());
        const SDL_Rect l{0, 0, Width / 2, 40}, rr{Width / 2, 0, Width / 2, 40};
        SDL_RenderReadPixels(r, &l, SDL_PIXELFORMAT_RGBA8888, left.data(), Width / 2 * 4);
        SDL_RenderReadPixels(r, &rr, SDL_PIXELFORMAT_RGBA8888, right.data(), Width / 2 * 4);
        for (size_t i = 0; i < left.size(); ++i)
            if (left[i] != right[i])
                return "\"" + text + "\" differs at " + std::to_string(i % size_t(Width / 2)) + "," +
                       std::to_string(i / size_t(Width / 2));
        return "";
    }

    static constexpr int Width = 1000;
    SDL_Renderer* r = nullptr;
};

const SDL_Color Black{0, 0, 0, 255}, White{255, 255, 255, 255}, Blue{0, 120, 215, 255}, Grey{230, 230, 230, 255};

TEST_P(TextAtlasLines, DrawExactlyAsTheTextCachesPictures) {
    struct Case {
        std::string text;
        SDL_Color colour, background;
    } cases[] = {
        {"Eintrag 17", Black, White},
        {"Eintrag 17", White, Blue},  // a selected row
        {"Größe: 12 × 3 — fertig", Black, Grey},
        {"i", Black, White},
        {"Ein langer Eintrag mit Wörtern und Ziffern 0123456789", Blue, White},
    };
    for (const auto& c : cases) EXPECT_EQ(compareHalves(c.text, c.colour, c.background), "");
    if (GetParam().usesPages) {
        EXPECT_EQ(TextAtlas::pageCount(r), 1u);
        EXPECT_EQ(TextAtlas::lineCount(r), 5u);
        // Lines of one font share a page: no texture switch between rows.
        EXPECT_EQ(TextAtlas::get(r, defaultFont, "Eintrag 17", Black).texture,
                  TextAtlas::get(r, defaultFont, "i", Black).texture);
    } else {
        EXPECT_EQ(TextAtlas::pageCount(r), 0u);
    }
}

TEST_P(TextAtlasLines, FullPagesAreEmptiedOldestFirstAndTheirLinesMadeAgain) {
    // Far more lines than the pages hold, a hundred a frame, as a list
    // scrolled through many items asks for them.
    const int count = 6000;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(TextAtlas::get(r, defaultFont, "Zeile " + std::to_string(i), Black)) << i;
        if (i % 100 == 99) TextAtlas::advance(r);
    }
    if (GetParam().usesPages) {
        EXPECT_EQ(TextAtlas::pageCount(r), size_t(TextAtlas::MaxPages));
        EXPECT_LT(TextAtlas::lineCount(r), size_t(count));
        EXPECT_GT(TextAtlas::lineCount(r), 1000u);
    }
    // The newest lines are still there and right; the first ones, given up
    // long ago, are made again and right too.
    for (const int i : {count - 1, count - 100, 0, 1, 2500})
        EXPECT_EQ(compareHalves("Zeile " + std::to_string(i), Black, White), "") << i;
}

TEST_P(TextAtlasLines, LinesTooWideForAPageAndForgottenFontsComeFromTheTextCache) {
    std::string wide;
    while (wide.size() < 400) wide += "Breit ";
    const AtlasText line = TextAtlas::get(r, defaultFont, wide, Black);
    ASSERT_TRUE(line);
    const TextImage cached = cachedText(r, defaultFont, wide, Black);
    EXPECT_GT(cached.w, TextAtlas::PageWidth);
    EXPECT_EQ(line.texture, cached.texture);
    EXPECT_EQ(line.source.w, cached.w);
    EXPECT_EQ(TextAtlas::lineCount(r), 0u);

    TTF_Font* big = GuiEngine::loadFont(24);
    ASSERT_NE(big, nullptr);
    const AtlasText small = TextAtlas::get(r, defaultFont, "Abc", Black);
    const AtlasText large = TextAtlas::get(r, big, "Abc", Black);
    EXPECT_GT(large.source.h, small.source.h);
    TextAtlas::forgetFont(big);
    TextImageCache::forgetFont(big);
    TTF_CloseFont(big);
    EXPECT_EQ(TextAtlas::lineCount(r), GetParam().usesPages ? 1u : 0u);
    EXPECT_EQ(compareHalves("Abc", Black, White), "");
}

INSTANTIATE_TEST_SUITE_P(Renderers, TextAtlasLines,
                         ::testing::Values(Renderer{"opengl", true}, Renderer{"opengles2", true},
                                           Renderer{"software", false}),
                         [](const auto& info) { return std::string(info.param.driver); });

}  // namespace
