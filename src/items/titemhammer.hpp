// The hammer (delivers materials to a site, offers demolition, opens the build menu) and the
// hidden demolition that a confirmed offer runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "environment/tsnd.hpp"
#include "items/titem.hpp"

class tconstructionobj;
class ttileobj;

// Used on a construction site, the hammer delivers every missing material the castaway
// carries, and finishes the building when nothing is missing any more; the wait that
// follows is only the work's time. Elsewhere it offers to tear down what stands on the tile,
// and on a bare tile it opens or closes the build menu.
class titemhammer final : public titem {
public:
    using ttext2 = std::array<std::string, 2>;  // a message and its buttons

    // The settings every hammer shares, read from the definition blocks.
    struct tkinddefs {
        tsmp sound;
        std::string msgbuild;
        std::string msgnobuild;  // read and kept; plans show their own
        ttext2 msgmissing, msgdemolish, msgneeded;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void use() override;
    void afterwait() override;

private:
    // Takes what the site lacks out of the inventory; the number of items delivered.
    static int32_t deliver(tconstructionobj& site);
    // The site's building replaces everything on the tile but the tree a tree house stands in.
    static void finish(const tconstructionobj& site, ttileobj& t);
};

// The demolition: tears down everything on the castaway's tile but a chest that holds things
// and the tree a tree house stands in. A site gives back one of the materials it had already
// received, at random.
class titemdemolish final : public titem {
public:
    // The settings every demolishing tool shares, read from the definition blocks.
    struct tkinddefs {
        tsmp sound;
        std::string msgdemolish;  // caption of the wait
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    // A copy is a plain item: the demolition is run by the definition itself.
    titemref newinstance() const override;
    void use() override;
    void afterwait() override;

private:
    static void giveback(const tconstructionobj& site);
};
