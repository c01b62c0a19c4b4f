// Event routing through the engine's real dispatch and the window's rules.
#include "common/GuiTestFixture.h"
#include "core/SyntheticEvent.h"

#include "core/AutomationHook.h"

class Dispatch : public GuiTest {
protected:
    // Every test in this group starts with a 320 by 240 window.
    void SetUp() override { start(320, 240); }
};

TEST_F(Dispatch, QueuedMotionBurstIsOneEvent) {
    // The widget covers the whole window, so it receives every mouse event.
    auto* p = add(new ProbeWidget(0, 0, 320, 240));
    // 100 motions queued before one frame reach the widget as a single motion that carries the
    // last position, (99, 49).
    for (int i = 0; i < 100; ++i) push(motion(i, i / 2));
    frames(1);
    ASSERT_EQ(p->count(SDL_MOUSEMOTION), 1);
    EXPECT_EQ(p->locals.back().x, 99);
    EXPECT_EQ(p->locals.back().y, 49);
    // SDL_PEEKEVENT counts the motions left in SDL's queue without removing them, and none may
    // remain after folding.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION), 0);
    frames(1);
    // A second frame brings no further motion, so the folded motions were consumed and not held
    // back.
    EXPECT_EQ(p->count(SDL_MOUSEMOTION), 1);
}

// A drag whose events pile up while a frame is slow still reaches the widget
// as press, motion, release: the motions after the press are not folded into
// the one before it.
TEST_F(Dispatch, QueuedMotionsFoldOnlyUpToTheNextOtherEvent) {
    auto* p = add(new ProbeWidget(0, 0, 320, 240));
    push(motion(10, 10));
    push(button(SDL_MOUSEBUTTONDOWN, 10, 10));
    push(motion(30, 10));
    push(motion(40, 10));
    push(button(SDL_MOUSEBUTTONUP, 40, 10));
    // Four deliveries: the motion at 10, the press, one motion at 40 for the two after the press,
    // and the release.
    frames(4);
    ASSERT_EQ(p->locals.size(), 4u);
    const int xs[] = {10, 10, 40, 40};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(p->locals[i].x, xs[i]) << i;
    EXPECT_EQ(p->count(SDL_MOUSEMOTION), 2);
}

TEST_F(Dispatch, InjectedEventsComeFirstAndAreNotMerged) {
    auto* p = add(new ProbeWidget(0, 0, 320, 240));
    push(motion(5, 5));
    // Injected events skip SDL's queue; they come before the queued motion even though that motion
    // was pushed first.
    engine->injectEvent(motion(1, 1));
    engine->injectEvent(motion(2, 2));
    // One frame delivers only the first injected motion, so the second is not folded into it; the
    // next two frames bring 2 and then the queued 5.
    frames(1);
    ASSERT_EQ(p->locals.size(), 1u);
    EXPECT_EQ(p->locals[0].x, 1);
    frames(2);
    ASSERT_EQ(p->locals.size(), 3u);
    EXPECT_EQ(p->locals[1].x, 2);
    EXPECT_EQ(p->locals[2].x, 5);
}

// A focus loss the window system queued before a scripted press is handled
// before that press, however long the script has kept injecting: otherwise it
// closes the pop-up the press opened (seen on X11 right after a dialog closed).
TEST_F(Dispatch, WindowNoticesDoNotWaitBehindInjectedInput) {
    auto* opener = add(new ProbeWidget(0, 0, 100, 100));
    ProbeWidget* popup = nullptr;
    opener->onEvent = [&](ProbeWidget&, GuiEvent& ev) {
        // popup stays null until the first press, so later presses do not open a second pop-up.
        if (ev.sdl->type != SDL_MOUSEBUTTONDOWN || popup) return;
        popup = new ProbeWidget(0, 120, 80, 60);
        root->openPopup(popup);
    };
    // The focus loss goes into SDL's queue, while the motion and press are injected, and injected
    // events are otherwise served first.
    push(SyntheticEvent::windowEvent(win->id, SDL_WINDOWEVENT_FOCUS_LOST));
    engine->injectEvent(motion(10, 10));
    engine->injectEvent(button(SDL_MOUSEBUTTONDOWN, 10, 10));
    frames(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(root->activePopup, popup) << "the pop-up the press opened stays open";
    // inputs records what reached the application, in order; the notice must be there once and at
    // the front.
    EXPECT_EQ(engine->inputCount(SDL_WINDOWEVENT), 1u);
    EXPECT_EQ(engine->inputs.front().type, Uint32(SDL_WINDOWEVENT)) << "the notice came first";
}

TEST_F(Dispatch, CaptureKeepsMotionAndReleaseOnThePressedWidget) {
    auto* a = add(new ProbeWidget(0, 0, 100, 100));
    auto* b = add(new ProbeWidget(150, 0, 100, 100));
    // dispatch handles the event at once, with no frame; the press on a makes a hold the capture
    // and the focus.
    dispatch(button(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_EQ(root->capture, a);
    EXPECT_EQ(root->focus, a);
    EXPECT_TRUE(a->hasFocus);
    // While a holds the capture, motion and release over b still go to a, and the release then
    // ends the capture.
    dispatch(motion(160, 30));
    dispatch(button(SDL_MOUSEBUTTONUP, 160, 30));
    EXPECT_EQ(a->count(SDL_MOUSEMOTION), 1);
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(a->locals.back().x, 160);  // relative to a, which sits at 0
    EXPECT_TRUE(b->eventTypes.empty());
    EXPECT_EQ(root->capture, nullptr);
}

TEST_F(Dispatch, LocalCoordinatesAreRelativeToTheTarget) {
    auto* b = add(new ProbeWidget(150, 40, 100, 100));
    // 160 - 150 = 10 and 45 - 40 = 5.
    dispatch(button(SDL_MOUSEBUTTONDOWN, 160, 45));
    ASSERT_EQ(b->locals.size(), 1u);
    EXPECT_EQ(b->locals[0].x, 10);
    EXPECT_EQ(b->locals[0].y, 5);
}

TEST_F(Dispatch, HoverEntersAndLeaves) {
    auto* a = add(new ProbeWidget(0, 0, 100, 100));
    auto* b = add(new ProbeWidget(150, 0, 100, 100));
    // Two motions inside a count as one enter; moving to b leaves a and enters b, and moving over
    // nothing leaves b with no hover object.
    dispatch(motion(10, 10));
    dispatch(motion(20, 10));
    EXPECT_EQ(a->enters, 1);
    EXPECT_EQ(root->hover, a);
    dispatch(motion(160, 10));
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(b->enters, 1);
    dispatch(motion(120, 200));
    EXPECT_EQ(b->leaves, 1);
    EXPECT_EQ(root->hover, nullptr);
}

TEST_F(Dispatch, TopmostChildWins) {
    // Children added later lie on top, so the press at 60,60, where both overlap, reaches only
    // over.
    auto* under = add(new ProbeWidget(0, 0, 100, 100));
    auto* over = add(new ProbeWidget(50, 50, 100, 100));
    dispatch(button(SDL_MOUSEBUTTONDOWN, 60, 60));
    EXPECT_TRUE(under->eventTypes.empty());
    EXPECT_EQ(over->count(SDL_MOUSEBUTTONDOWN), 1);
    // Half-open rectangles: x + w is outside.
    dispatch(button(SDL_MOUSEBUTTONDOWN, 150, 60));
    // x 150 is over's right edge, so it is outside over and also outside under, which ends at 100;
    // no new press is counted.
    EXPECT_EQ(over->count(SDL_MOUSEBUTTONDOWN), 1);
}

TEST_F(Dispatch, WheelGoesToScrollableChildElseToFocus) {
    // The wheel goes to a scrollable child under the mouse; over a child that is not scrollable,
    // or over nothing, it goes to the focused widget.
    auto* list = add(new ProbeWidget(0, 0, 100, 100));
    list->scrollable = true;
    auto* label = add(new ProbeWidget(150, 0, 100, 100));
    auto* focused = add(new ProbeWidget(0, 150, 100, 50));
    root->setFocus(focused);

    dispatch(wheel(10, 10, 1));
    EXPECT_EQ(list->count(SDL_MOUSEWHEEL), 1);
    dispatch(wheel(160, 10, 1));
    EXPECT_EQ(label->count(SDL_MOUSEWHEEL), 0);
    EXPECT_EQ(focused->count(SDL_MOUSEWHEEL), 1);
    dispatch(wheel(300, 230, 1));  // over nothing
    EXPECT_EQ(focused->count(SDL_MOUSEWHEEL), 2);
}

TEST_F(Dispatch, KeysGoToFocusOrNowhere) {
    auto* a = add(new ProbeWidget(0, 0, 100, 100));
    // With no focus, a key press reaches no widget.
    dispatch(key(SDLK_a));
    EXPECT_TRUE(a->eventTypes.empty());
    root->setFocus(a);
    dispatch(key(SDLK_a));
    dispatch(key(SDLK_a, 0, SDL_KEYUP));
    EXPECT_EQ(a->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(a->count(SDL_KEYUP), 1);
}

TEST_F(Dispatch, FocusMovesAndTellsTheOldOwner) {
    auto* a = add(new ProbeWidget(0, 0, 100, 100));
    auto* b = add(new ProbeWidget(150, 0, 100, 100));
    root->setFocus(a);
    root->setFocus(a);  // unchanged: no focusLost
    EXPECT_EQ(a->focusLosses, 0);
    root->setFocus(b);
    EXPECT_EQ(a->focusLosses, 1);
    EXPECT_FALSE(a->hasFocus);
    EXPECT_TRUE(b->hasFocus);
    // A press on empty space leaves the focus where it is.
    dispatch(button(SDL_MOUSEBUTTONDOWN, 300, 230));
    EXPECT_EQ(root->focus, b);
}

TEST_F(Dispatch, ClickOutsidePopupClosesItAndReachesTheWidgetBelow) {
    auto* below = add(new ProbeWidget(100, 100, 100, 100));
    // The pop-up is not added with add; once it is closed, below is root's only child.
    auto* popup = new ProbeWidget(0, 0, 50, 50);
    root->openPopup(popup);
    EXPECT_EQ(root->activePopup, popup);
    // A press outside the pop-up closes it, clears popups and activePopup, and is still delivered
    // to the widget under it, which then takes the focus.
    dispatch(button(SDL_MOUSEBUTTONDOWN, 150, 150));
    EXPECT_TRUE(root->popups.empty());
    EXPECT_EQ(root->activePopup, nullptr);
    EXPECT_EQ(root->children.size(), 1u);  // the pop-up is gone
    EXPECT_EQ(below->count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(root->focus, below);
}

TEST_F(Dispatch, PopupTakesKeysAndClicksInside) {
    auto* focused = add(new ProbeWidget(100, 100, 100, 100));
    root->setFocus(focused);
    auto* popup = new ProbeWidget(0, 0, 50, 50);
    root->openPopup(popup);
    // While the pop-up is open it receives keys even though another widget has the focus, and its
    // presses carry coordinates relative to itself.
    dispatch(key(SDLK_DOWN));
    dispatch(button(SDL_MOUSEBUTTONDOWN, 10, 12));
    dispatch(button(SDL_MOUSEBUTTONUP, 10, 12));
    EXPECT_EQ(popup->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(popup->count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(popup->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(popup->locals.back().y, 12);
    EXPECT_TRUE(focused->eventTypes.empty());
}

TEST_F(Dispatch, OpeningAChildAsPopupDoesNotMoveIt) {
    root->x = 0;
    auto* p = add(new ProbeWidget(30, 40, 50, 50));
    // Opening the same child twice neither moves it nor lists it twice, whether as a child or as a
    // pop-up.
    root->openPopup(p);
    root->openPopup(p);
    EXPECT_EQ(p->x, 30);
    EXPECT_EQ(p->y, 40);
    EXPECT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->popups.size(), 1u);
}

TEST_F(Dispatch, WidgetDeletedDuringItsOwnEventIsGoneAfterwards) {
    auto* victim = add(new ProbeWidget(0, 0, 100, 100));
    victim->tooltip = "weg";
    auto* other = add(new ProbeWidget(150, 0, 100, 100));
    dispatch(motion(10, 10));  // victim is the hover object
    frames(1);
    // From its next press on, the victim asks to be removed while handling that press; once
    // dispatch returns, it must be gone and every root pointer to it cleared, including the
    // tooltip object set by the earlier hover and frame.
    victim->onEvent = [](ProbeWidget& self, GuiEvent&) { self.destroyLater(); };
    dispatch(button(SDL_MOUSEBUTTONDOWN, 10, 10));
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0], other);
    EXPECT_EQ(root->focus, nullptr);
    EXPECT_EQ(root->capture, nullptr);
    EXPECT_EQ(root->hover, nullptr);
    EXPECT_EQ(root->tooltipObject, nullptr);
    // Further input and frames must not touch the deleted widget.
    dispatch(button(SDL_MOUSEBUTTONUP, 10, 10));
    dispatch(motion(20, 20));
    // Nothing is checked after these calls; the test relies on them not touching the freed widget.
    frames(2);
}

TEST_F(Dispatch, RemovalIsQueuedOnce) {
    auto* victim = add(new ProbeWidget(0, 0, 100, 100));
    // Calling destroyLater twice queues the widget once, and processRemovals then deletes it.
    victim->destroyLater();
    victim->destroyLater();
    EXPECT_EQ(root->removalQueue.size(), 1u);
    root->processRemovals();
    EXPECT_TRUE(root->children.empty());
}

TEST_F(Dispatch, UnknownWindowIdIsDropped) {
    auto* p = add(new ProbeWidget(0, 0, 320, 240));
    // Window id 4242 matches no window, so the motion reaches neither the application's input
    // record nor the widget.
    dispatch(motion(5, 5, 4242));
    EXPECT_TRUE(engine->inputs.empty());
    EXPECT_TRUE(p->eventTypes.empty());
}

TEST_F(Dispatch, EventsWithoutWindowGoToTheActiveWindow) {
    auto* p = add(new ProbeWidget(0, 0, 320, 240));
    root->setFocus(p);
    // A user event carries no window id; it goes to the active window, where the focused widget
    // receives it.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    dispatch(user);
    EXPECT_EQ(p->count(SDL_USEREVENT), 1);
}

TEST_F(Dispatch, CloseButtonEndsTheProgramAfterBroadcast) {
    auto* p = add(new ProbeWidget(0, 0, 320, 240));
    // A second window with its own widget, so that what each window receives can be told apart.
    AppWindow* second = engine->createWindow("zwei", 0, 0, 100, 100, SDL_WINDOW_SHOWN, SDL_Color{0, 0, 0, 255});
    auto* q = second->root->add(new ProbeWidget(0, 0, 10, 10));
    auto* qp = static_cast<ProbeWidget*>(q);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = second->id;
    // Closing the second window ends the whole program: after one frame, both quitRequested and
    // stopped are set.
    engine->injectEvent(close);
    frames(1);
    EXPECT_TRUE(engine->quitRequested);
    EXPECT_TRUE(engine->stopped);
    // The window's own close event is neutralised; every window then gets
    // the synthetic close, which the application keeps from the widgets.
    int closes = 0, neutralised = 0;
    for (const SDL_Event& e : engine->inputs) {
        if (e.type != SDL_WINDOWEVENT) continue;
        // A synthetic close has window id 0, while the real event keeps its window id but becomes
        // SDL_WINDOWEVENT_NONE.
        closes += e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == 0;
        neutralised += e.window.event == SDL_WINDOWEVENT_NONE && e.window.windowID == second->id;
    }
    // There are two synthetic closes, one per window; the main window's widget sees no window
    // event, and the second window's widget sees one.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(neutralised, 1);
    EXPECT_EQ(p->count(SDL_WINDOWEVENT), 0);
    EXPECT_EQ(qp->count(SDL_WINDOWEVENT), 1);
}

TEST(DispatchNoWindow, QuitWithoutWindowEndsTheLoop) {
    // A TestEngine with no window at all, where SDL_QUIT only sets quitRequested.
    TestEngine engine;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    engine.dispatchEvent(quit);
    EXPECT_TRUE(engine.quitRequested);
}

TEST_F(Dispatch, QuitWithAWindowIsDeliveredInstead) {
    // The engine hands SDL_QUIT to the application like any other event; the
    // application base then ends the program.
    SDL_Event quit = SyntheticEvent::quit();
    dispatch(quit);
    // inputs shows that the application received the quit exactly once.
    EXPECT_EQ(engine->inputCount(SDL_QUIT), 1u);
    EXPECT_TRUE(engine->quitRequested);
}

TEST_F(Dispatch, FullscreenKeyRules) {
    auto* p = add(new ProbeWidget(0, 0, 320, 240));
    root->setFocus(p);
    // Plain F11 in the main window, and its key repeats, are kept from the focused widget.
    dispatch(key(SDLK_F11));
    EXPECT_EQ(p->count(SDL_KEYDOWN), 0) << "plain F11 in the main window is the engine's";
    SDL_Event repeat = key(SDLK_F11);
    repeat.key.repeat = 1;
    dispatch(repeat);
    EXPECT_EQ(p->count(SDL_KEYDOWN), 0);

    // With Ctrl held, F11 is delivered like any other key.
    dispatch(key(SDLK_F11, KMOD_LCTRL));
    EXPECT_EQ(p->count(SDL_KEYDOWN), 1) << "F11 with Ctrl is an ordinary key";

    AppWindow* dlg = engine->createDialogWindow("Dialog", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 100, 80,
                                                SDL_WINDOW_SHOWN, SDL_Color{255, 255, 255, 255});
    auto* inDialog = static_cast<ProbeWidget*>(dlg->root->add(new ProbeWidget(0, 0, 100, 80)));
    dlg->root->setFocus(inDialog);
    // The key carries the dialog's window id, so it goes to the dialog's focused widget.
    dispatch(key(SDLK_F11, 0, SDL_KEYDOWN, dlg->id));
    EXPECT_EQ(inDialog->count(SDL_KEYDOWN), 1) << "F11 in a dialog window is an ordinary key";

    // While the dialog is modal, F11 sent to the main window is handed on, and inputs grows by
    // one.
    engine->setModal(dlg->root);
    const size_t before = engine->inputs.size();
    dispatch(key(SDLK_F11));
    EXPECT_EQ(engine->inputs.size(), before + 1) << "F11 while modal is passed to the application";
}

namespace {

// Automation hook that appends each command id it is handed to the given vector and blocks user
// key presses; its other hooks do nothing.
struct RecordingDriver : AutomationHook {
    // Not owned: the vector must outlive every call to onCommand.
    std::vector<int>* order;
    explicit RecordingDriver(std::vector<int>* o) : order(o) {}
    int state() const override { return 0; }
    void tick(uint32_t) override {}
    bool filterUserInput(const SDL_Event& ev) override { return ev.type != SDL_KEYDOWN; }
    void onCommand(const GuiEvent& ev) override { order->push_back(ev.commandId); }
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    void closeCaptionFont() override {}
};

}  // namespace

TEST_F(Dispatch, CommandsReachTheDriverFirstAndTheApplicationThen) {
    std::vector<int> seen;
    RecordingDriver driver(&seen);
    engine->automation = &driver;
    auto* p = add(new ProbeWidget(0, 0, 100, 100));
    // The driver records the command, and the engine stores it with its value, extra, source
    // widget and the id of the window it came from.
    root->postCommand(CmdButton, 5, 6, p);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(engine->commands.size(), 1u);
    const auto& c = engine->commands[0];
    EXPECT_EQ(c.id, CmdButton);
    EXPECT_EQ(c.value, 5);
    EXPECT_EQ(c.extra, 6);
    EXPECT_EQ(c.source, p);
    EXPECT_EQ(c.windowId, win->id);
    // With a null source, the command's source becomes the window's root.
    root->postCommand(CmdMenu, 1, 1, nullptr);
    EXPECT_EQ(engine->commands.back().source, root) << "no source: the window itself";

    // Real key presses are filtered by the driver; injected ones are not.
    root->setFocus(p);
    // push goes through SDL's queue like a real press, which the driver filters out; the copy sent
    // through injectEvent is delivered.
    push(key(SDLK_a));
    frames(1);
    EXPECT_EQ(p->count(SDL_KEYDOWN), 0);
    engine->injectEvent(key(SDLK_a));
    frames(1);
    EXPECT_EQ(p->count(SDL_KEYDOWN), 1);
    // Cleared before the local driver goes out of scope, so the engine keeps no pointer to it.
    engine->automation = nullptr;
}
