// A combo box of texts and the index of its chosen item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"

class tcombo {
public:
    tcombo() = default;
    virtual ~tcombo() = default;

    tgadget g = 0;
    int32_t lmax = 0;  // stored count, only saved and loaded
    int32_t on = 0;    // chosen item
    // What each item stands for where its shown text says it otherwise ("" where the text
    // is the value): the stored choice stays a device's name while the list reads well.
    std::vector<std::string> values;

    // lmax and the chosen index; an index the list does not have keeps the current choice.
    // An index beyond the list is no damage (the list may have shrunk since); a negative
    // one is refused. Answers load_cut, load_refused or load_applied.
    int32_t load(const tstreamref& s, int32_t unused = 0);
    void save(const tstreamref& s) const;
    int32_t activate(const std::string& text);  // chooses by lower-cased value; 1 when found
    std::string get() const;                    // value of the chosen item
    // Shows the item standing for `value` as `shown`; nothing when no item stands for it.
    void label(const std::string& value, const std::string& shown);
    void add(const std::string& text);          // appends and chooses the new item
    int32_t upd(const tevent& e);               // 1 chosen, -1 for a choice of nothing, else 0

private:
    std::string value(int32_t index) const;
};

std::shared_ptr<tcombo> newcombo(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                                 int32_t style);
