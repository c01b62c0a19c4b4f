// The signal widgets report through: order, disconnecting, and listeners
// that change the listeners while they are called.
#include "core/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Signals, CallEveryListenerInTheOrderTheyConnectedWithTheArguments) {
    Signal<int, const std::string&> changed;
    std::vector<std::string> heard;
    changed.connect([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
    changed.connect([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
    EXPECT_EQ(changed.connect(nullptr), 0u) << "an empty function is no listener";
    changed.emit(7, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"a7x", "b7x"}));
    EXPECT_EQ(changed.size(), 2u);
}

TEST(Signals, ADisconnectedListenerIsNotCalledAgainAndAnUnknownOneIsRefused) {
    Signal<> clicked;
    int a = 0, b = 0;
    const auto first = clicked.connect([&] { ++a; });
    clicked.connect([&] { ++b; });
    EXPECT_TRUE(clicked.disconnect(first));
    EXPECT_FALSE(clicked.disconnect(first)) << "gone already";
    EXPECT_FALSE(clicked.disconnect(0));
    EXPECT_FALSE(clicked.disconnect(12345));
    clicked.emit();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    clicked.disconnectAll();
    clicked.emit();
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(clicked.empty());
}

TEST(Signals, ListenersThatChangeTheListenersWhileCalled) {
    // Each case: what the first listener does during the first emit, and
    // how often the other listeners are heard in two emits.
    const struct {
        const char* what;
        int action;  // 0 disconnects itself, 1 disconnects the second, 2 connects a third
        int firstCalls, secondCalls, thirdCalls;
    } cases[] = {
        {"disconnecting itself", 0, 1, 2, 0},
        {"disconnecting a later one skips it at once", 1, 2, 0, 0},
        {"connecting one: heard from the next emit on", 2, 2, 2, 1},
    };
    for (const auto& c : cases) {
        Signal<> s;
        int first = 0, second = 0, third = 0;
        Signal<>::Connection self = 0, other = 0;
        bool acted = false;
        self = s.connect([&] {
            ++first;
            if (acted) return;
            acted = true;
            if (c.action == 0) s.disconnect(self);
            if (c.action == 1) s.disconnect(other);
            if (c.action == 2) s.connect([&] { ++third; });
        });
        other = s.connect([&] { ++second; });
        s.emit();
        s.emit();
        EXPECT_EQ(first, c.firstCalls) << c.what;
        EXPECT_EQ(second, c.secondCalls) << c.what;
        EXPECT_EQ(third, c.thirdCalls) << c.what;
    }
}
