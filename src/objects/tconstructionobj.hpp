// The construction site: where a plan's building goes up while its materials are delivered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/tobj.hpp"
#include "platform/platform.hpp"

// Placed by a building plan with the plan's materials; the hammer takes pairs off `material`
// until it is empty and the site gives way to its building. Whatever the site still lacks is
// part of the world's count of outstanding materials (`tgame::allmaterial`) for as long as
// the site stands: the plan adds it, each delivery and the site's own `destroy` take it off,
// so a site that burns or is torn down leaves nothing behind in the count.
class tconstructionobj final : public tobj {
public:
    tconstructionobj();
    ~tconstructionobj() override;

    int32_t buildid = 0;            // object definition id of the building
    std::vector<int32_t> material;  // pairs (item id, count) still missing

    // The settings every construction site shares, read from the definition blocks.
    struct tkinddefs {
        timage tex;  // the picture every site shows
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    // Takes the missing pairs off the world's count, once; then the base.
    void destroy() override;
    // The save file's record after the base: buildid as a byte, the list's length as a var
    // and each entry as a byte. Loading counts the pairs in the world's outstanding
    // materials; an odd length, a length past the file or an item no definition has marks
    // the stream bad.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void draw() override;
    void hoverinfo() override;
    void drawtileinfo(int32_t& y) override;

    // Sets what the site still needs and counts it in the world's outstanding materials.
    void need(int32_t id, const std::vector<int32_t>& pairs);
    // The name line of the hover box and the tile information: "Site (Tent)".
    std::string title() const;
};

// The world's outstanding materials are keyed by the item's place in the item definitions;
// every change goes through here so that the key is the same everywhere. Items no
// definition has are not counted.
void addoutstanding(int32_t itemid, int32_t count);
// A material list's pairs (item id, count) in the order of the item definitions: every
// list of materials on screen reads in this one order.
std::vector<int32_t> indeforder(const std::vector<int32_t>& pairs);
// The lines of a material list: "count" + "x " + item name, pair by pair, in definition order.
std::vector<std::string> materiallines(const std::vector<int32_t>& pairs);
// Hover box colours of a material line: what the castaway carries enough of, and what not.
constexpr int32_t carriedcolour = 256 * 255;                // green
constexpr int32_t missingcolour = 255 + 256 * 150 + 65536 * 110;  // salmon, read on the dark box
int32_t materialcolour(int32_t id, int32_t count);
// The lines of a material list added to the hover box, each in its colour.
void hovermaterials(const std::vector<int32_t>& pairs);
// The same lines joined for a message box, each followed by "|".
std::string materialtext(const std::vector<int32_t>& pairs);
