// The simulation: an island of a game directory's definitions, run headless as fast as it goes.
#include "app/tsim.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/startup.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/tsndpool.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr int32_t ticksperday = 17280;
constexpr int32_t maxdays = 1000000;

// A whole decimal number within [lo, hi]; false for anything else.
bool readnumber(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

int64_t objectcount() {
    int64_t n = static_cast<int64_t>(game->bucket.o.size());
    for (const auto& column : game->g)
        for (const auto& tile : column) n += static_cast<int64_t>(tile.o.size());
    return n;
}

// The castaway's state and needs, or "player=none" for an island without one.
void describeplayer(std::ostream& line) {
    if (!player) {
        line << " player=none";
        return;
    }
    static const char* const states[] = {"walk", "sit", "swim", "sleep", "dead"};
    static const char* const needs[] = {"health", "thirst", "hunger", "warmth", "sleep"};
    const auto& list = tplayerobj::playerstates;
    const auto at = std::find(list.begin(), list.end(), player->currentstate);
    const auto state = at - list.begin();
    line << " player=" << (state >= 0 && state < 5 ? states[state] : "none") << " at=" << player->ox << ","
         << player->oy;
    for (int32_t k = 0; k < 5; ++k) line << " " << needs[k] << "=" << tplayerobj::meter(k).pos;
    line << " illnesses=" << player->currentillness.size();
}

// A kind's name as a key of the day line: ASCII letters in lower case and digits, every other
// byte "_" (a name of another language stays one plain word).
std::string keyof(const std::string& name) {
    std::string key;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        key += b < 128 && std::isalnum(b) ? static_cast<char>(std::tolower(b)) : '_';
    }
    return key;
}

// The island's animals: the living ones, the number the island holds, then the living ones of
// each kind under its name, in definition order.
std::vector<std::pair<std::string, int32_t>> animalcounts() {
    std::vector<std::pair<std::string, int32_t>> counts = {{"animals", tnpcobj::livingcount()},
                                                           {"animal_limit", tnpcobj::npclimit}};
    for (const auto& def : tnpcobj::npcdefs()) {
        std::string key = keyof(def->name);
        if (key.empty()) key = "animal" + std::to_string(def->id);
        int32_t n = 0;
        for (const auto& a : tnpcobj::npcs()) n += a->id == def->id && a->living();
        counts.emplace_back(key, n);
    }
    return counts;
}

}  // namespace

std::string tsim::usage() {
    return "usage: sandreef-sim [--data DIR] [--lang NAME] --size N --seed S --days D\n"
           "  --data DIR   the game directory (default: the working directory)\n"
           "  --lang NAME  the definition file DIR/lang/NAME.ini (default: english)\n"
           "  --size N     columns and rows of the island, 1 to 1000\n"
           "  --seed S     seed of the island, 0 to 4294967295\n"
           "  --days D     game days to run, 1 to 1000000\n";
}

bool tsim::parse(const std::vector<std::string>& args, tsimargs& out, std::string& error) {
    bool size = false, seed = false, days = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& name = args[k];
        if (k + 1 >= args.size()) {
            error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected argument " + name;
            return false;
        }
        const std::string& value = args[++k];
        int64_t n = 0;
        if (name == "--data") {
            out.data = value;
        } else if (name == "--lang") {
            out.lang = value;
        } else if (name == "--size" && readnumber(value, 1, maxsize, n)) {
            out.size = static_cast<int32_t>(n);
            size = true;
        } else if (name == "--seed" && readnumber(value, 0, 4294967295LL, n)) {
            out.seed = static_cast<uint32_t>(n);
            seed = true;
        } else if (name == "--days" && readnumber(value, 1, maxdays, n)) {
            out.days = static_cast<int32_t>(n);
            days = true;
        } else if (name == "--size" || name == "--seed" || name == "--days") {
            error = name + " " + value + " is not a number in range";
            return false;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    if (!size || !seed || !days) {
        error = std::string("missing ") + (!size ? "--size" : !seed ? "--seed" : "--days");
        return false;
    }
    return true;
}

bool tsim::setup(std::string& error) {
    if (!dir_change(args.data)) {
        error = "no game directory " + args.data;
        return false;
    }
    const std::string path = "lang/" + args.lang + ".ini";
    tstreamref def = file_read(path);
    if (!def) {
        error = "no definition file " + args.data + "/" + path;
        return false;
    }
    // What the readers and the world reach besides the definitions; no window, no sound
    // device, no font (nothing is drawn or heard).
    rnd = std::make_shared<trnd>(args.seed);
    sintab = std::make_shared<tsinf>(10);
    imgpool = std::make_shared<timgpool>();
    sndpool = std::make_shared<tsndpool>();
    cam = std::make_shared<tcam>();
    game = std::make_shared<tgame>();
    readgamedefinitions(def);
    file_close(def);
    game->setgridsize(args.size, args.size);
    rnd->seed = args.seed;
    game->generate();
    return true;
}

std::string tsim::dayline(int32_t day) {
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << "day=" << day << " trees=" << ttreeobj::treecount << " objects=" << objectcount();
    describeplayer(line);
    for (const auto& [key, n] : animalcounts()) line << ' ' << key << '=' << n;
    return line.str();
}

int64_t tsim::runday() {
    int64_t ticks = 0;
    do {
        game->updt();
        ++ticks;
        // The slow update runs ten times a second of the frame timer, whatever its rate.
        if (++slowcount >= std::max(1, tickrate / 10)) {
            slowcount = 0;
            game->upds();
        }
    } while (!game->night);
    return ticks;
}

void tsim::run(std::ostream& out) {
    const int32_t start = sys_millisecs();
    const int32_t firsttrees = ttreeobj::treecount;
    int64_t ticks = 0;
    for (int32_t done = 0; done < args.days; ++done) {
        ticks += runday();
        out << dayline(game->days - 1) << '\n';
    }
    const double seconds = std::max(1, sys_millisecs() - start) / 1000.0;
    const double gamedays = static_cast<double>(ticks) / ticksperday;
    out << "summary size=" << args.size << " seed=" << args.seed << " days=" << args.days
        << " ticks=" << ticks << " seconds=" << seconds << " days_per_second=" << gamedays / seconds
        << " trees_at_start=" << firsttrees << " tree_limit=" << ttreeobj::treelimit
        << " trees=" << ttreeobj::treecount << " objects=" << objectcount()
        << " animals=" << tnpcobj::livingcount() << " animal_limit=" << tnpcobj::npclimit << '\n';
}

int sandreef_sim(int argc, char** argv) {
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    tsimargs parsed;
    std::string error;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << tsim::usage();
        return 0;
    }
    if (!tsim::parse(args, parsed, error)) {
        std::cerr << "sandreef-sim: " << error << '\n' << tsim::usage();
        return 2;
    }
    tsim sim(parsed);
    if (!sim.setup(error)) {
        std::cerr << "sandreef-sim: " << error << '\n' << tsim::usage();
        return 2;
    }
    sim.run(std::cout);
    return 0;
}
