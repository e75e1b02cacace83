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

    static timage tex;             // the drum picture
    static tsmp drumsound;
    static int32_t stickitem;      // item id needed to drum
    static int32_t duration;       // ticks of drumming
    static std::string msgsticks;  // shown without the sticks
    static std::string actiontext; // caption of the drumming wait

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    // Only the castaway drums; without sticks only the message, else health, the sound and
    // the drumming wait.
    int32_t toggle(const tobjref& user) override;
    void draw() override;
};
