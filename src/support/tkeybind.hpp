// Key bindings: physical keys mapped to the logical keys the game asks for.
#pragma once

#include <cstdint>
#include <vector>

// Several physical keys may serve one logical key; game logic only ever asks for logical
// keys, so rebinding never touches it.
class tkeybind {
public:
    tkeybind() = default;
    virtual ~tkeybind() = default;

    // One entry per binding: logical key (bits 0-7) + 256 while held + physical code * 512.
    std::vector<int32_t> keys;

    void add(int32_t physical, int32_t logical);
    int32_t get(int32_t logical) const;   // 1 when a bound key was hit by the current event
    int32_t gett(int32_t logical) const;  // 1 while a bound key is held
    void upd();                           // held bits from the input's key table
};

// The 26 default bindings, in their fixed order.
void adddefaultkeys(tkeybind& k);
// The game controller's bindings (the platform reports its buttons and stick as pad_* keys),
// added after the keyboard's.
void addpadkeys(tkeybind& k);
int32_t padkeycount();
