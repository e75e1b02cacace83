// Corn fields: planted beside water, ripening in a day, harvested by hand.
#pragma once

#include <cstdint>
#include <string>

#include "objects/tobj.hpp"
#include "support/gameclock.hpp"
#include "support/timganim.hpp"

// `active` is ripe, which is exactly `time` = 0. A field ripens a day after planting and 24 to
// 26 game hours after each harvest; a harvest that finds no water beside it any more is the
// field's last.
class tcornfieldobj final : public tobj {
public:
    static constexpr int32_t ripening = gameclock::ticksperday;  // ticks from planting to the first crop

    tcornfieldobj();
    ~tcornfieldobj() override;

    timganim2 tex;       // growth stages, the last one ripe
    int32_t flipped = 1; // +1 or -1: mirrored horizontally
    int32_t time = 0;    // ticks until ripe

    // The settings every corn field shares, read from the definition blocks.
    struct tkinddefs {
        int32_t harvestitem = 0;
        std::string msgharvest, msgnoharvest;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    // An empty tile of its biomes with water beside it.
    int32_t placeable(int32_t ox, int32_t oy) override;
    int32_t refusal(int32_t, int32_t) const override { return 0; }
    // 1 when one of the four neighbours of (ox, oy) holds a river, a wind pump or a watered
    // irrigation object.
    int32_t replaceable(int32_t ox, int32_t oy) const;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    // A ripe field is reaped by whoever uses it (an animal eats the crop); only the castaway
    // gets the corn. Answers the castaway only.
    int32_t toggle(const tobjref& user) override;
    void updt() override;
    void draw() override;
    // `time` as var; ripe is read back from it.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
};
