// The tent: a warm place to sleep on its own tile.
#pragma once

#include <cstdint>

#include "objects/tobj.hpp"
#include "platform/platform.hpp"

// Adds the class-wide tent warmth to its own tile while it stands. Its anchor is moved to the
// tent's foot so that it is drawn in front of what stands behind it.
class ttentobj final : public tobj {
public:
    ttentobj();
    ~ttentobj() override;

    // The settings every tent shares, read from the definition blocks.
    struct tkinddefs {
        timage tex;          // the tent picture
        int32_t warmth = 0;  // added to its tile
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void reinit() override;
    void destroy() override;
    void draw() override;
    // The anchor is not the tile's centre, so the tile is stored beside it.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
};
