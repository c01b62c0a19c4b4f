#include "automation/DemoDriver.h"

#include "automation/DemoScriptParser.h"
#include "core/GuiApplication.h"
#include "core/GuiEngine.h"

#include <cstdlib>
#include <fstream>

namespace {

// Far beyond any script; a path like /dev/zero must not eat the memory.
constexpr size_t kMaxScriptBytes = 64u << 20;

// The whole file, or false when it cannot be opened or not be read to its
// end: a folder opens as a stream on Linux, but every read from it fails.
bool readWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto n = static_cast<size_t>(in.gcount());
        if (text.size() + n > kMaxScriptBytes) return false;
        text.append(buffer, n);
    }
    return in.eof() && !in.bad();
}

}  // namespace

DemoDriver::DemoDriver(GuiEngine* engine)
    : engine(engine),
      pointer(engine),
      locator(pointer),
      runner(engine, steps, error, pointer, locator, trace, overlay),
      recorder(engine) {}

DemoDriver::~DemoDriver() {
    // A driver that goes before its engine leaves no pointer to itself.
    if (engine && engine->automation == this) engine->automation = nullptr;
}

void DemoDriver::engineClosing() {
    closeCaptionFont();
    recorder.engineClosing();
    engine = nullptr;
}

bool DemoDriver::startRecording() { return recorder.open(error); }

void DemoDriver::tick(uint32_t nowMs) {
    if (scriptLoaded) runner.tick(nowMs);
    recorder.tick(nowMs);
}

bool DemoDriver::filterUserInput(const SDL_Event& ev) {
    // Only what the program goes on to handle is recorded.
    if (scriptLoaded && !runner.filterUserInput(ev)) return false;
    recorder.record(ev);
    return true;
}

bool DemoDriver::loadScript(const std::string& path) {
    std::string text;
    if (!readWhole(path, text)) {
        steps.clear();
        error = "Drehbuch nicht lesbar: " + path;
        return false;
    }
    return parseScript(text);
}

bool DemoDriver::parseScript(const std::string& text) {
    const bool ok = DemoScriptParser::parse(text, steps, error);
    // Callers print the error through C-string formats; a NUL from the
    // script is kept visible.
    error = DemoTrace::printable(error);
    if (ok) scriptLoaded = true;
    return ok;
}

int DemoDriver::exitStatus() const {
    if (!scriptLoaded) return 0;
    switch (runner.runState) {
    case Finished:
    case Interrupted: return 0;  // done, or a person took over
    case Failed: return 1;
    default:
        // The program ended while the script was still to be played: that
        // is no success, whoever quit.
        SDL_Log("Skript nicht zu Ende gespielt: das Programm endete vorher");
        return 1;
    }
}

bool DemoDriver::overlayArea(AppWindow* window, SDL_Rect& out) {
    if (runner.runState != Running || !window) return false;
    out = overlay.area(window, pointer, runner.lastTick);
    return true;
}

void DemoDriver::drawOverlay(AppWindow* window, SDL_Renderer* r) {
    if (runner.runState != Running || !window || !r) return;
    overlay.draw(window, r, pointer, runner.lastTick);
}

int DemoDriver::runApplication(GuiApplication& app) {
    DemoDriver driver(&app);
    if (const char* script = std::getenv("GUI_DEMO_SCRIPT"); script && !driver.loadScript(script)) {
        SDL_Log("Fehler in %s", driver.error.c_str());
        return 1;
    }
    if (!driver.startRecording()) {
        SDL_Log("Fehler in %s", driver.error.c_str());
        return 1;
    }
    if (driver.wanted()) app.automation = &driver;
    app.run();
    return driver.exitStatus();
}
