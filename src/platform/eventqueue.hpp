// The event queue both backends share: events in arrival order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/types.hpp"

// Events in arrival order, waiting to be passed to the game's hook.
class teventqueue final {
public:
    void push(const tevent& e) { q.push_back(e); }
    bool pop(tevent& e);
    bool empty() const { return q.empty(); }
    size_t size() const { return q.size(); }
    bool contains(int32_t kind, int32_t source) const;
    void remove(int32_t kind, int32_t source);  // every queued event of that kind and source
    void dropmove();                            // the newest queued mouse move, if any

private:
    std::deque<tevent> q;
};
