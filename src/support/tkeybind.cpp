// Key bindings: physical keys mapped to the logical keys the game asks for.
#include "support/tkeybind.hpp"

#include "support/globals.hpp"
#include "support/tev.hpp"

namespace {
constexpr int32_t heldbit = 256;
int32_t logicalof(int32_t entry) { return entry & 255; }
int32_t physicalof(int32_t entry) { return entry >> 9; }
}  // namespace

void tkeybind::add(int32_t physical, int32_t logical) {
    keys.push_back((logical & 255) + physical * 512);
}

int32_t tkeybind::get(int32_t logical) const {
    if (!input || !input->key) return 0;
    for (int32_t entry : keys) {
        if (logicalof(entry) == logical && physicalof(entry) == input->key) return 1;
    }
    return 0;
}

int32_t tkeybind::gett(int32_t logical) const {
    for (int32_t entry : keys) {
        if (logicalof(entry) == logical && (entry & heldbit)) return 1;
    }
    return 0;
}

void tkeybind::upd() {
    if (!input) return;
    for (int32_t& entry : keys) {
        const int32_t code = physicalof(entry);
        const bool held = code >= 0 && code < static_cast<int32_t>(input->keys.size()) &&
                          input->keys[code];
        entry = held ? (entry | heldbit) : (entry & ~heldbit);
    }
}
