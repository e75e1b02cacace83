// The seed: planted on the castaway's tile, it grows into the tree it came from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "environment/tsnd.hpp"
#include "items/titem.hpp"

class tobj;

// A tree that gives a seed writes its definition's index into `treeid`. A seed that came
// from no tree (crafted, looted, found on the ground, or its tree's definition gone from
// the file) names none and cannot be planted.
class titemseed final : public titem {
public:
    int32_t treeid = -1;  // index in the object definitions of the tree it grows into; -1 none

    // The settings every seed shares, read from the definition blocks.
    struct tkinddefs {
        std::string msgplantseed, msgnoplantseed;  // wait caption; refusal
        tsmp sound;                                // planting
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    // Record: treeid as var; none (-1) is stored as that number's var form. A treeid past
    // the object definitions marks the stream bad.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void use() override;
    void afterwait() override;
    void hoverinfo() override;

    // The tree definition `treeid` names, or null when it names no tree definition.
    std::shared_ptr<tobj> plant() const;
    bool plantable() const;  // the tree may stand on the castaway's tile
};
