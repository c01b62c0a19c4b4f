// Resident memory of the process while one HTML view shows page after page:
// each page is set, drawn, scrolled through, selected and copied, with real
// frames between (so retired textures are destroyed as in an application).
// The pages are generated and all differ: text of varying length, lists,
// bordered tables of varying shape and pictures of varying size. A second
// run shows one page again and again.
//
// The figure to watch is the resident memory after many pages next to the
// one after the first page, measured in the same run. Run it on both
// renderers from the build directory:
//   cd build && ./bench/HtmlPagesBench [pages]
//   SDL_RENDER_DRIVER=software ./bench/HtmlPagesBench
// SIGTERM or its time budget stops it between two pages.

#include "bench/BenchStop.h"
#include "bench/BenchWindow.h"
#include "core/AppWindow.h"
#include "core/GuiApplication.h"
#include "core/GuiWindow.h"
#include "core/SyntheticEvent.h"
#include "html/GuiHtmlBox.h"
#include "support/Base64.h"

#include <SDL2/SDL_image.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

class BenchEngine : public GuiApplication {};

using Clock = std::chrono::steady_clock;

// Resident memory of the whole process now, in MB.
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The highest resident memory so far, in MB.
double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A PNG of w x h with a colour gradient, as a data URI.
std::string pictureUri(int w, int h, int seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = 0xff000000u | Uint32((x * 255 / w + seed * 40) & 255) << 16 | Uint32((y * 255 / h) & 255) << 8 |
                     Uint32(seed * 70 & 255);
    }
    std::vector<unsigned char> png(size_t(w) * h * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
    const int ok = IMG_SavePNG_RW(s, rw, 0);
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (ok != 0 || size <= 0) return {};
    std::string text(base64_encode_buffer(png.data(), size_t(size), nullptr) + 1, '\0');
    text.resize(base64_encode_buffer(png.data(), size_t(size), text.data()));
    return "data:image/png;base64," + text;
}

const char* const kWords[] = {"Fenster", "Ansicht", "Tabelle", "Zeile",  "Spalte", "Bild",    "Verweis",
                              "Liste",   "Absatz",  "Text",    "Inhalt", "Seite",  "Rahmen",  "Schrift",
                              "kurz",    "lang",    "breit",   "hoch",   "neu",    "alt",     "und",
                              "oder",    "mit",     "ohne",    "eine",   "der",    "die",     "das"};

// A page of about `bytes` of markup, different for every seed.
std::string page(std::mt19937& rng, const std::vector<std::string>& pictures, size_t bytes) {
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto words = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            if (i) s += ' ';
            const int style = pick(12);
            const std::string w = kWords[pick(int(std::size(kWords)))];
            if (style == 0)
                s += "<b>" + w + "</b>";
            else if (style == 1)
                s += "<a href=\"https://example.org/" + std::to_string(rng()) + "\">" + w + "</a>";
            else if (style == 2)
                s += "<font color=\"#cc0000\">" + w + "</font>";
            else
                s += w;
        }
        return s;
    };
    std::string html = "<h1>" + words(3) + "</h1>";
    while (html.size() < bytes) {
        switch (pick(6)) {
        case 0: html += "<h2>" + words(2 + pick(4)) + "</h2>"; break;
        case 1: {
            html += pick(2) ? "<ul>" : "<ol>";
            for (int i = 0, n = 1 + pick(8); i < n; ++i) html += "<li>" + words(2 + pick(10)) + "</li>";
            html += "</ul>";
            break;
        }
        case 2: {
            html += pick(2) ? "<table border=1 cellpadding=" + std::to_string(pick(8)) + ">" : "<table>";
            const int rows = 1 + pick(20), columns = 1 + pick(6);
            for (int r = 0; r < rows; ++r) {
                html += "<tr>";
                for (int c = 0; c < columns; ++c) html += "<td>" + words(1 + pick(3)) + "</td>";
                html += "</tr>";
            }
            html += "</table>";
            break;
        }
        case 3:
            if (!pictures.empty() && pick(3) == 0) {
                html += "<img src=\"" + pictures[size_t(pick(int(pictures.size())))] + "\">";
                break;
            }
            [[fallthrough]];
        default: html += "<p>" + words(10 + pick(150)) + "</p>"; break;
        }
    }
    return html;
}

void frame(BenchEngine& engine) { engine.runFrame(); }

// Sets the page, draws it, scrolls to its end in wheel steps, selects in the
// view and copies it.
void show(BenchEngine& engine, AppWindow* aw, GuiHtmlBox* box, const std::string& html) {
    box->setHtml(html);
    frame(engine);
    const int steps = std::min(8, box->docHeight() / (GuiHtmlBox::WheelStep * 6) + 1);
    for (int i = 0; i < steps; ++i) {
        SDL_Event e = SyntheticEvent::wheel(aw->id, box->x + 50, box->y + 50, -6);
        engine.dispatchEvent(e);
        frame(engine);
    }
    SDL_Event down = SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, aw->id, box->x + 5, box->y + 5, SDL_BUTTON_LEFT);
    SDL_Event move = SyntheticEvent::motion(aw->id, box->x + 300, box->y + 200);
    SDL_Event up = SyntheticEvent::button(SDL_MOUSEBUTTONUP, aw->id, box->x + 300, box->y + 200, SDL_BUTTON_LEFT);
    SDL_Event copy = SyntheticEvent::key(SDL_KEYDOWN, aw->id, SDLK_c, KMOD_LCTRL);
    for (SDL_Event* e : {&down, &move, &up, &copy}) engine.dispatchEvent(*e);
    frame(engine);
}

}  // namespace

int main(int argc, char** argv) {
    const int pages = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000;
    BenchWindow::prepare();
    BenchEngine engine;
    AppWindow* aw = BenchWindow::open(engine, "HtmlPagesBench", 700, 300);
    if (!aw) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(aw->renderer, &info);

    std::vector<std::string> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(pictureUri(40 + 97 * i, 30 + 61 * i, i));

    auto* box = new GuiHtmlBox(nullptr, -1, 10, 10, 640, 259, SDL_Color{255, 255, 255, 255}, aw->renderer);
    aw->root->add(box);

    std::printf("renderer %s, %d different pages, then one page %d times\n", info.name, pages, pages / 10);
    std::printf("%8s %12s %12s %10s %10s\n", "pages", "resident MB", "peak MB", "vs page 1", "s");
    std::mt19937 rng(12345);
    const auto t0 = Clock::now();
    double first = 0;
    auto report = [&](int shown) {
        const double mb = residentMb();
        if (shown == 1) first = mb;
        std::printf("%8d %12.1f %12.1f %9.2fx %10.1f\n", shown, mb, peakMb(), mb / first,
                    std::chrono::duration<double>(Clock::now() - t0).count());
        std::fflush(stdout);
    };
    std::string last;
    for (int i = 1; i <= pages && !BenchStop::requested(); ++i) {
        last = page(rng, pictures, 2000 + rng() % 30000);
        show(engine, aw, box, last);
        if (i == 1 || i % (pages / 10 > 0 ? pages / 10 : 1) == 0) report(i);
    }
    std::printf("the same page again:\n");
    for (int i = 1; i <= pages / 10 && !BenchStop::requested(); ++i) {
        show(engine, aw, box, last);
        if (i % (pages / 20 > 0 ? pages / 20 : 1) == 0) report(i);
    }
    if (BenchStop::requested()) std::printf("stopped early\n");
    std::printf("vs page 1: resident memory now against the one after the first page\n");
    return 0;
}
