// Cairo panels send only what changed: whatever a program paints, the window
// shows exactly the buffer after the frame, and no more of the window than
// the change is drawn again.
#include "ControlsTestUtil.h"

#include "controls/GuiCairoPanel.h"
#include "core/WindowPicture.h"

#include <cairo.h>

#include <random>
#include <vector>

namespace {

// A still widget that counts its draws and says it reports its changes.
class Neighbour : public ProbeWidget {
public:
    using ProbeWidget::ProbeWidget;
    bool reportsChanges() override { return true; }
};

constexpr int X = 20, Y = 10, W = 120, H = 90;

}  // namespace

class CairoUploads : public GuiTest {};

TEST_F(CairoUploads, TheWindowShowsTheBufferAfterEveryFrameWhateverChanged) {
    start(200, 150);
    auto* p = add(new GuiCairoPanel(nullptr, -1, X, Y, W, H, SDL_Color{255, 255, 255, 255}, win->renderer));
    cairo_t* cr = p->context();
    std::mt19937 rng(7);
    auto unit = [&] { return double(rng() % 256) / 255; };
    for (int step = 0; step < 40; ++step) {
        // Opaque rectangles of any size, now and then a whole new picture
        // or nothing at all.
        const int kind = int(rng() % 8);
        if (kind == 0) {
            cairo_set_source_rgb(cr, unit(), unit(), unit());
            cairo_paint(cr);
        } else if (kind != 1) {
            cairo_set_source_rgb(cr, unit(), unit(), unit());
            cairo_rectangle(cr, rng() % W, rng() % H, 1 + rng() % 40, 1 + rng() % 30);
            cairo_fill(cr);
        }
        frames(1);
        std::vector<uint32_t> shown;
        ASSERT_TRUE(root->picture.read(win->renderer, shown));
        cairo_surface_flush(p->surface);
        for (int yy = 0; yy < H; ++yy)
            for (int xx = 0; xx < W; ++xx) {
                const uint32_t argb = *reinterpret_cast<const uint32_t*>(p->pixels + yy * p->stride + xx * 4);
                const uint32_t rgba = (argb << 8) | 0xFF;
                ASSERT_EQ(shown[size_t(Y + yy) * 200 + size_t(X + xx)] | 0xFF, rgba)
                    << "step " << step << " at " << xx << "," << yy;
            }
    }
}

TEST_F(CairoUploads, AChangeInOneCornerDrawsOnlyThatCornerAgain) {
    start(200, 150);
    auto* p = add(new GuiCairoPanel(nullptr, -1, X, Y, W, H, SDL_Color{255, 255, 255, 255}, win->renderer));
    // A widget beside the panel's far corner, inside its bounding box
    // were the whole panel drawn again.
    auto* beside = add(new Neighbour(X + W, Y + H - 10, 20, 20));
    cairo_set_source_rgb(p->context(), 1, 1, 1);
    cairo_paint(p->context());
    frames(3);
    const int draws = beside->draws;
    const uint32_t uploads = p->uploads;
    cairo_set_source_rgb(p->context(), 0, 0, 1);
    cairo_rectangle(p->context(), 0, 0, 5, 5);
    cairo_fill(p->context());
    frames(1);
    EXPECT_EQ(p->uploads, uploads + 1);
    EXPECT_EQ(beside->draws, draws) << "only the top left corner changed";
    std::vector<uint32_t> shown;
    ASSERT_TRUE(root->picture.read(win->renderer, shown));
    EXPECT_EQ(shown[size_t(Y + 2) * 200 + X + 2] | 0xFF, 0x0000FFFFu);
}

TEST_F(CairoUploads, AChangeMarkedDirtyDrawsOnlyWhatChangedAgain) {
    start(200, 150);
    auto* p = add(new GuiCairoPanel(nullptr, -1, X, Y, W, H, SDL_Color{255, 255, 255, 255}, win->renderer));
    p->setUploadOnlyWhenDirty(true);
    // Lies on the panel's far corner: drawn again whenever the whole panel is.
    auto* onTop = add(new Neighbour(X + W - 20, Y + H - 20, 20, 20));
    cairo_set_source_rgb(p->context(), 1, 1, 1);
    cairo_paint(p->context());
    p->markDirty();
    frames(3);
    const int draws = onTop->draws;
    cairo_set_source_rgb(p->context(), 0, 0, 1);
    cairo_rectangle(p->context(), 0, 0, 5, 5);
    cairo_fill(p->context());
    p->markDirty();
    frames(1);
    EXPECT_EQ(onTop->draws, draws) << "only the top left corner changed";
    std::vector<uint32_t> shown;
    ASSERT_TRUE(root->picture.read(win->renderer, shown));
    EXPECT_EQ(shown[size_t(Y + 2) * 200 + X + 2] | 0xFF, 0x0000FFFFu);
}
