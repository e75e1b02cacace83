// The castaway: the one object the user steers, its needs, illnesses and heads-up display.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "support/thudlayout.hpp"
#include "support/timganim.hpp"

class tmeter;
class tplayerstate;
class tillness;
class tdynlight;
class tinventory;

// Two texts of a definition line: a message and its buttons.
using ttext2 = std::array<std::string, 2>;

// Lives on the world's bucket tile, so it is updated every tick wherever it stands; `ox`,
// `oy` name the tile it stands on. The world calls, per tick: `preupdt` (the need modifiers
// start afresh), the play mode's `updtkey`, `updt` with the other objects, then `postupdt`
// (the modifiers are applied: warnings, illness, collapse, death). Key hits arrive through
// the play mode's `updkey`. The whole character's settings are class-wide and come from its
// definition block; the global `player` is the current castaway (set by `reinit`).
class tplayerobj final : public tobj {
public:
    // Positions in `meters`; every rule addresses the needs by these.
    enum : int32_t { mhealth = 0, mthirst = 1, mhunger = 2, mwarmth = 3, msleep = 4 };
    // Positions in `playerstates`.
    enum : int32_t { swalk = 0, ssit = 1, sswim = 2, ssleep = 3, sdead = 4 };

    tplayerobj();
    ~tplayerobj() override;

    std::shared_ptr<tplayerstate> currentstate;            // one of `playerstates`
    std::vector<std::shared_ptr<tillness>> currentillness;  // in order of onset
    int32_t alive = 1;
    float rot = 0;         // facing, degrees: 0 up the screen, 90 right
    int32_t pressed = 0;   // a movement key is held this tick
    std::shared_ptr<tinventory> inventory;  // 4 x 2 cells
    std::shared_ptr<tdynlight> dynlight;  // the light that follows the castaway
    // Critical warnings of thirst, hunger, health and rest: set when given, cleared back above
    // the first warning's level.
    int32_t thirstcritical = 0, hungercritical = 0, healthcritical = 0, restcritical = 0;
    // Asleep from exhaustion: woken by a hit or a fit, the castaway lies down again while
    // still this tired. Not saved: a loaded sleeper this tired counts as collapsed.
    int32_t collapsed = 0;
    float harmglow = 0;    // 1 on a tick health fell; the red screen edge fades from it
    // The animals that hurt the castaway in this tick and the last one, compared only: an
    // attack is told once, when it begins.
    std::vector<const tobj*> attackers, lastattackers;
    // The needs, in the order of the positions above: the definition's meters copied for this
    // castaway, so a new castaway starts from the definitions and not from an earlier one.
    std::vector<std::shared_ptr<tmeter>> meters;
    int32_t striking = 0;     // a strike plays
    // Set during a tick by anything that hurts the castaway; cleared when a tick starts.
    int32_t agony = 0;
    int32_t agonyshown = 0;   // the current run of agony was reported
    // Warning latches: set when the warning is given, cleared back in the normal band.
    int32_t hotlatch = 0, coldlatch = 0, thirstlatch = 0, hungerlatch = 0, sleeplatch = 0;

    // The movement states by position and the illness definitions in file order. The
    // castaway of the definitions holds them as read (the definitions' own, which never
    // run); each castaway copies them (`copyfrom`), so the states' countdowns are its own
    // and a new castaway starts from the definitions and not from an earlier one.
    std::vector<std::shared_ptr<tplayerstate>> playerstates;
    std::vector<std::shared_ptr<tillness>> illnessdefs;
    timganim2 strikeanim;  // the strike's frames and the frame it plays
    // Which sub-definition takes further lines of the block (the definition's, while read):
    // 1 meter, 2 state, 3 illness.
    int32_t submode = 0;

    // ---- Class-wide settings of the definition block
    // The castaway's texts, sounds and numbers of the block.
    struct tkinddefs {
        std::string msgday, msgtime, msgrescue, msgagony;
        // Quick messages when a need reaches a tenth of its range.
        std::string msgthirstcritical, msghungercritical, msghealthcritical, msgrestcritical;
        ttext2 msgrescued, msgstart, msgswim, msghot, msgcold, msgthirst, msghunger, msgsleep, msgdeath;
        ttext2 msgcoldwater;  // freezing in the water: the way out is the shore
        tsmp endsound, deathsound, sleepsound, yawnsound, hungersound, agonysound, freezingsound,
            splashsound, strikesound;
        timage illnessicon;
        int32_t illnesscoldid = 0;  // caught when freezing starts; -1: none
        float sleeppenalty = 0;     // added to health's modifier on collapse
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force
    static inline timage nightlight;   // the night light's picture, made when first drawn

    // The meter at a position; a stand-in when the definition file gave fewer meters.
    tmeter& meter(int32_t index);
    const tmeter& meter(int32_t index) const;
    // Reports what the rules need and the block lacks, once all definitions are read: fewer
    // than five meters or states, a cold illness id that no illness has (then none is caught).
    static void checkdefs(const tstreamref& s);

    // ---- tobj
    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void reinit() override;
    void destroy() override;  // the castaway is never removed
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void updkey() override;
    void updtkey() override;
    void updt() override;
    void draw() override;

    // ---- Own operations
    void set(int32_t ox, int32_t oy);  // onto the centre of the tile
    void resizescreen();               // the canvas changed size
    void checkmaxstat();               // every need but warmth back into its range
    void reveal();                     // uncovers the map around the castaway
    // The carried light follows the castaway from tile (oldc, oldr), its light on the
    // ground with it while it burns.
    void carrylight(int32_t oldc, int32_t oldr);
    void setstate(int32_t n);
    // What a save file does not hold of a castaway is taken from the one this replaces (the
    // same game read back under other definitions): the warning latches, the hurt of the tick
    // and its report, the strike in progress, the collapse and the needs' pending changes.
    void takeunsaved(const tplayerobj& old);
    void setillness(int32_t id);
    void strike();
    // An animal hurts the castaway this tick: the running action breaks off, and an attack
    // that begins now is named with the animal's own text.
    void hurtby(const tobj& animal, const std::string& text);
    void usetorch();                   // the "F" command: the first torch is lit or put out
    // The mouse alone over the castaway's grid (another grid has the keys): a click uses.
    void updpointer();
    // The grid's cursor cell is about to be used: a sleeper wakes first; an empty cell is told.
    void wakefor(const tinventory& grid);
    bool holdsweapon() const;          // a weapon lies anywhere in the inventory
    // A find fits into the inventory. When it does not, the castaway is told that the hands
    // are full, and the caller leaves the find where it was.
    bool handsfree() const;
    void preupdt();
    void postupdt();
    // What the heads-up display needs, and its drawing where the layout puts it: illness
    // overlays, inventory and the chosen item's name, icons, meters, rescue line.
    void hudsizes(thudsizes& s) const;
    void drawinterface(const thudlayout& hud);
    void drawghost();                  // the castaway's faint figure over all that covers it
    // At night a soft light around the castaway that shows the ground beside it; drawing
    // only (light and warmth are the fires'). daylight: the world's brightness.
    void drawnightlight(float daylight);

    // The castaway stands in water deep enough to swim.
    bool swimming() const;
    bool sleeping() const;
    // Standing or swimming where the tile has water in a corner (the shallows, the sea).
    bool inwater() const;
    // The tile the castaway stands on, or null outside the grid.
    ttileobj* tile() const;

private:
    std::vector<tmeter> standins;  // what meter() gives for a position the definitions lack
    void warmthrule();
    void needrule(int32_t index, float loss, int32_t& latch, const ttext2& text, int32_t bit);
    // The second warning near a need's end; a sleeper wakes to it.
    void criticalrule(int32_t index, int32_t& latch, const std::string& text, tsmp& sound);
    void sleeprule(bool moving);
    void agonyrule();
    void liedownagain(bool moving);
    void drawharm();  // the red screen edge while health falls
    void die();
    void drawchosen(const tuirect& line) const;
    void drawillnesses(const tuirect& column);
};
