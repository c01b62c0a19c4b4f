// Small documents that once took the process's memory or minutes: a
// bordered table of many rows and columns, a tag with very many attributes,
// long link targets over many words or under many tags, many large
// pictures, and page after page in one view. Each case runs in a child
// process of its own, so its peak resident memory (getrusage) is its own;
// the limits are about ten times what an idle machine needs, so a loaded
// machine passes and the old faults (gigabytes, minutes) do not.

#include "common/GuiTestFixture.h"
#include "core/TextureGraveyard.h"
#include "html/GuiHtmlBox.h"
#include "html/HtmlLayout.h"
#include "html/HtmlPageCache.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Under the sanitizers everything is slower and bigger: the inputs shrink
// by this factor where their size only scales the work, not the fault.
constexpr int kShrink = kSanitized ? 4 : 1;
// The address sanitizer keeps freed memory aside (256 MB) before reusing it.
constexpr long kSanitizerMb = kSanitized ? 300 : 0;

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Outcome {
    bool finished = false;  // the child ran the case to its end
    long growthKb = 0;      // its peak resident memory above the one it started with
    double cpuSeconds = 0;  // user and system time of the child
    std::string detail;     // what the case reported, or why it failed
};

class GuiHtmlBoxHostileDocumentTest : public GuiTest {
protected:
    // Runs the case in a child process with its own window; the case
    // returns a short report of what it saw.
    // The child's window uses the render driver named, else the default one.
    Outcome inChild(const std::function<std::string(GuiHtmlBoxHostileDocumentTest&)>& body,
                    const char* renderDriver = nullptr) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return {false, 0, 0, "no pipe"};
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            if (renderDriver) setenv("SDL_RENDER_DRIVER", renderDriver, 1);
            if (!kSanitized) {
                // A fault ends in a failed allocation instead of the machine's
                // memory (the sanitizers need their large address space).
                rlimit limit{size_t(3) << 30, size_t(3) << 30};
                setrlimit(RLIMIT_AS, &limit);
            }
            std::string report;
            bool finished = false;
            long before = 0;
            try {
                // The window, its renderer and the fonts are not the case's
                // cost: the count starts when an empty view has been drawn.
                start(700, 300);
                show("")->destroyLater();
                root->processRemovals();
                frames(1);
                // The peak so far includes the parent's: reset it to now.
                if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
                    std::fputs("5", clear);
                    std::fclose(clear);
                }
                before = peakKb();
                report = body(*this);
                finished = true;
            } catch (const std::exception& e) {
                report = e.what();
            }
            const std::string line =
                (finished ? "1 " : "0 ") + std::to_string(peakKb() - before) + " " + report;
            if (write(pipeFds[1], line.data(), line.size()) < 0) _exit(2);
            _exit(0);  // no clean-up: it would only cost time
        }
        close(pipeFds[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
        close(pipeFds[0]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        Outcome out;
        out.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        if (text.size() < 2) {
            out.detail = "the child ended with status " + std::to_string(status);
            return out;
        }
        out.finished = text[0] == '1';
        const size_t space = text.find(' ', 2);
        out.growthKb = std::atol(text.c_str() + 2);
        out.detail = space == std::string::npos ? "" : text.substr(space + 1);
        return out;
    }

    GuiHtmlBox* show(const std::string& html) {
        auto* b = add(new GuiHtmlBox(nullptr, -1, 10, 10, 640, 259, SDL_Color{255, 255, 255, 255}, win->renderer));
        b->setHtml(html);
        frames(1);
        dispatch(wheel(b->x + 20, b->y + 20, -1000000));  // to the end
        frames(1);
        return b;
    }
};

std::string repeated(const std::string& piece, int times) {
    std::string s;
    s.reserve(piece.size() * size_t(times));
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// A picture file of w x h in one colour.
bool writePicture(const std::filesystem::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 160, 60, 255));
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

TEST_F(GuiHtmlBoxHostileDocumentTest, SmallHostileDocumentsStayWithinTimeAndMemory) {
    const auto dir = std::filesystem::temp_directory_path() / ("tarvex-html-hostile-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto picture = dir / "gross.png";
    ASSERT_TRUE(writePicture(picture, 2000, 2000));

    const int n = 12000;
    const std::string href100k(100000 / kShrink, 'h');
    const std::string href10k(10000, 'k');
    // Forty names of the same file, so that every picture is a different one
    // to the view.
    std::string pictures;
    for (int i = 0; i < 40; ++i) pictures += "<img src=\"" + (dir / repeated("./", i)).string() + "gross.png\">";

    struct Case {
        const char* name;
        std::string html;
        long maxGrowthMb;  // resident memory the case may add
        double maxCpuSeconds;
        std::function<std::string(GuiHtmlBox&)> check;  // what it shows, checked in the child
        std::string expected;
    };
    const Case cases[] = {
        {"a bordered table of 12000 rows, one of them 12000 cells wide",
         "<table border=1><tr>" + repeated("<td>x</td>", n) + repeated("<tr>", n - 1) + "</table>", 100, 10,
         [](GuiHtmlBox& b) {
             return std::to_string(b.page.textItems.size()) + " words, " +
                    std::to_string(b.page.borderRects.size()) + " lines";
         },
         std::to_string(n) + " words, " + std::to_string(n + n + 2) + " lines"},
        {"a tag with 200000 different attributes",
         "<p " + [] {
             std::string a;
             for (int i = 0; i < 200000 / kShrink; ++i) a += "a" + std::to_string(i) + "=1 ";
             return a;
         }() + "b=2>Text</p>",
         150, 10, [](GuiHtmlBox& b) { return std::to_string(b.page.textItems.size()) + " words"; }, "1 words"},
        {"a 100 KB link target over 50000 words",
         "<a href=\"" + href100k + "\">" + repeated(" Wort", 50000 / kShrink) + "</a>", 100, 10,
         [](GuiHtmlBox& b) {
             const bool shared = b.page.linkRects.size() > 1 &&
                                 &b.page.linkRects.front().href.str() == &b.page.linkRects.back().href.str();
             return std::to_string(b.page.linkRects.size()) + " link words" + (shared ? "" : " (copied target)");
         },
         std::to_string(50000 / kShrink) + " link words"},
        {"a 10 KB link target under 30000 nested tags",
         "<a href=\"" + href10k + "\">" + repeated("<b>", 30000) + "fett" + repeated("<i>", 30000 / kShrink) + "x",
         100, 10,
         [](GuiHtmlBox& b) {
             return std::to_string(b.page.linkRects.size()) + " link words, target of " +
                    std::to_string(b.page.linkRects.empty() ? 0 : b.page.linkRects[0].href.str().size());
         },
         "2 link words, target of 10000"},
        {"40 pictures of 2000 x 2000", pictures, 250, 20,
         [](GuiHtmlBox& b) {
             // The last picture is in view at the end of the page.
             const auto& last = b.page.images.back();
             return std::to_string(b.page.images.size()) + " pictures of " + std::to_string(last.w) + " x " +
                    std::to_string(last.h);
         },
         "40 pictures of 626 x 626"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = inChild([&](GuiHtmlBoxHostileDocumentTest&) { return c.check(*show(c.html)); });
        EXPECT_TRUE(out.finished) << out.detail;
        if (!out.finished) continue;
        EXPECT_EQ(out.detail, c.expected);
        EXPECT_LE(out.growthKb, (c.maxGrowthMb + kSanitizerMb) * 1024) << out.growthKb / 1024 << " MB";
        EXPECT_LE(out.cpuSeconds, c.maxCpuSeconds);
        std::printf("[ figures  ] %s: %.2f s CPU, %ld MB more resident memory\n", c.name, out.cpuSeconds,
                    out.growthKb / 1024);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Many different pages one after another in one view, on both renderers:
// the process's memory stays near where the first pages left it (it grew by
// hundreds of megabytes on OpenGL while textures of changing sizes were made
// and given up per page).
TEST_F(GuiHtmlBoxHostileDocumentTest, ManyDifferentPagesKeepTheMemoryFlat) {
    const int pages = 160 / kShrink;
    const auto dir = std::filesystem::temp_directory_path() / ("tarvex-html-flat-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> pictures;
    for (int i = 0; i < 5; ++i) {
        pictures.push_back((dir / ("bild" + std::to_string(i) + ".png")).string());
        ASSERT_TRUE(writePicture(pictures.back(), 60 + 170 * i, 40 + 90 * i));
    }
    for (const char* driver : {"opengl", "software"}) {
        SCOPED_TRACE(driver);
        const Outcome out = inChild([&](GuiHtmlBoxHostileDocumentTest&) {
            auto* b = add(new GuiHtmlBox(nullptr, -1, 10, 10, 640, 259, SDL_Color{255, 255, 255, 255}, win->renderer));
            for (int page = 0; page < pages; ++page) {
                std::string html = "<h2>Seite " + std::to_string(page) + "</h2>";
                for (int i = 0; i < 5 + page * 13 % 60; ++i) {
                    html += "<p>Absatz" + repeated(" mit <b>Text</b>", 1 + (page + i) % 25) + "</p>";
                    if (i % 7 == 2) html += "<img src=\"" + pictures[size_t(page + i) % pictures.size()] + "\">";
                    if (i % 9 == 4) {
                        html += "<table border=1><tr>" + repeated("<td>Zelle</td>", 1 + (page + i) % 5) + "</tr>" +
                                repeated("<tr><td>z</td></tr>", (page * i) % 20) + "</table>";
                    }
                }
                b->setHtml(html);
                frames(1);
                for (int step = 0; step < 4; ++step) {
                    dispatch(wheel(b->x + 20, b->y + 20, -5));
                    frames(1);
                }
            }
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(win->renderer, &info);
            return std::string(info.name);
        }, driver);
        ASSERT_TRUE(out.finished) << out.detail;
        EXPECT_EQ(out.detail, driver);
        EXPECT_LE(out.growthKb, (60 + kSanitizerMb) * 1024) << out.growthKb / 1024 << " MB";
        EXPECT_LE(out.cpuSeconds, 120);
        std::printf("[ figures  ] %d pages on %s: %.2f s CPU, %ld MB more resident memory\n", pages, driver,
                    out.cpuSeconds, out.growthKb / 1024);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Pages of different lengths, with pictures of different sizes, one after
// another in one view: the strips of the page are rendered into the same
// textures again, so no texture is made or given up per page, and the
// pictures' pixels are let go when they leave the view.
TEST_F(GuiHtmlBoxHostileDocumentTest, PageAfterPageReusesTheStripTextures) {
    start(700, 300);
    const auto dir = std::filesystem::temp_directory_path() / ("tarvex-html-pages-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back((dir / ("bild" + std::to_string(i) + ".png")).string());
        ASSERT_TRUE(writePicture(pictures.back(), 100 + 300 * i, 50 + 200 * i));
    }
    auto* b = add(new GuiHtmlBox(nullptr, -1, 10, 10, 640, 259, SDL_Color{255, 255, 255, 255}, win->renderer));
    size_t textures = 0;
    for (int page = 0; page < 30; ++page) {
        SCOPED_TRACE(page);
        std::string html = "<h1>Seite " + std::to_string(page) + "</h1>";
        for (int i = 0; i < 3 + page * 7 % 40; ++i)
            html += "<p>Absatz " + std::to_string(i) + repeated(" mit Text", 1 + (page * i) % 30) + "</p>";
        html += "<img src=\"" + pictures[size_t(page) % 3] + "\"><table border=1><tr><td>a</td><td>b</td></tr></table>";
        b->setHtml(html);
        EXPECT_EQ(TextureGraveyard::pending(win->renderer), 0u) << "textures given up for a new page";
        frames(1);
        for (int step = 0; step < 6; ++step) {
            dispatch(wheel(b->x + 20, b->y + 20, -3));
            frames(1);
        }
        // The pool grows to the strips a view needs and is then only reused.
        EXPECT_GE(b->cachedTextures(), textures);
        textures = b->cachedTextures();
        EXPECT_LE(textures, size_t(259 / HtmlPageCache::StripHeight + 2 + HtmlPageCache::SpareStrips));
        EXPECT_EQ(TextureGraveyard::pending(win->renderer), 0u);
    }
    // The last page's picture still shows when scrolled to.
    const auto& image = b->page.images.back();
    b->scrollY = image.y;
    b->updateBar();
    const SDL_Color shown = pixelAt(b->x + 5, b->y + image.y - b->scrollY + 5);
    EXPECT_TRUE(sameColor(shown, SDL_Color{40, 160, 60, 255})) << shown;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
