// The rescue sign: stones and logs spelling a call for help; it only adds its rescue value.
#pragma once

#include "objects/tobj.hpp"
#include "platform/platform.hpp"

class tsosobj final : public tobj {
public:
    tsosobj();
    ~tsosobj() override;

    timage tex;     // shared with the definition
    float rot = 0;  // degrees

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void draw() override;  // flat on the ground: shaded, no shadow
};
