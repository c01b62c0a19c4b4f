#include "automation/DemoRecorder.h"

#include "automation/DemoControlLocator.h"
#include "core/AppWindow.h"
#include "core/EventLoop.h"
#include "core/GuiEngine.h"
#include "core/GuiWindow.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

// The language takes a `type` argument shorter than this.
constexpr size_t kTypeLimit = 32;

bool isModifierKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR: return true;
    default: return false;
    }
}

}  // namespace

DemoRecorder::DemoRecorder(GuiEngine* engine) : engine(engine) {
    if (const char* p = std::getenv("GUI_DEMO_RECORD")) path = p;
}

DemoRecorder::~DemoRecorder() {
    if (file) std::fclose(file);
}

bool DemoRecorder::open(std::string& message) {
    if (file || path.empty()) return true;
    file = std::fopen(path.c_str(), "w");
    if (!file) message = "Aufnahme nicht schreibbar: " + path;
    return file != nullptr;
}

// --- the text of the lines ---------------------------------------------------

std::string DemoRecorder::token(std::string_view text) {
    const bool bare = !text.empty() && text.find_first_of(" \t\r\"") == std::string_view::npos;
    if (bare) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string DemoRecorder::keySpec(SDL_Keycode key, Uint16 mod) {
    if (isModifierKey(key)) return "";
    const char* name = SDL_GetKeyName(key);
    if (!name || !*name) return "";
    std::string spec;
    // Letters as scripts write them: ctrl+a rather than ctrl+A.
    const std::string keyName = key >= SDLK_a && key <= SDLK_z ? std::string(1, char(key)) : std::string(name);
    if (mod & KMOD_CTRL) spec += "ctrl+";
    if (mod & KMOD_SHIFT) spec += "shift+";
    if (mod & KMOD_ALT) spec += "alt+";
    return spec + keyName;
}

std::vector<std::string> DemoRecorder::typePieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::string piece;
    auto flush = [&] {
        if (!piece.empty()) pieces.push_back(std::move(piece));
        piece.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        // One whole UTF-8 character: a lead byte and its continuation bytes.
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        const std::string_view c = text.substr(i, n);
        i += n;
        if (c == "\n") continue;  // a line of the script cannot hold it
        if (c == "\\") {
            flush();
            pieces.emplace_back(c);
            continue;
        }
        if (piece.size() + c.size() >= kTypeLimit) flush();
        piece += c;
    }
    flush();
    return pieces;
}

std::string DemoRecorder::exactMove(SDL_Point p) { return "move " + std::to_string(p.x) + " " + std::to_string(p.y); }

std::string DemoRecorder::buttonWord(int button) {
    switch (button) {
    case SDL_BUTTON_MIDDLE: return " middle";
    case SDL_BUTTON_RIGHT: return " right";
    default: return "";
    }
}

std::string DemoRecorder::moveLine(AppWindow* aw, SDL_Point p) const {
    GuiWindow* root = aw->root;
    if (pressedButtons || !root || !root->contains(p.x, p.y)) return exactMove(p);
    GuiObject* hit = root->widgetAt(p.x, p.y);
    if (!hit) return exactMove(p);
    std::string name, item;
    if (hit->itemAt(p.x, p.y, item))
        name = item;
    else
        name = hit->name;
    if (name.empty()) return exactMove(p);
    // The script aims at the click point of the name: it must reach the same
    // control, and the same item in it.
    SDL_Point aim{};
    std::string message;
    if (!DemoControlLocator::clickPoint(root, name, aim, message) || root->widgetAt(aim.x, aim.y) != hit)
        return exactMove(p);
    std::string aimedItem;
    if (!item.empty() && (!hit->itemAt(aim.x, aim.y, aimedItem) || aimedItem != item)) return exactMove(p);
    return "move_to " + token(name);
}

// --- writing -----------------------------------------------------------------

void DemoRecorder::settle() {
    openKind = Open::None;
    openLines.clear();
    openText.clear();
    if (file) openStart = std::ftell(file);
}

void DemoRecorder::rewrite() {
    if (!file) return;
    // A file that cannot go back (a pipe) keeps every version of the lines.
    if (std::fseek(file, openStart, SEEK_SET) != 0) openStart = std::ftell(file);
    for (const std::string& line : openLines) std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
    const long end = std::ftell(file);
    if (end >= 0 && ftruncate(fileno(file), end) != 0) {
        // A device keeps its length; the lines are written all the same.
    }
}

void DemoRecorder::append(const std::string& line) {
    settle();
    openLines = {line};
    rewrite();
    settle();
}

// --- input -------------------------------------------------------------------

void DemoRecorder::record(const SDL_Event& ev) {
    if (!file || !engine) return;
    switch (ev.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: break;
    default: return;
    }
    AppWindow* aw = engine->findWindow(EventLoop::windowOf(ev));
    if (!aw) return;

    // Events may come a little out of the order of their times (a run of
    // motions is folded into its last): the clock only goes forward.
    const int32_t gap = hasInput ? static_cast<int32_t>(ev.common.timestamp - lastInputMs) : 0;
    if (gap > static_cast<int32_t>(kPauseSeconds * 1000)) {
        const int32_t tenths = (gap + 50) / 100;
        append("wait " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    if (!hasInput || gap > 0) lastInputMs = ev.common.timestamp;
    hasInput = true;
    if (aw->id != window) {
        window = aw->id;
        append("window " + token(aw->title));
    }

    switch (ev.type) {
    case SDL_MOUSEMOTION: pointerMoved(aw, SDL_Point{ev.motion.x, ev.motion.y}); break;
    case SDL_MOUSEBUTTONDOWN: buttonDown(aw, ev.button.button, SDL_Point{ev.button.x, ev.button.y}); break;
    case SDL_MOUSEBUTTONUP: buttonUp(ev.button.button); break;
    case SDL_MOUSEWHEEL:
        if (ev.wheel.y != 0) append("wheel " + std::to_string(ev.wheel.y));
        break;
    case SDL_KEYDOWN: keyDown(ev.key); break;
    case SDL_TEXTINPUT: typed(ev.text.text); break;
    default: break;
    }
}

void DemoRecorder::pointerMoved(AppWindow* aw, SDL_Point p) {
    // A motion to where the pointer already is (some systems send one with a
    // click) moves nothing.
    const bool still = aw->id == pointerWindow && p.x == pointerAt.x && p.y == pointerAt.y;
    pointerWindow = aw->id;
    pointerAt = p;
    if (still) return;
    if (openKind == Open::Press) {
        // A drag starts: it starts exactly where the button went down.
        if (openLines.size() == 2)
            openLines.front() = exactMove(pressedAt);
        else
            openLines.insert(openLines.begin(), exactMove(pressedAt));
        rewrite();
    }
    if (pressedButtons) {
        // Every point of a drag is kept and reached at once, so that the
        // program sees the same motions again.
        append(exactMove(p) + " 0");
        return;
    }
    if (openKind != Open::Move) settle();
    openKind = Open::Move;
    openLines = {moveLine(aw, p)};
    rewrite();
}

void DemoRecorder::buttonDown(AppWindow* aw, int button, SDL_Point p) {
    if (button < SDL_BUTTON_LEFT || button > SDL_BUTTON_RIGHT) return;
    // The move that led here, unless the pointer is where it was.
    const bool moved = openKind == Open::Move || aw->id != pointerWindow || p.x != pointerAt.x || p.y != pointerAt.y;
    if (openKind != Open::Move) settle();
    openLines.clear();
    if (moved) openLines.push_back(moveLine(aw, p));
    pressedButtons |= 1u << (button - 1);
    openLines.push_back("mouse_down" + buttonWord(button));
    openKind = Open::Press;
    openButton = button;
    pressedAt = p;
    pointerWindow = aw->id;
    pointerAt = p;
    rewrite();
}

void DemoRecorder::buttonUp(int button) {
    if (button < SDL_BUTTON_LEFT || button > SDL_BUTTON_RIGHT) return;
    const bool held = pressedButtons & (1u << (button - 1));
    pressedButtons &= ~(1u << (button - 1));
    if (openKind == Open::Press && openButton == button) {
        openLines.back() = "click" + buttonWord(button);
        rewrite();
        settle();
        return;
    }
    // A release without its press (pressed before the recording) is the
    // program's concern, not the script's.
    if (held) append("mouse_up" + buttonWord(button));
}

void DemoRecorder::keyDown(const SDL_KeyboardEvent& key) {
    // A key that types a character comes again as the text input queued
    // behind it; the text is what the script types.
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT)
        return;
    const std::string spec = keySpec(key.keysym.sym, key.keysym.mod);
    if (!spec.empty()) append("key " + token(spec));
}

void DemoRecorder::typed(std::string_view text) {
    if (openKind != Open::Text) settle();
    openKind = Open::Text;
    openText += text;
    const std::vector<std::string> pieces = typePieces(openText);
    openLines.clear();
    for (const std::string& piece : pieces) openLines.push_back("type " + token(piece));
    rewrite();
    if (pieces.size() > 1) {
        // Full pieces stay as they are; only the last one may still grow.
        const std::string last = openLines.back();
        settle();
        openStart -= static_cast<long>(last.size() + 1);
        openKind = Open::Text;
        openText = pieces.back();
        openLines = {last};
    }
}

// --- windows -------------------------------------------------------------------

void DemoRecorder::tick(uint32_t) {
    if (!file || !engine) return;
    std::vector<std::pair<uint32_t, std::string>> now;
    for (AppWindow* aw : windowList)
        if (aw) now.emplace_back(aw->id, aw->title);
    if (!windowsKnown) {
        windowsKnown = true;
        windows = std::move(now);
        if (mainWindow) window = mainWindow->id;
        return;
    }
    auto has = [](const std::vector<std::pair<uint32_t, std::string>>& list, uint32_t id) {
        return std::any_of(list.begin(), list.end(), [id](const auto& w) { return w.first == id; });
    };
    for (const auto& w : windows)
        if (!has(now, w.first)) append("wait_window_closed " + token(w.second) + " " + kWindowSeconds);
    for (const auto& w : now)
        if (!has(windows, w.first)) append("wait_window " + token(w.second) + " " + kWindowSeconds);
    windows = std::move(now);
}
