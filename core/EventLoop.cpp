#include "core/EventLoop.h"

#include "core/AppWindow.h"
#include "core/AutomationHook.h"
#include "core/GuiWindow.h"
#include "core/Ticks.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

bool requested = false;
bool pending = false;
uint32_t loopStart = 0;

}  // namespace

void EventLoop::requestRedraw() {
    requested = true;
    pending = true;
}

bool EventLoop::redrawRequested() { return requested; }
bool EventLoop::redrawPending() { return pending; }

void EventLoop::endFrame() {
    pending = requested;
    requested = false;
}

uint32_t EventLoop::startTicks() { return loopStart; }
void EventLoop::markStart() { loopStart = SDL_GetTicks(); }

bool EventLoop::focusChangeWaiting() {
    SDL_PumpEvents();
    SDL_Event queued[128];
    const int n = SDL_PeepEvents(queued, 128, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        switch (queued[i].window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_TAKE_FOCUS: return true;
        default: break;
        }
    }
    return false;
}

uint32_t EventLoop::windowOf(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_WINDOWEVENT: return ev.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return ev.key.windowID;
    case SDL_TEXTEDITING: return ev.edit.windowID;
    case SDL_TEXTINPUT: return ev.text.windowID;
    case SDL_MOUSEMOTION: return ev.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return ev.button.windowID;
    case SDL_MOUSEWHEEL: return ev.wheel.windowID;
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPBEGIN:
    case SDL_DROPCOMPLETE: return ev.drop.windowID;
    default: return 0;
    }
}

bool EventLoop::nextEvent(SDL_Event& out, AutomationHook* automation) {
    // A change of keyboard focus that the window system has already reported
    // must not wait behind a stream of injected input: a focus loss from
    // before a scripted click would act after it and close the menu the click
    // opened. SDL's queue goes first, in its own order, until it is handled.
    if (!injected.empty() && !focusChangeWaiting()) {
        out = injected.front();
        injected.pop_front();
        return true;
    }
    for (;;) {
        if (!SDL_PollEvent(&out)) {
            if (injected.empty()) return false;
            out = injected.front();
            injected.pop_front();
            return true;
        }
        // Only the motions up to the next other event are one run: a drag's
        // motions must not jump over its press. The hook sees the motion the
        // run is folded into, so that it knows where the pointer came to rest.
        SDL_Event later;
        while (out.type == SDL_MOUSEMOTION &&
               SDL_PeepEvents(&later, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
               later.type == SDL_MOUSEMOTION)
            SDL_PeepEvents(&out, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
        if (!automation || automation->filterUserInput(out)) return true;
    }
}

std::optional<uint32_t> EventLoop::idleTime(uint32_t now, bool busy, const std::vector<AppWindow*>& windows) const {
    // A frame in which something asked to be drawn again (an animation in a
    // tick, the answer to an event) is followed by another one.
    if (busy || !injected.empty() || redrawRequested() || redrawPending()) return 0;
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 0;
    std::optional<uint32_t> idle;
    for (AppWindow* aw : windows) {
        if (!aw->root) continue;
        const std::optional<uint32_t> at = aw->root->nextTickAt(now);
        if (!at) continue;
        const uint32_t ms = Ticks::until(now, *at);
        if (!idle || ms < *idle) idle = ms;
    }
    return idle;
}

std::optional<uint32_t> EventLoop::sleepInsteadOfWait(const char* videoDriver, std::optional<uint32_t> idle) {
    const std::string_view driver = videoDriver ? videoDriver : "";
    if (driver != "offscreen" && driver != "dummy") return std::nullopt;
    return std::min(idle.value_or(PollingDriverSleepMs), PollingDriverSleepMs);
}

void EventLoop::pace(uint32_t frameStart, int fps, bool waitMode, std::optional<uint32_t> idle) {
    const uint32_t frameMs = static_cast<uint32_t>(1000 / (fps > 0 ? fps : 60));
    const uint32_t elapsed = SDL_GetTicks() - frameStart;
    if (waitMode && (!idle || *idle > frameMs)) {
        if (const std::optional<uint32_t> sleep = sleepInsteadOfWait(SDL_GetCurrentVideoDriver(), idle)) {
            // Nothing wakes a sleep here but its end; the queue is looked at then.
            if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) SDL_Delay(*sleep);
            return;
        }
    }
    if (waitMode) {
        // Sleep until an event arrives or a widget needs its tick, but
        // never run faster than the frame rate.
        if (!idle)
            SDL_WaitEvent(nullptr);
        else if (*idle > frameMs)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(*idle, INT32_MAX)));
        else if (elapsed < frameMs)
            SDL_Delay(frameMs - elapsed);
        return;
    }
    if (elapsed < frameMs) SDL_Delay(frameMs - elapsed);
}
