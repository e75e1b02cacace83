// The simulation: an island of a game directory's definitions, run headless as fast as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/tschedule.hpp"
#include "platform/stream.hpp"

class tbot;

// What the command line asks for.
struct tsimargs {
    bool help = false;            // --help: the usage on stdout
    std::string data = ".";       // the game directory
    std::string lang = "english"; // the definition file lang/<lang>.ini
    int32_t size = 0;             // columns and rows of the island
    uint32_t seed = 0;            // seed of the island
    int32_t days = 0;             // game days to run
    std::string csv;              // also write the day table to this file ("" none)
    std::string load;             // start from this saved game instead of a new island ("" none)
    std::string save;             // save the game to this file at the end of the run ("" none)
    // A scripted castaway plays (walks, searches, drinks, eats, sleeps, crafts, builds) and
    // the world's invariants are checked after every day; the first failure ends the run.
    bool soak = false;
};

class tsim;
class tplayerobj;

// One column of the day table: its name and how it reads the day that just ended. An empty
// value says nothing (the castaway's columns on an island without one): the day line leaves
// it out, the CSV file leaves its cell empty. Counts of other parts of the world join the
// table by adding their columns to `tsim::columns`.
struct tsimcolumn {
    std::string name;
    std::function<std::string(const tsim&)> value;
};

// What the weather did during one day of the run.
struct tsimweather {
    int64_t ticks = 0;       // ticks of the day
    int64_t rainyticks = 0;  // ticks of them in a rainy phase
    int32_t thunders = 0;    // thunder heard
    int32_t strikes = 0;     // lightning strikes
};

// What hurt the castaway lately, by cause: the health each cause took, fading by half in
// about four game hours, so that a death is put down to what did most of the harm before it.
// A tick's loss goes to the emptied needs and the cold or heat at their known rates, and
// what is left to the animal that bit, a fire, a collapse (a loss of 5 and more at once) or
// an illness.
struct tsimharm {
    std::vector<std::pair<std::string, double>> lately;  // cause, health taken
    std::string death;                                   // the cause once dead, "" while alive

    // After a tick of the castaway, its health before it.
    void tick(const tplayerobj& p, float before);
    void add(const std::string& cause, double loss);
};

// Generates the island with the game's own readers and generator, then runs the world's
// update tick after tick (the slow update on the frame contract's schedule), printing one
// line at every day change and a summary at the end. Nothing is drawn and nothing plays.
class tsim {
public:
    // Reads the arguments after the program name; false with the reason in `error`. An island
    // needs --size and --seed unless it comes from --load, which does not go with them; the
    // options the game has too read as the game reads them. --help asks for nothing else.
    static bool parse(const std::vector<std::string>& args, tsimargs& out, std::string& error);
    static std::string usage();

    explicit tsim(const tsimargs& args);
    ~tsim();
    // Reads the definitions and generates the island, or loads it; false with the reason in
    // `error`.
    bool setup(std::string& error);
    // The days, their lines (and rows), the summary and the save; false with the reason in
    // `error` when the table's file or the save could not be written or, soaking, an
    // invariant failed.
    bool run(std::ostream& out, std::string& error);
    // Runs the world up to and through its next day change; the ticks that took.
    int64_t runday();

    // The day table's columns, in order: "day", the trees and objects, the castaway (and what
    // it died of), the rescue chance and whether the ship came, the weather, the
    // animals (all, the limit, then each kind of the loaded definitions).
    static std::vector<tsimcolumn> columns();
    // The columns of this run: a soak adds the buildings standing by kind ("built_tent") and
    // what the scripted castaway did, as counts.
    std::vector<tsimcolumn> table() const;
    // One day's line: "day=... trees=... objects=..." and the other columns as name=value.
    std::string dayline() const;
    // The CSV file's header and one day's row (RFC 4180: a cell holding a comma or a quote
    // is quoted).
    std::string csvheader() const;
    std::string csvrow() const;

    int32_t day = 0;        // the day that ended last
    tsimweather weather;    // what the weather did during it
    tsimharm harm;          // what hurt the castaway
    std::unique_ptr<tbot> bot;  // the scripted castaway of a soak

private:
    void startbot();
    void frame(bool due);   // after a tick: a frame where one is due or the castaway needs it

    tsimargs args;
    tschedule schedule;     // the game's frame contract, its timer counted by hand
    tstreamref csv;         // the day table's file while the run writes it
    std::string here;       // where the program was started: file names are taken from there

    std::string fromstart(const std::string& name) const;
};

// The program: arguments, set-up and run on the active (headless) backend. Exit code 0, or 2
// for bad arguments (with the usage on stderr).
int sandreef_sim(int argc, char** argv);
