// A combo box of texts and the index of its chosen item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.hpp"

class tcombo {
public:
    tcombo() = default;
    virtual ~tcombo() = default;

    tgadget g = 0;
    int32_t lmax = 0;  // stored count, only saved and loaded
    int32_t on = 0;    // chosen item

    // lmax and the chosen index; an index the list does not have keeps the current choice.
    // An index beyond the list is no damage (the list may have shrunk since); a negative
    // one is refused. Answers load_cut, load_refused or load_applied.
    int32_t load(const tstreamref& s, int32_t unused = 0);
    void save(const tstreamref& s) const;
    int32_t activate(const std::string& text);  // chooses by lower-cased text; 1 when found
    std::string get() const;                    // text of the chosen item
    void add(const std::string& text);          // appends and chooses the new item
    int32_t upd(const tevent& e);               // 1 chosen, -1 for a choice of nothing, else 0
};

std::shared_ptr<tcombo> newcombo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                                 int32_t style);
