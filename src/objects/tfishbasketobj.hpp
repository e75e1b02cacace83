// The fish basket: a trap in the water that now and then holds a fish.
#pragma once

#include <cstdint>
#include <string>

#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// `active` holds a catch. Every 5 to 53 game hours the basket rolls: half the time a fish is
// in (the wriggling frames), else it is empty (an earlier catch may escape that way).
class tfishbasketobj final : public tobj {
public:
    tfishbasketobj();
    ~tfishbasketobj() override;

    timganim2 tex;     // a fish wriggling; the strip's last cell is the empty basket
    int32_t time = 0;  // ticks to the next roll

    // The settings every fish basket shares, read from the definition blocks.
    struct tkinddefs {
        int32_t catchitem = 0;  // item id of the catch
        std::string msgcatch, msgnocatch;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    // Ticks to a new roll: 3600 + r / 5, r drawn below 172800.
    static int32_t catchtime();

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    // Empties a full basket: the castaway gets the catch, an animal only loses it for them.
    int32_t toggle(const tobjref& user) override;
    void updt() override;
    void draw() override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;

private:
    void showempty();
};
