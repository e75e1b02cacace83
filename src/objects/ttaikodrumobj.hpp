// The signal drum: with drumsticks, the castaway drums for a while and feels better.
#pragma once

#include <cstdint>
#include <string>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "platform/platform.hpp"

// Everything about drums is class-wide: the last definition that sets a value wins.
class ttaikodrumobj final : public tobj {
public:
    ttaikodrumobj();
    ~ttaikodrumobj() override;

    static constexpr float drumhealth = 10;  // health a drumming gives at once

    // The settings every drum shares, read from the definition blocks.
    struct tkinddefs {
        timage tex;              // the drum picture
        tsmp drumsound;
        int32_t stickitem = 0;   // item id needed to drum
        int32_t duration = 0;    // ticks of drumming
        std::string msgsticks;   // shown without the sticks
        std::string actiontext;  // caption of the drumming wait
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    // Only the castaway drums; without sticks only the message, else health, the sound and
    // the drumming wait.
    int32_t toggle(const tobjref& user) override;
    void draw() override;
};
