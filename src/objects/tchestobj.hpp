// Placed objects that hold items in a grid of their own: the chest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "platform/platform.hpp"

class tinventory;

// A placed object owning an inventory grid, saved with it. While it is the world's
// `interact` object the chest mode shows its grid beside the castaway's.
class tinventoryobj : public tobj {
public:
    tinventoryobj();
    ~tinventoryobj() override;

    std::shared_ptr<tinventory> inventory;  // created with the object

    // The settings every object that holds items shares, read from the definition blocks.
    struct tkinddefs {
        std::string msgnotempty;  // the hammer refuses to tear down one that holds items
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    bool holdsitems() const;
    // Opens it for the castaway: it becomes the world's `interact` object (closing any other
    // open one first) and the chest mode goes on the stack.
    void open();
    // Closes it if it is the open one: the chest mode leaves the stack.
    void close();
    // Gone while open, it closes first; its items go with it.
    void destroy() override;
    // The base position, then the inventory record.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
};

// A chest of 3 x 3 cells. `active` is open. The castaway opens and closes it by using it;
// an animal rummaging in it may break one thing.
class tchestobj final : public tinventoryobj {
public:
    tchestobj();
    ~tchestobj() override;

    // The settings every chest shares, read from the definition blocks.
    struct tkinddefs {
        timage img;                // the chest
        std::vector<tsmp> sounds;  // 0 closing, 1 opening
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    int32_t toggle(const tobjref& user) override;
    void destroy() override;  // gone while open, it closes with its closing sound
    void updt() override;  // the items age and spoil as they do anywhere
    void draw() override;
    void hoverinfo() override;
    void drawtileinfo(int32_t& y) override;

private:
    // "n x name" for every item kind it holds, in the order of the item definitions.
    std::vector<std::string> contents() const;
};
