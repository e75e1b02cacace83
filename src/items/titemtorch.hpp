// The torch: lit and put out by use, it lights the castaway's surroundings and burns down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "items/titem.hpp"

// A burning torch switches the castaway's movable light on; only one torch burns at a time.
// It goes out when used again, when another is lit, when it leaves the castaway's
// inventory, in water, and when it has burnt down (then it is gone). Its picture is a
// bonfire strip: flames over the unlit torch in the strip's last cell.
class titemtorch final : public titem {
public:
    titemtorch();

    int32_t active = 0;  // burning
    float spoil = 0;     // hours of burning left

    // The settings every torch shares, read from the definition blocks.
    struct tkinddefs {
        std::vector<tsmp> sounds;  // 0 going out, 1 lit
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void copyfrom(const titemref& def) override;
    void destroy() override;  // the light goes out first
    // Record: active as a byte, then spoil as f24.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void moveout() override;
    void use() override;
    void updt() override;
    void draw(float x, float y) override;

    void useit();  // lights or puts out this torch with the castaway's light
};
