// Clothing: put on and taken off by use; worn, it raises the warmth the castaway tends to.
#pragma once

#include <cstdint>
#include <string>

#include "environment/tsnd.hpp"
#include "items/titem.hpp"

// One piece is worn at a time. Any worn piece raises the warmth the castaway tends to by
// `wornwarmth` each tick (its own `warmth` is kept for the record, not used). It comes off
// when used again, when another piece is put on, when it leaves the castaway's inventory
// and in water.
class titemclothing final : public titem {
public:
    static constexpr float wornwarmth = 15;

    int32_t active = 0;   // worn
    int32_t warmth = 0;   // from the definition

    // The settings every piece of clothing shares, read from the definition blocks.
    struct tkinddefs {
        tsmp sound;             // putting on and taking off
        std::string msgwearing; // hover suffix while worn
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void copyfrom(const titemref& def) override;
    // Record: active as a byte.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void moveout() override;
    void use() override;
    void updt() override;
    void hoverinfo() override;

    void useit();  // puts this piece on or takes it off
};
