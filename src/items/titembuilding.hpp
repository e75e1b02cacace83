// Building plans: the build menu's entries that place construction sites.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/titem.hpp"

class tinventory;
class tobj;

// A plan names an object kind and the materials it takes. The world's build menu holds one
// copy of each plan; using one where its object can stand puts a construction site on the
// castaway's tile that waits for the materials, and lets the hammer deliver at once.
// Plans cannot be dragged, and nothing can be dropped onto them.
class titembuilding : public titem {
public:
    static constexpr int32_t menucolumns = 4, menurows = 3;

    titembuilding();

    std::string info;               // the hover box's description, "|" between lines
    std::vector<int32_t> material;  // pairs (item id, count)
    int32_t buildid = 0;            // object definition id of the building
    int32_t river = 0;              // read and copied; nothing depends on it
    int32_t framer = 0;             // the cell of the picture strip the plan shows

    // The settings every building plan shares, read from the definition blocks.
    struct tkinddefs {
        std::array<std::string, 2> msgnobuild;  // the object cannot stand here
        std::array<std::string, 3> msgnobuildwhy;  // why: the tile is taken, its ground, water
        std::string msgbuilding;                // the build menu's title
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    // Once every definition is read: a plan whose materials name no item or cannot be
    // recorded by a site (counts of 1 to 255), or whose building no object definition has,
    // is reported on stderr (file, section and key) and taken out of the item definitions.
    // Plans past the build menu's twelve cells are reported too.
    static void checkdefs(const tstreamref& s);
    // The last plan that builds the object id, or null.
    static std::shared_ptr<titembuilding> planfor(int32_t buildid);
    // The menu of a new world: 4 x 3 cells with every plan in definition order.
    static void fillmenu(tinventory& menu);

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void copyfrom(const titemref& def) override;
    void use() override;
    void hoverinfo() override;

private:
    std::string refusaltext(const std::shared_ptr<tobj>& building) const;
};

// A plan whose picture is a bonfire: its flames play in the build menu.
class titembuildingbonfire final : public titembuilding {
public:
    titembuildingbonfire();
    // After the picture is loaded its last cell, the unlit base, leaves the flame loop.
    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
};

// A plan whose picture cross-fades through its cells (flowing water).
class titembuildingsmooth final : public titembuilding {
public:
    titembuildingsmooth();
    titemref newinstance() const override;
};
