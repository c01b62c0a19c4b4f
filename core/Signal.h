#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// What a widget reports to whoever listens: any number of listeners, called
// in the order they connected, each until it disconnects. A listener may
// connect or disconnect listeners (itself included) while it is called: an
// emit calls the listeners connected when it began that are still connected
// when their turn comes.
//
//   button->clicked.connect([&] { save(); });
//   auto id = list->selectionChanged.connect([&](int row) { show(row); });
//   list->selectionChanged.disconnect(id);
//
// Costs: connect O(1) amortised; disconnect O(listeners); emit O(listeners)
// plus one copy of the list of listeners.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Connection = uint64_t;  // 0 is never handed out

    Signal() = default;
    // A widget's signal belongs to that widget: copies would call the
    // original's listeners for another widget.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Adds a listener; an empty function is not added (and 0 returned).
    Connection connect(Listener listener) {
        if (!listener) return 0;
        auto entry = std::make_shared<Entry>(Entry{++lastId, std::move(listener), true});
        entries.push_back(entry);
        return entry->id;
    }
    // False when no listener has the connection (never had, or already gone).
    bool disconnect(Connection id) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if ((*it)->id == id) {
                (*it)->connected = false;
                entries.erase(it);
                return true;
            }
        return false;
    }
    void disconnectAll() {
        for (auto& e : entries) e->connected = false;
        entries.clear();
    }
    void emit(Args... args) const {
        if (entries.empty()) return;
        const std::vector<std::shared_ptr<Entry>> calling = entries;
        for (const auto& e : calling)
            if (e->connected) e->listener(args...);
    }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

private:
    struct Entry {
        Connection id;
        Listener listener;
        bool connected;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    Connection lastId = 0;
};
