// Drawing only what changed: how damage is merged, when a window presents,
// and how the wait mode sleeps on drivers that cannot wait.
#include "common/GuiTestFixture.h"
#include "core/DamageRegion.h"
#include "core/EventLoop.h"
#include "core/WindowPicture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Equality for SDL_Rect, used by the comparisons below; it sits in the unnamed namespace, so it
// stays local to this file.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Formats rectangles as (x,y wxh) for failure messages, so a wrong merge shows the whole result.
std::string describe(const std::vector<SDL_Rect>& rects) {
    std::string out;
    for (const SDL_Rect& r : rects)
        out += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
               std::to_string(r.h) + ") ";
    return out;
}

// A widget that tells its changes, so the window draws it only when damaged.
class QuietProbe : public ProbeWidget {
public:
    using ProbeWidget::ProbeWidget;
    bool reportsChanges() override { return true; }
};

}  // namespace

TEST(DamageRegionMerging, GivesFewRectanglesThatCoverEverythingAdded) {
    const struct {
        const char* what;
        std::vector<SDL_Rect> added;
        std::vector<SDL_Rect> expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"empty rectangles are nothing", {{5, 5, 0, 10}, {5, 5, 10, -1}}, {}},
        {"apart stay apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"touching become one", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"one inside another adds nothing", {{0, 0, 50, 50}, {10, 10, 5, 5}}, {{0, 0, 50, 50}}},
        {"cut to the window", {{-10, -10, 30, 30}, {990, 790, 50, 50}}, {{0, 0, 20, 20}, {990, 790, 10, 10}}},
        {"outside the window is nothing", {{2000, 0, 10, 10}}, {}},
        {"the nearest two of five are joined",
         {{0, 0, 10, 10}, {300, 0, 10, 10}, {600, 0, 10, 10}, {650, 0, 10, 10}, {0, 700, 10, 10}},
         {{0, 0, 10, 10}, {300, 0, 10, 10}, {600, 0, 60, 10}, {0, 700, 10, 10}}},
        {"most of the window is all of it", {{0, 0, 1000, 700}, {0, 750, 10, 10}}, {{0, 0, 1000, 800}}},
    };
    // Every case uses a 1000 by 800 window: 990 + 50 is cut to width 10, a rectangle at 2000
    // vanishes, and in the five-rectangle case the pair at 600 and 650 is the closest, so only
    // those two join into 600..660.
    for (const auto& c : cases) {
        DamageRegion damage;
        damage.setBounds(1000, 800);
        for (const SDL_Rect& r : c.added) damage.add(r);
        const std::vector<SDL_Rect> merged = damage.merged();
        EXPECT_EQ(merged.size(), c.expected.size()) << c.what << ": " << describe(merged);
        // Only as many entries as both lists hold are compared, so a wrong count is reported once
        // above and nothing is read past the end.
        for (size_t i = 0; i < std::min(merged.size(), c.expected.size()); ++i)
            EXPECT_TRUE(merged[i] == c.expected[i]) << c.what << ": " << describe(merged);
    }
}

TEST(DamageRegionMerging, ThousandsOfChangesBecomeTheirBoundingBox) {
    DamageRegion damage;
    damage.setBounds(4000, 4000);
    // 5000 squares of side 3 on a 40-pixel grid, 100 per row in 50 rows: the last starts at 99 *
    // 40 = 3960 and 49 * 40 = 1960, so the bounding box is 3963 by 1963.
    for (int i = 0; i < 5000; ++i) damage.add(SDL_Rect{(i % 100) * 40, (i / 100) * 40, 3, 3});
    const std::vector<SDL_Rect> merged = damage.merged();
    ASSERT_EQ(merged.size(), 1u) << describe(merged);
    EXPECT_TRUE(merged[0] == (SDL_Rect{0, 0, 3963, 1963})) << describe(merged);
    // After clear, the region reports itself empty.
    damage.clear();
    EXPECT_TRUE(damage.empty());
}

class Presents : public GuiTest {};

TEST_F(Presents, AWindowWhereNothingChangesPresentsNothingAndDrawsNothing) {
    start();
    auto* still = add(new QuietProbe(10, 10, 40, 40, SDL_Color{220, 30, 40, 255}));
    frames(3);  // the first picture, and the one after finding where it is kept
    // presents counts the frames the window put on screen; it is read after the first frames, so
    // later counts compare against a settled picture.
    const uint64_t presented = root->presents;
    const int draws = still->draws;
    // Thirty frames with no change must neither present anything nor call the widget's draw.
    frames(30);
    EXPECT_EQ(root->presents, presented);
    EXPECT_EQ(still->draws, draws);

    // A change is drawn and presented once, then all is still again.
    still->bgColor = SDL_Color{20, 40, 230, 255};
    // invalidate marks the widget as damaged; over the next five frames it must be drawn and
    // presented exactly once.
    still->invalidate();
    frames(5);
    EXPECT_EQ(root->presents, presented + 1);
    EXPECT_EQ(still->draws, draws + 1);
    std::vector<uint32_t> picture;
    ASSERT_TRUE(root->picture.read(win->renderer, picture));
    // Reads pixel (20,20) with 320 pixels per row; the OR with 0xFF keeps the lowest byte out of
    // the comparison, and 0x14, 0x28, 0xE6 are the new colour's 20, 40, 230.
    EXPECT_EQ(picture[20 * 320 + 20] | 0xFF, 0x1428E6FFu) << std::hex << picture[20 * 320 + 20];
}

TEST_F(Presents, OnlyTheDamagedPartIsDrawnAgain) {
    start();
    auto* left = add(new QuietProbe(10, 10, 40, 40));
    auto* right = add(new QuietProbe(200, 10, 40, 40));
    frames(3);
    const int leftDraws = left->draws, rightDraws = right->draws;
    // Damage on the right widget alone redraws it and leaves the left widget's draw count
    // unchanged.
    right->invalidate();
    frames(1);
    EXPECT_EQ(left->draws, leftDraws);
    EXPECT_EQ(right->draws, rightDraws + 1);
    // A widget moved by writing its place: both places are drawn again.
    right->x = 100;
    frames(1);
    std::vector<uint32_t> picture;
    ASSERT_TRUE(root->picture.read(win->renderer, picture));
    // Pixel (210,20) lay inside the widget at 200 and is outside the widget now at 100, so it must
    // show the window's background again.
    EXPECT_EQ(picture[20 * 320 + 210] | 0xFF, 0xC8C8C8FFu) << "the window's grey where it was";
    EXPECT_EQ(picture[20 * 320 + 110] | 0xFF, 0x0A141EFFu) << "its colour where it is";
}

TEST(WaitOnPollingDrivers, SleepsUntilTheNextTickButNeverLongerThanTheBound) {
    // sleepInsteadOfWait gives a sleep time for drivers that cannot wait for events, or nothing
    // where SDL really waits: offscreen and dummy sleep for the idle time capped at
    // PollingDriverSleepMs, or for the cap when no idle time is given.
    const uint32_t bound = EventLoop::PollingDriverSleepMs;
    const struct {
        const char* driver;
        std::optional<uint32_t> idle;
        std::optional<uint32_t> sleep;
    } cases[] = {
        {"offscreen", std::nullopt, bound},
        {"offscreen", 40u, 40u},
        {"offscreen", 100000u, bound},
        {"dummy", 0u, 0u},
        {"x11", 500u, std::nullopt},  // SDL waits for real there
        {"wayland", std::nullopt, std::nullopt},
        {nullptr, 20u, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventLoop::sleepInsteadOfWait(c.driver, c.idle), c.sleep)
            << (c.driver ? c.driver : "(none)") << " " << c.idle.value_or(-1);
}
