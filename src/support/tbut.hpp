// A set of push buttons and check boxes known by their ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

class tbut {
public:
    tbut() = default;
    virtual ~tbut() = default;

    std::vector<tgadget> g;     // button gadgets, in creation order
    std::vector<int32_t> flag;  // id * 4 + created disabled * 2 + check box or radio

    // The check states as n, then id * 4 + state for each check box and radio button.
    // Answers load_cut, load_refused (a negative count, or a value naming no check box of
    // the set; the others still apply) or load_applied.
    int32_t load(const tstreamref& s);
    void save(const tstreamref& s) const;
    // kind: 2 check box, 3 radio, 4 default push button, else push button.
    tgadget add(const std::string& text, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                tgadget parent, int32_t checked, int32_t kind, int32_t disabled);
    int32_t get(int32_t id) const;   // check state of the first button with id: 1, 0, -1 mixed
    int32_t find(int32_t id) const;  // 1-based position of the first button with id, 0 if none
    tgadget gadget(int32_t id) const;  // gadget of the first button with id, 0 if none
    int32_t upd(const tevent& e);    // id of the button that was pressed, else 0
};
