// The simulation: an island of a game directory's definitions, run headless as fast as it goes.
#include "app/tsim.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/startup.hpp"
#include "app/tbot.hpp"
#include "app/tinvariants.hpp"
#include "app/tmainapplet.hpp"
#include "app/toptiontable.hpp"
#include "environment/tquickmsg.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/drawrecorder.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/ttimer2.hpp"
#include "world/tgame.hpp"
#include "world/train.hpp"

namespace {

constexpr int32_t maxdays = 1000000;

int64_t objectcount() {
    int64_t n = static_cast<int64_t>(game->bucket.o.size());
    for (const auto& column : game->g)
        for (const auto& tile : column) n += static_cast<int64_t>(tile.o.size());
    return n;
}

std::string fixed(double v, int32_t decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << v;
    return text.str();
}

// The castaway's state: "none" for an island without one.
std::string playerstate() {
    static const char* const states[] = {"walk", "sit", "swim", "sleep", "dead"};
    if (!player) return "none";
    const auto& list = player->playerstates;
    const auto at = std::find(list.begin(), list.end(), player->currentstate) - list.begin();
    return at >= 0 && at < 5 ? states[at] : "none";
}

// A column of the castaway, empty while there is none.
tsimcolumn castaway(const std::string& name, std::function<std::string(const tplayerobj&)> value) {
    return {name, [value](const tsim&) { return player ? value(*player) : std::string(); }};
}

tsimcolumn need(const std::string& name, int32_t index) {
    return castaway(name, [index](const tplayerobj& p) { return fixed(p.meter(index).pos, 1); });
}

// Wild fires burning on the island.
int64_t firecount() {
    int64_t n = 0;
    for (const auto& column : game->g)
        for (const auto& tile : column)
            for (const auto& o : tile.o)
                if (o && o->id == obj_lightningfire && !o->destroyed) ++n;
    return n;
}

std::string csvcell(const std::string& v) {
    if (v.find_first_of(",\"\n") == std::string::npos) return v;
    std::string quoted = "\"";
    for (const char c : v) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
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

// The living animals of one kind.
int32_t livingof(int32_t id) {
    int32_t n = 0;
    for (const auto& a : game->npcs) n += a->id == id && a->living();
    return n;
}

// The island's animals: the living ones, the number the island holds, then the living ones of
// each kind under its name, in definition order.
void addanimalcolumns(std::vector<tsimcolumn>& list) {
    using std::to_string;
    list.push_back({"animals", [](const tsim&) { return to_string(tnpcobj::livingcount()); }});
    list.push_back({"animal_limit", [](const tsim&) { return to_string(game->npclimit); }});
    for (const auto& def : tnpcobj::npcdefs()) {
        std::string key = keyof(def->name);
        if (key.empty()) key = "animal" + to_string(def->id);
        const int32_t id = def->id;
        list.push_back({key, [id](const tsim&) { return to_string(livingof(id)); }});
    }
}

// The name of an object's kind as the definition file's "new" gives it, the same in every
// language; "" for a kind not built into the game.
std::string kindof(const tobj& o) {
    for (const auto& kind : tobj::kinds())
        if (tobj::iskind(o, kind.name)) return kind.name;
    return "";
}

// The kinds of building the plans of the definitions make, each once, in plan order, with
// the object ids of each (a spring is of the wind pump's kind, but no plan makes it).
std::vector<std::pair<std::string, std::vector<int32_t>>> buildingkinds() {
    std::vector<std::pair<std::string, std::vector<int32_t>>> list;
    for (const auto& d : titem::itemdefs()) {
        const auto plan = std::dynamic_pointer_cast<titembuilding>(d);
        const tobjref building = plan ? tobj::def(plan->buildid) : nullptr;
        const std::string kind = building ? kindof(*building) : "";
        if (kind.empty()) continue;
        auto at = std::find_if(list.begin(), list.end(), [&](const auto& k) { return k.first == kind; });
        if (at == list.end()) at = list.insert(list.end(), {kind, {}});
        if (std::find(at->second.begin(), at->second.end(), building->id) == at->second.end()) at->second.push_back(building->id);
    }
    return list;
}

int32_t standing(const std::vector<int32_t>& ids) {
    int32_t n = 0;
    for (const auto& column : game->g)
        for (const auto& tile : column)
            for (const auto& o : tile.o)
                n += o && !o->destroyed && std::find(ids.begin(), ids.end(), o->id) != ids.end();
    return n;
}

}  // namespace

void tsimharm::add(const std::string& cause, double loss) {
    if (loss <= 0) return;
    for (auto& [name, taken] : lately)
        if (name == cause) {
            taken += loss;
            return;
        }
    lately.emplace_back(cause, loss);
}

void tsimharm::tick(const tplayerobj& p, float before) {
    if (!death.empty()) return;
    // Halved in 2880 ticks, four game hours.
    static const double fade = std::exp(std::log(0.5) / 2880);
    for (auto& entry : lately) entry.second *= fade;
    double loss = before - p.meter(tplayerobj::mhealth).pos;
    if (p.alive && loss <= 0) return;
    const tmeter& warmth = p.meter(tplayerobj::mwarmth);
    const tmeter& thirst = p.meter(tplayerobj::mthirst);
    const tmeter& hunger = p.meter(tplayerobj::mhunger);
    // The known rates: an empty need, and a hundredth a degree outside the band.
    auto known = [&](const std::string& cause, double rate) {
        const double part = std::min(std::max(0.0, loss), rate);
        add(cause, part);
        loss -= part;
    };
    if (warmth.pos < warmth.lo) known("cold", (warmth.lo - warmth.pos) / 100);
    if (warmth.pos > warmth.hi) known("heat", (warmth.pos - warmth.hi) / 100);
    if (thirst.pos <= thirst.mi) known("thirst", 0.04);
    if (hunger.pos <= hunger.mi) known("hunger", 0.06);
    if (!p.attackers.empty()) {
        // Looked up among the animals: one killed in this tick may be gone already.
        std::string name = "animal";
        for (const auto& a : game->npcs)
            if (a.get() == p.attackers.front() && !keyof(a->name).empty()) name = keyof(a->name);
        add(name, loss);
    } else if (p.agony) {
        add("fire", loss);
    } else if (loss >= 5) {
        add("collapse", loss);
    } else if (!p.currentillness.empty()) {
        add("illness", loss);
    } else {
        add("other", loss);
    }
    if (p.alive) return;
    const auto worst = std::max_element(lately.begin(), lately.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    death = worst == lately.end() ? "other" : worst->first;
}

std::string tsim::usage() {
    return "usage: sandreef-sim [--data DIR] [--lang NAME] [--csv FILE] [--save FILE] [--soak] --size N --seed S --days D\n"
           "       sandreef-sim [--data DIR] [--lang NAME] [--csv FILE] [--save FILE] [--soak] --load FILE --days D\n"
           "       sandreef-sim --help\n"
           "  --data DIR   the game directory (default: the working directory)\n"
           "  --lang NAME  the definition file DIR/lang/NAME.ini (default: english)\n"
           "  --csv FILE   also write the day lines to FILE as a table (a header, a row a day)\n"
           "  --save FILE  save the game to FILE at the end of the run\n"
           "  --load FILE  start from the game saved in FILE instead of a new island\n"
           "  --size N     columns and rows of the island, " + sizerange() + "\n"
           "  --seed S     seed of the island, 0 to 4294967295\n"
           "  --days D     game days to run, 0 to 1000000 (0: the island as made or loaded)\n"
           "  --soak       a scripted castaway plays, and the world's invariants are checked after\n"
           "               every day: the first that fails ends the run (exit code 1)\n"
           "  --help       this text\n";
}

bool tsim::parse(const std::vector<std::string>& args, tsimargs& out, std::string& error) {
    bool size = false, seed = false, days = false;
    toptiontable table;
    table.help(out.help);
    table.data(out.data);
    table.lang(out.lang);
    table.value("--csv", out.csv);
    table.value("--save", out.save);
    table.value("--load", out.load);
    table.size(out.size, size);
    table.seed(out.seed, seed);
    table.number("--days", 0, maxdays, [&out, &days](int64_t n) {
        out.days = static_cast<int32_t>(n);
        days = true;
    });
    table.flag("--soak", out.soak);
    if (!table.parse(args, error)) return false;
    if (out.help) return true;
    if (!out.load.empty() && (size || seed)) {
        error = std::string(size ? "--size" : "--seed") + " does not go with --load: the saved game has its island";
        return false;
    }
    const bool island = !out.load.empty();
    if (!(size || island) || !(seed || island) || !days) {
        error = std::string("missing ") + (!(size || island) ? "--size" : !(seed || island) ? "--seed" : "--days");
        return false;
    }
    return true;
}

// Files on the command line are named from where the program was started, not from the game
// directory.
std::string tsim::fromstart(const std::string& name) const {
    const std::string path = file_path(name);
    return path[0] == '/' || here.empty() ? path : here + "/" + path;
}

tsim::tsim(const tsimargs& args) : args(args) {
    // The castaway of a soak plays; an unattended island has every box answered at once.
    schedule.play = [this] {
        if (bot) {
            bot->step();
        } else {
            game->answerwaiting();
        }
    };
    schedule.frame = [this](bool due) { frame(due); };
}
tsim::~tsim() = default;

bool tsim::setup(std::string& error) {
    here = dir_current();
    if (!args.csv.empty()) {
        csv = file_write(fromstart(args.csv));
        if (!csv) {
            error = "cannot write the table to " + args.csv;
            return false;
        }
    }
    if (!isgamedir(args.data, error)) return false;
    const std::string lang = langfile(args.data, args.lang, error);
    if (lang.empty()) return false;
    if (!dir_change(args.data)) {
        error = "cannot enter the game directory " + args.data;
        return false;
    }
    if (!startheadless("lang/" + lang, args.seed)) {
        error = "cannot read the definition file " + args.data + "/lang/" + lang;
        return false;
    }
    // The run saves only where --save says: no automatic saves in the game directory.
    settings.autosave = 0;
    if (!args.load.empty()) {
        if (!game->loadfile(fromstart(args.load))) {
            error = "cannot load a saved game of these definitions from " + args.load;
            return false;
        }
    } else {
        newisland(args.size, args.size, args.seed);
    }
    if (args.soak) startbot();
    return true;
}

// The castaway's input goes the way the user's does; the frame that shows the inventory is
// drawn once, so the first gesture knows where the cells are.
void tsim::startbot() {
    startkeys();
    bot = std::make_unique<tbot>([](const tevent& e) { tmainapplet::userinput(e); });
    bot->steady();
    game->draw();
    if (auto* recorder = dynamic_cast<tdrawrecorder*>(plat().gfx)) recorder->draws.clear();
}

// A gesture of the castaway needs every frame: the game learns the cell under the pointer
// from drawing. Otherwise nothing is drawn, but quick messages still leave the screen frame
// by frame as in the game; without that they would pile up.
void tsim::frame(bool due) {
    if (bot && bot->gesturing()) {
        game->draw();
        if (auto* recorder = dynamic_cast<tdrawrecorder*>(plat().gfx)) recorder->draws.clear();
    } else if (due) {
        tquickmsg::updt();
    }
}

std::vector<tsimcolumn> tsim::columns() {
    using std::to_string;
    std::vector<tsimcolumn> list = {
        {"day", [](const tsim& s) { return to_string(s.day); }},
        {"trees", [](const tsim&) { return to_string(game->treecount); }},
        {"objects", [](const tsim&) { return to_string(objectcount()); }},
        {"player", [](const tsim&) { return playerstate(); }},
        castaway("at", [](const tplayerobj& p) { return to_string(p.ox) + "," + to_string(p.oy); }),
        need("health", tplayerobj::mhealth),
        need("thirst", tplayerobj::mthirst),
        need("hunger", tplayerobj::mhunger),
        need("warmth", tplayerobj::mwarmth),
        need("sleep", tplayerobj::msleep),
        castaway("illnesses", [](const tplayerobj& p) { return to_string(p.currentillness.size()); }),
        // What the castaway died of: "none" while it lives.
        {"cause", [](const tsim& s) { return player ? s.harm.death.empty() ? "none" : s.harm.death : std::string(); }},
        // The rescue chance of the coming night, and 1 once the ship has come.
        {"rescue", [](const tsim&) { return fixed(game->rescue, 2); }},
        {"rescued", [](const tsim&) { return to_string((game->msgcasted & tgame::castrescue) ? 1 : 0); }},
        // The share of the day it rained, and what the storms did.
        {"rain", [](const tsim& s) {
             return fixed(s.weather.ticks ? static_cast<double>(s.weather.rainyticks) / static_cast<double>(s.weather.ticks) : 0.0, 2);
         }},
        {"thunder", [](const tsim& s) { return to_string(s.weather.thunders); }},
        {"lightning", [](const tsim& s) { return to_string(s.weather.strikes); }},
        {"fires", [](const tsim&) { return to_string(firecount()); }},
    };
    // The animals' columns follow the kinds the definitions name.
    addanimalcolumns(list);
    return list;
}

std::vector<tsimcolumn> tsim::table() const {
    using std::to_string;
    std::vector<tsimcolumn> list = columns();
    if (!bot) return list;
    for (const auto& [kind, ids] : buildingkinds())
        list.push_back({"built_" + kind, [ids](const tsim&) { return to_string(standing(ids)); }});
    using tcount = int32_t tbot::tcounts::*;
    const std::pair<const char*, tcount> counts[] = {
        {"searches", &tbot::tcounts::searches}, {"drinks", &tbot::tcounts::drinks},
        {"meals", &tbot::tcounts::meals},       {"sleeps", &tbot::tcounts::sleeps},
        {"crafts", &tbot::tcounts::crafts},     {"fellings", &tbot::tcounts::fellings},
        {"fires", &tbot::tcounts::fires},       {"deliveries", &tbot::tcounts::deliveries},
        {"plants", &tbot::tcounts::plants},     {"built", &tbot::tcounts::built},
        {"harvests", &tbot::tcounts::harvests}, {"skipped", &tbot::tcounts::skipped},
        {"torches", &tbot::tcounts::torches},   {"clothes", &tbot::tcounts::clothes},
        {"stored", &tbot::tcounts::stored},     {"cooked", &tbot::tcounts::cooked},
        {"baskets", &tbot::tcounts::baskets},   {"drums", &tbot::tcounts::drums},
        {"buildcrafts", &tbot::tcounts::buildcrafts},
    };
    // What the castaway did so far, as counts.
    for (const auto& [name, count] : counts) {
        const tcount at = count;
        list.push_back({std::string("bot_") + name, [at](const tsim& s) { return s.bot ? to_string(s.bot->done.*at) : std::string(); }});
    }
    return list;
}

std::string tsim::dayline() const {
    std::string line;
    for (const auto& c : table()) {
        const std::string v = c.value(*this);
        if (v.empty()) continue;
        line += (line.empty() ? "" : " ") + c.name + "=" + v;
    }
    return line;
}

std::string tsim::csvheader() const {
    std::string line;
    for (const auto& c : table()) line += (line.empty() ? "" : ",") + csvcell(c.name);
    return line;
}

std::string tsim::csvrow() const {
    std::string line;
    bool first = true;
    for (const auto& c : table()) {
        line += (first ? "" : ",") + csvcell(c.value(*this));
        first = false;
    }
    return line;
}

int64_t tsim::runday() {
    int64_t ticks = 0;
    weather = tsimweather();
    const train& rain = *game->rain;
    const int32_t thunders = rain.thunders, strikes = rain.strikes;
    do {
        // The frame timer counts the ticks as it does in the game; thunder keeps time by it.
        frametimer->setticks(frametimer->ticks() + 1);
        const float health = player ? player->meter(tplayerobj::mhealth).pos : 0;
        schedule.tick(frametimer->ticks(), tschedule::rate());
        if (player) harm.tick(*player, health);
        ++ticks;
        if (rain.dir > 0) ++weather.rainyticks;
    } while (!game->night);
    weather.ticks = ticks;
    weather.thunders = rain.thunders - thunders;
    weather.strikes = rain.strikes - strikes;
    day = game->days - 1;
    return ticks;
}

bool tsim::run(std::ostream& out, std::string& error) {
    const int32_t start = sys_millisecs();
    const int32_t firsttrees = game->treecount;
    int64_t ticks = 0;
    if (csv) csv->writeline(csvheader());
    for (int32_t done = 0; done < args.days; ++done) {
        ticks += runday();
        out << dayline() << '\n';
        if (csv) csv->writeline(csvrow());
        if (!args.soak) continue;
        std::vector<std::string> failed = tinvariants::check();
        if (failed.empty()) tinvariants::roundtrip(failed);
        if (failed.empty()) continue;
        error = "invariant failed on day " + std::to_string(day) + " of seed " + std::to_string(args.seed) +
                " (size " + std::to_string(args.size) + "):";
        for (const std::string& f : failed) error += "\n  " + f;
        if (csv) file_close(csv);
        return false;
    }
    const double seconds = std::max(1, sys_millisecs() - start) / 1000.0;
    const double gamedays = static_cast<double>(ticks) / tgame::ticksperday;
    const uint32_t seed = args.load.empty() ? args.seed : static_cast<uint32_t>(game->seed);
    out << "summary size=" << game->columns() << " seed=" << seed << " days=" << args.days
        << " ticks=" << ticks << " seconds=" << seconds << " days_per_second=" << gamedays / seconds
        << " trees_at_start=" << firsttrees << " tree_limit=" << game->treelimit
        << " trees=" << game->treecount << " objects=" << objectcount()
        << " animals=" << tnpcobj::livingcount() << " animal_limit=" << game->npclimit << '\n';
    if (csv && !file_close(csv)) {
        error = "could not write the table to " + args.csv;
        return false;
    }
    if (!args.save.empty() && !game->savefile(fromstart(args.save), 0)) {
        error = "could not save the game to " + args.save;
        return false;
    }
    return true;
}

int sandreef_sim(int argc, char** argv) {
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    tsimargs parsed;
    std::string error;
    if (!tsim::parse(args, parsed, error)) {
        std::cerr << "sandreef-sim: " << error << '\n' << tsim::usage();
        return 2;
    }
    if (parsed.help) {
        std::cout << tsim::usage();
        return 0;
    }
    tsim sim(parsed);
    if (!sim.setup(error)) {
        std::cerr << "sandreef-sim: " << error << '\n' << tsim::usage();
        return 2;
    }
    if (!sim.run(std::cout, error)) {
        std::cerr << "sandreef-sim: " << error << '\n';
        return 1;
    }
    return 0;
}
