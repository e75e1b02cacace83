// The event queue both backends share.
#include "platform/eventqueue.hpp"

#include <algorithm>
#include <iterator>

bool teventqueue::pop(tevent& e) {
    if (q.empty()) return false;
    // On an empty queue e is left untouched and false is answered.
    e = q.front();
    q.pop_front();
    return true;
}

bool teventqueue::contains(int32_t kind, int32_t source) const {
    return std::any_of(q.begin(), q.end(),
                       [&](const tevent& e) { return e.kind == kind && e.source == source; });
}

void teventqueue::remove(int32_t kind, int32_t source) {
    std::erase_if(q, [&](const tevent& e) { return e.kind == kind && e.source == source; });
}

void teventqueue::dropmove() {
    auto it = std::find_if(q.rbegin(), q.rend(),
                           [](const tevent& e) { return e.kind == ev_mousemove; });
    // std::next(it).base() is the forward iterator to the element it points at; only that one
    // event, the newest mouse move, is erased.
    if (it != q.rend()) q.erase(std::next(it).base());
}
