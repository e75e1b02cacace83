// Food: eaten for its effect on the five needs, it may bring an illness and it rots.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "items/titem.hpp"

// Rots while it lies in any inventory: `spoil` counts the days left down by one tick's share
// of a day, and the food is gone when nothing is left (-1 keeps it for ever). Eating takes
// the item's duration; the meal's effect comes at the end of that wait.
class titemfood final : public titem {
public:
    static constexpr float never = -1;  // `spoil` of food that keeps

    tsmp eatsnd;                             // when eating starts
    std::vector<tsmp> finishsnd;             // may follow the meal
    std::vector<int32_t> finishprobability;  // percent chance of each finish sound
    float health = 0, thirst = 0, hunger = 0, warmth = 0, sleepy = 0;  // added to the needs
    float spoil = 0;                         // days until rotten
    int32_t source = -1;                     // index in the object definitions it came from, -1 none
    int32_t illness = 0;                     // id of an illness the meal may cause, 0 none

    // Class-wide texts: the eating caption, the refusal while swimming (message, buttons),
    // the hover line of the days left ("@1") and the news that food rotted ("@1" its name).
    // The settings every food shares, read from the definition blocks.
    struct tkinddefs {
        std::string msguse, msgspoil, msgspoiled;
        std::array<std::string, 2> msgswim;
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    titemref newinstance() const override;
    void copyfrom(const titemref& def) override;
    // Record: spoil as f24, then source as var, where 0 stands for none (the file's own
    // convention; only animals give food a source, and none of them is the first definition).
    // A source past the object definitions marks the stream bad.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void use() override;
    void updt() override;
    void afterwait() override;
    void hoverinfo() override;

private:
    void readfinishsounds(const std::string& value);
    void finishsound();  // at most one, tried from the last to the first
};
