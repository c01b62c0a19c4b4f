// Places on a texture page: inside the page, apart by the gap, never two
// on one pixel, whatever sizes come in whatever order.
#include "core/ShelfPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(ShelfPacker, PlacesStayInsideThePageAndApartByTheGapUntilItIsFull) {
    for (const int gap : {0, 1}) {
        std::mt19937 rng(11 + unsigned(gap));
        ShelfPacker packer(256, 128, gap);
        std::vector<SDL_Rect> placed;
        int refused = 0;
        for (int i = 0; i < 2000; ++i) {
            // Mostly lines of one height, now and then a lower or a taller one.
            const int kind = int(rng() % 10);
            const int h = kind < 7 ? 15 : kind < 9 ? 8 + int(rng() % 7) : 16 + int(rng() % 10);
            const int w = 1 + int(rng() % 90);
            SDL_Rect at;
            if (!packer.place(w, h, at)) {
                ++refused;
                continue;
            }
            ASSERT_EQ(at.w, w);
            ASSERT_EQ(at.h, h);
            ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x + w + gap <= 256 && at.y + h + gap <= 128)
                << at.x << "," << at.y << " " << w << "x" << h;
            const SDL_Rect withGap{at.x, at.y, w + gap, h + gap};
            for (const SDL_Rect& other : placed) {
                const SDL_Rect otherWithGap{other.x, other.y, other.w + gap, other.h + gap};
                ASSERT_FALSE(SDL_HasIntersection(&withGap, &otherWithGap))
                    << "gap " << gap << ": " << at.x << "," << at.y << " meets " << other.x << "," << other.y;
            }
            placed.push_back(at);
        }
        long area = 0;
        for (const SDL_Rect& rc : placed) area += long(rc.w) * rc.h;
        EXPECT_GT(area, 256 * 128 * 6 / 10);  // the page was used, not given up early
        EXPECT_GT(refused, 0);           // and it filled up
        packer.clear();
        SDL_Rect at;
        ASSERT_TRUE(packer.place(256 - gap, 128 - gap, at));  // all free again
        EXPECT_EQ(at.x, 0);
        EXPECT_EQ(at.y, 0);
        EXPECT_FALSE(packer.place(1, 1, at));
        EXPECT_FALSE(ShelfPacker(10, 10, gap).place(11, 1, at));
    }
}
