// The simulation: an island of a game directory's definitions, run headless as fast as it goes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// What the command line asks for.
struct tsimargs {
    std::string data = ".";       // the game directory
    std::string lang = "english"; // the definition file lang/<lang>.ini
    int32_t size = 0;             // columns and rows of the island
    uint32_t seed = 0;            // seed of the island
    int32_t days = 0;             // game days to run
};

// Generates the island with the game's own readers and generator, then runs the world's
// update tick after tick (the slow update on the frame contract's schedule), printing one
// line at every day change and a summary at the end. Nothing is drawn and nothing plays.
class tsim {
public:
    static constexpr int32_t maxsize = 1000;  // the options panel's largest island

    // Reads the arguments after the program name; false with the reason in `error`.
    static bool parse(const std::vector<std::string>& args, tsimargs& out, std::string& error);
    static std::string usage();

    explicit tsim(const tsimargs& args) : args(args) {}
    // Reads the definitions and generates the island; false with the reason in `error`.
    bool setup(std::string& error);
    void run(std::ostream& out);  // the days, their lines and the summary
    // Runs the world up to and through its next day change; the ticks that took.
    int64_t runday();

    // One day's line: "day=... trees=... objects=..." and what lives on the island.
    static std::string dayline(int32_t day);

private:
    tsimargs args;
    int32_t slowcount = 0;  // ticks since the last slow update
};

// The program: arguments, set-up and run on the active (headless) backend. Exit code 0, or 2
// for bad arguments (with the usage on stderr).
int sandreef_sim(int argc, char** argv);
