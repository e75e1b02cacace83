// The wind pump (and the spring, which is the same kind): fresh water that never runs dry.
#pragma once

#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// Always `active`: the bare hand drinks here and fields may be planted beside it. It changes
// nothing on its tile.
class twindmillobj final : public tobj {
public:
    twindmillobj();
    ~twindmillobj() override;

    timganimbonfire tex;  // the turning wheel over the still base (the strip's last cell)

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void draw() override;
};
