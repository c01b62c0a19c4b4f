// Comparing pictures: what counts as a differing pixel, and where the
// pictures of a failed check go.
#include "automation/DemoPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A grey picture with a dark vertical line at column `line` (none when -1).
DemoPicture::Surface picture(int w, int h, int line, Uint8 grey = 200) {
    // The surface uses 32-bit ABGR8888 pixels, so every picture in these tests has the same layout
    // and only its size, grey level and line differ.
    DemoPicture::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, grey, grey, grey, 255));
    if (line >= 0) {
        // The line is one column wide and runs the full height, so a line that finds no match adds
        // exactly h pixels, which is 8 in the cases below.
        const SDL_Rect r{line, 0, 1, h};
        SDL_FillRect(s.get(), &r, SDL_MapRGBA(s->format, 20, 20, 20, 255));
    }
    return s;
}

}  // namespace

TEST(DemoPictureComparison, APixelDiffersOnlyWhereNoNeighbourMatchesWithinTheTolerance) {
    const struct {
        const char* what;
        DemoPicture::Surface actual;
        int tolerance;
        long differing;
    } cases[] = {
        {"the same picture", picture(10, 8, 4), 0, 0},
        {"a line one pixel over", picture(10, 8, 5), 0, 0},
        {"a line two pixels over", picture(10, 8, 6), 8, 16},
        {"a background off by the tolerance", picture(10, 8, 4, 208), 8, 0},
        {"a background off by more", picture(10, 8, 4, 209), 8, 72},
        {"a missing line", picture(10, 8, -1), 8, 8},
        {"a picture a column wider", picture(11, 8, 4), 0, 8},
    };
    // Worked counts against this 10x8 reference: a line two columns over finds no neighbour, so
    // both its 8 pixels and the reference line's 8 count, giving 16. Grey 208 is 8 off and stays
    // within tolerance 8, while 209 makes all 80 minus the 8 line pixels differ, giving 72. An
    // eleventh column adds its 8 pixels.
    const DemoPicture::Surface expected = picture(10, 8, 4);
    for (const auto& c : cases) {
        DemoPicture::Surface diff;
        EXPECT_EQ(DemoPicture::countDifferences(expected.get(), c.actual.get(), c.tolerance, &diff), c.differing)
            << c.what;
        // A difference picture is made even when nothing differs, and it is as wide as the wider
        // of the two inputs.
        ASSERT_TRUE(diff) << c.what;
        EXPECT_EQ(diff->w, std::max(expected->w, c.actual->w)) << c.what;
    }
}

TEST(DemoPictureComparison, TheActualAndDifferencePicturesLieBesideTheReference) {
    // Only a dot in the file name starts an extension to replace. A name without one, a dot inside
    // a directory name such as "v1.0", or a leading dot has the suffix appended.
    EXPECT_EQ(DemoPicture::besidePath("bilder/gauge.png", ".diff.png"), "bilder/gauge.diff.png");
    EXPECT_EQ(DemoPicture::besidePath("gauge", ".actual.png"), "gauge.actual.png");
    EXPECT_EQ(DemoPicture::besidePath("v1.0/gauge", ".actual.png"), "v1.0/gauge.actual.png");
    EXPECT_EQ(DemoPicture::besidePath(".hidden", ".diff.png"), ".hidden.diff.png");
}

TEST(DemoPictureComparison, AControlsPictureIsCutToTheWindow) {
    const DemoPicture::Surface window = picture(10, 8, 4);
    // The rect is clipped to the 10x8 window: x runs from 3 to 10, giving 7, and y from -2 to 2 is
    // cut to 0 to 2, giving 2.
    const DemoPicture::Surface part = DemoPicture::cut(window.get(), SDL_Rect{3, -2, 20, 4});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->w, 7);
    EXPECT_EQ(part->h, 2);
    // Column 10 is one past the last column, so nothing overlaps and no picture is returned.
    EXPECT_EQ(DemoPicture::cut(window.get(), SDL_Rect{10, 0, 5, 5}), nullptr) << "wholly outside";
}
