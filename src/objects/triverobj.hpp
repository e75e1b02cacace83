// River pieces: permanent flowing water laid by island generation, and their murmur.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// A piece of a river course. Generation turns each piece by `rot` and chains them so that
// each one's `direction` bends the course; the last definition is the river's mouth.
class triverobj final : public tobj {
public:
    triverobj();
    ~triverobj() override;

    timganimsmooth tex;     // the flowing water
    int32_t direction = 0;  // turn of the course at this piece: -1, 0 (straight) or +1
    int32_t flipped = 0;    // mirrored horizontally
    int32_t rot = 0;        // 0, 90, 180 or 270 degrees, set by generation

    // The settings every river piece shares, read from the definition blocks.
    struct tkinddefs {
        tsmp riversound;  // looping murmur of all rivers
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    // The river definitions in file order (the definitions of this kind in tobj::defs()).
    static std::vector<std::shared_ptr<triverobj>> riverdefs();
    // Around the world's real-time pass: the nearest river sets the murmur's volume.
    static void preupds();
    static void postupds();

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void destroy() override;  // rivers stay: nothing happens
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void upds() override;
    void draw() override;
};
