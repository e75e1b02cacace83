// Checks of the shipped definition files: each returns the problems it found, one text each.
#include "datalint.hpp"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/stream.hpp"
#include "support/reader.hpp"

namespace {

// Only these sections are read into a tinifile, and any other section in the file is dropped.
const char* const sectionnames[] = {"general", "statusmessages", "items", "combinations",
                                    "worldcraft", "biomes", "biometransitions", "objects"};

// The kinds an objects "new" line may name. checkids reports any object whose kind is not here.
const std::set<std::string> objectkinds = {
    "tree", "sos", "rock", "taikodrum", "fire", "bonfire", "emitter", "light", "tent",
    "treehouse", "windmill", "chest", "fishbasket", "constructionsite", "river", "irrigation",
    "cornfield", "loot", "player", "npcbird", "npcastardist", "npcastarspeed"};

// One "new" block of the items or objects section.
struct tdef {
    // Lowercased and trimmed of spaces, so "New = Tree " and "new=tree" give the same kind.
    std::string kind;
    // Stays 0 when the block has no "id" line. If a block has more than one, the last one wins.
    int32_t id = 0;
    std::vector<tiniline> lines;  // the lines after "new", up to the next "new"
};

// Only spaces are stripped, not tabs. A value made only of spaces becomes empty.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// A missing section gives a shared empty list, so callers can loop over it without checking first.
const std::vector<tiniline>& section(const tinifile& ini, const std::string& name) {
    static const std::vector<tiniline> none;
    auto it = ini.sections.find(name);
    return it == ini.sections.end() ? none : it->second;
}

// The prefix of most problems, "file [section] key = value", which names the line that is at
// fault.
std::string at(const tinifile& ini, const std::string& sec, const tiniline& l) {
    return ini.name + " [" + sec + "] " + l.key + " = " + l.value;
}

// Lines before the first "new" belong to no block and are dropped. An "id" line sets the id and is
// also kept among the block's lines.
std::vector<tdef> definitions(const std::vector<tiniline>& lines) {
    std::vector<tdef> defs;
    for (const tiniline& l : lines) {
        if (l.key == "new") {
            defs.push_back({lowercase(trim(l.value)), 0, {}});
            continue;
        }
        if (defs.empty()) continue;
        if (l.key == "id") defs.back().id = readint(l.value);
        defs.back().lines.push_back(l);
    }
    return defs;
}

std::vector<int32_t> intlist(const std::string& value) {
    std::vector<int32_t> list;
    readintlist(value, list);
    return list;
}

// The first part of a "path, volume" value.
std::string firstpart(const std::string& value) {
    std::string first, second;
    readpair(readtext(value), first, second);
    return first;
}

// The three item kinds counted as building plans, both for reference checks and for the limit on
// the build menu.
bool isbuilding(const std::string& kind) {
    return kind == "building" || kind == "buildingbonfire" || kind == "buildingsmooth";
}

// A prefix test: rfind at position 0 matches only at the start, so "npcbird" counts as an animal.
bool isanimal(const std::string& kind) { return kind.rfind("npc", 0) == 0; }

// Each "biomefile" line is one biome, so this is the number of biomes the other checks compare
// against.
int32_t biomecount(const tinifile& ini) {
    int32_t n = 0;
    for (const tiniline& l : section(ini, "biomes"))
        if (l.key == "biomefile") ++n;
    return n;
}

// Ids defined in a section's "new" blocks.
std::set<int32_t> ids(const tinifile& ini, const std::string& sec) {
    // A block without an "id" line adds 0, so a reference to 0 is then counted as defined.
    std::set<int32_t> out;
    for (const tdef& d : definitions(section(ini, sec))) out.insert(d.id);
    return out;
}

std::set<int32_t> illnessids(const tinifile& ini) {
    // Every "illnessid" line in objects counts, whichever block it sits in.
    std::set<int32_t> out;
    for (const tiniline& l : section(ini, "objects"))
        if (l.key == "illnessid") out.insert(readint(l.value));
    return out;
}

// Collects the problems of id references, each naming where the id is named.
class trefs {
public:
    // The three sets of ids are built once here. Every check then appends to the caller's list.
    trefs(const tinifile& ini, tproblems& out)
        : ini(ini), out(out), items(ids(ini, "items")), objects(ids(ini, "objects")),
          illnesses(illnessids(ini)) {}

    void item(const std::string& sec, const tiniline& l, int32_t id) { need(sec, l, id, items, "item"); }
    void object(const std::string& sec, const tiniline& l, int32_t id) {
        need(sec, l, id, objects, "object");
    }
    void illness(const std::string& sec, const tiniline& l, int32_t id) {
        need(sec, l, id, illnesses, "illness");
    }
    // A list of (item id, number) pairs; the number is a percent or a count.
    void itempairs(const std::string& sec, const tiniline& l, int32_t maxnumber, const char* what) {
        // Example: "5, 30, 7" reports one problem for the odd length, checks item 5 and its number
        // 30, and never checks the lone 7.
        std::vector<int32_t> list = intlist(l.value);
        if (list.size() % 2 != 0) out.push_back(at(ini, sec, l) + ": the list is not made of pairs");
        for (size_t i = 0; i + 1 < list.size(); i += 2) {
            item(sec, l, list[i]);
            // The number must be from 1 to maxnumber, so a chance of 0 is reported as well as one
            // above 100.
            if (list[i + 1] < 1 || list[i + 1] > maxnumber)
                out.push_back(at(ini, sec, l) + ": " + what + " " + std::to_string(list[i + 1]) +
                              " outside 1 to " + std::to_string(maxnumber));
        }
    }

private:
    void need(const std::string& sec, const tiniline& l, int32_t id, const std::set<int32_t>& known,
              const char* what) {
        // Reports the id against the set it should be in, naming the kind of thing that is
        // missing.
        if (!known.count(id))
            out.push_back(at(ini, sec, l) + ": " + what + " " + std::to_string(id) + " is not defined");
    }

    // Kept by reference, so a trefs must not outlive the tinifile or the list it was built with.
    const tinifile& ini;
    tproblems& out;
    std::set<int32_t> items, objects, illnesses;
};

void itemrefs(trefs& r, const tinifile& ini) {
    for (const tdef& d : definitions(section(ini, "items"))) {
        for (const tiniline& l : d.lines) {
            if (d.kind == "fishingrod" && l.key == "finditem") r.itempairs("items", l, 100, "chance");
            // An illness of 0 names no illness and is not checked.
            if (d.kind == "food" && l.key == "illness" && readint(l.value) != 0)
                r.illness("items", l, readint(l.value));
            // A construction site stores each count in one byte of the save file.
            if (isbuilding(d.kind) && l.key == "material") r.itempairs("items", l, 255, "count");
            // The object that a building plan builds must be defined in objects.
            if (isbuilding(d.kind) && l.key == "build") r.object("items", l, readint(l.value));
        }
    }
}

void objectrefs(trefs& r, const tinifile& ini) {
    for (const tdef& d : definitions(section(ini, "objects"))) {
        for (const tiniline& l : d.lines) {
            // Each line's value is read as a number. For the tree and animal keys a 0 is skipped,
            // but the cornfield, fishbasket and taikodrum "item" is checked even when it is 0.
            int32_t v = readint(l.value);
            if (d.kind == "tree" && l.key == "itemfind") r.itempairs("objects", l, 100, "chance");
            if (d.kind == "tree" && (l.key == "itemchopped" || l.key == "itemfruit" || l.key == "findseed") && v)
                r.item("objects", l, v);
            if (isanimal(d.kind) && (l.key == "lootid" || l.key == "finditem") && v) r.item("objects", l, v);
            if ((d.kind == "cornfield" || d.kind == "fishbasket" || d.kind == "taikodrum") && l.key == "item")
                r.item("objects", l, v);
            // The player's cold illness must be one of the illnessid values.
            if (d.kind == "player" && l.key == "illnesscoldid") r.illness("objects", l, v);
        }
    }
}

void craftrefs(trefs& r, const tinifile& ini, tproblems& out) {
    // Starts at 2, so the first "craftitem" finds nothing to complain about. "use" lines before
    // any craftitem are checked as references only.
    int32_t uses = 2;
    auto endcombination = [&](const tiniline* l) {
        // A problem is reported at the craftitem line of the combination that just ended, when its
        // count of uses is not two.
        if (uses != 2 && l) out.push_back(at(ini, "combinations", *l) + ": a combination needs exactly two \"use\" lines");
    };
    const tiniline* last = nullptr;
    for (const tiniline& l : section(ini, "combinations")) {
        if (l.key == "craftitem") {
            endcombination(last);
            uses = 0;
            last = &l;
            r.item("combinations", l, readint(l.value));
        } else if (l.key == "use") {
            std::string flag, id;
            // The value is a flag and an id, and only the id is checked.
            readpair(l.value, flag, id);
            r.item("combinations", l, readint(id));
            ++uses;
        }
    }
    // The last combination ends at the end of the section, so it is checked here.
    endcombination(last);
    for (const tiniline& l : section(ini, "worldcraft")) {
        if (l.key == "craftitem") r.item("worldcraft", l, readint(l.value));
        if (l.key != "itemwithbuilding") continue;
        std::string item, buildings;
        // Example: "19, [20]" splits into item 19 and the building list [20], and each building
        // must be a defined object.
        readpair(l.value, item, buildings);
        r.item("worldcraft", l, readint(item));
        std::vector<int32_t> list = intlist(buildings);
        if (list.empty()) out.push_back(at(ini, "worldcraft", l) + ": no building named");
        for (int32_t b : list) r.object("worldcraft", l, b);
    }
}

// Corners 0 top-right, 1 top-left, 2 bottom-right, 3 bottom-left; orientation k shows the
// texture's corner c ^ k at screen corner c.
int32_t oriented(const std::vector<int32_t>& link, int32_t k) {
    // Example: link {1,0,0,0} is the top-right corner only. With k = 1, screen corner 1 shows
    // texture corner 0, giving bits 2, the top-left. XOR with 1 mirrors left and right, 2 mirrors
    // top and bottom, and 3 does both.
    int32_t bits = 0;
    for (int32_t c = 0; c < 4; ++c)
        if (link[c ^ k]) bits |= 1 << c;
    return bits;
}

struct tmask {
    // The "transitionfile" line that began the mask, used to place its problems.
    tiniline line;
    // Empty until a "link" line, and a later "link" line replaces an earlier one.
    std::vector<int32_t> link;
    bool first = false, post = false;
};

// Lines before the first "transitionfile" are ignored. The flags and the link go to the most
// recent mask.
std::vector<tmask> masks(const tinifile& ini) {
    std::vector<tmask> out;
    for (const tiniline& l : section(ini, "biometransitions")) {
        if (l.key == "transitionfile") out.push_back({l, {}, false, false});
        if (out.empty()) continue;
        if (l.key == "link") out.back().link = intlist(l.value);
        if (l.key == "first") out.back().first = true;
        if (l.key == "post") out.back().post = true;
    }
    return out;
}

void checktriple(const tinifile& ini, const tmask& first, const tmask& post, tproblems& out) {
    // Biomes relative to i: the "first" mask's corners keep i, the rest i+1, "post" puts i+2.
    int32_t b[4];
    // A corner in "post" takes 2. Otherwise a corner in "first" takes 0, and every other corner
    // takes 1.
    for (int32_t c = 0; c < 4; ++c) b[c] = post.link[c] ? 2 : (first.link[c] ? 0 : 1);
    // The four sides as pairs of corners: top, bottom, left and right.
    const int32_t edges[4][2] = {{0, 1}, {2, 3}, {1, 3}, {0, 2}};
    // Both 0 and 2 must appear, and no side may jump by 2. Example: first {1,0,0,0} and post
    // {0,0,0,1} give b = {0,1,1,2}, where every side differs by 1 and 0 meets 2 only across the
    // diagonal, so the pair is sound.
    bool sound = std::count(b, b + 4, 0) > 0 && std::count(b, b + 4, 2) > 0;
    for (const auto& e : edges) sound = sound && std::abs(b[e[0]] - b[e[1]]) <= 1;
    if (!sound)
        out.push_back(at(ini, "biometransitions", post.line) +
                      ": with the \"first\" mask it must make a tile whose lowest and highest biome"
                      " meet only diagonally, or tiles climbing two biomes cannot be laid");
}

// Structure lines that a saved game or the texture list depend on.
std::map<std::string, std::vector<std::string>> structure(const tinifile& ini) {
    // For each section, one entry per definition in file order, and separate "sec keys" lists of
    // the kept lines. Two files match only when these lists match in order.
    std::map<std::string, std::vector<std::string>> s;
    for (const char* sec : {"items", "objects"})
        for (const tdef& d : definitions(section(ini, sec)))
            s[sec].push_back("new = " + d.kind + ", id = " + std::to_string(d.id));
    const std::set<std::string> keep = {"newmeter", "newstate", "illnessid", "biomefile", "transitionfile",
                                        "link", "first", "post", "craftitem", "use", "itemwithbuilding"};
    for (const char* sec : {"objects", "biomes", "biometransitions", "combinations", "worldcraft"})
        for (const tiniline& l : section(ini, sec))
            if (keep.count(l.key)) s[std::string(sec) + " keys"].push_back(l.key + " = " + l.value);
    return s;
}

}  // namespace

// The sections in sectionnames are read in turn from one stream. Each of them gets an entry in the
// map, possibly empty, and any other section is dropped.
tinifile readini(const std::string& name, const std::string& bytes) {
    tinifile ini;
    ini.name = name;
    // The raw bytes are kept for checkbytes, which works on the lines as written, before any
    // parsing.
    ini.bytes = bytes;
    tstreamref s = tstream::frommemory(bytes);
    for (const char* sec : sectionnames) {
        std::vector<tiniline>& lines = ini.sections[sec];
        readsection(s, sec, [&](const std::string& k, const std::string& v) { lines.push_back({k, v}); });
    }
    return ini;
}

tproblems checkbytes(const tinifile& ini) {
    tproblems out;
    std::istringstream in(ini.bytes);
    std::string line;
    // getline splits at LF only, so a CR stays at the end of the line and is reported. Lines are
    // counted from 1.
    for (int32_t n = 1; std::getline(in, line); ++n) {
        const std::string here = ini.name + " line " + std::to_string(n) + ": ";
        for (size_t i = 0; i < line.size(); ++i) {
            auto c = static_cast<unsigned char>(line[i]);
            // At the end of the line the next byte is taken as 0, so a trailing C2 or C3 never
            // counts as UTF-8.
            auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
            // Each byte that breaks a rule adds its own problem, so one line can give several.
            if (c == 13) out.push_back(here + "carriage return (lines end with LF only)");
            else if (c < 32 || c == 127 || (c >= 0x80 && c < 0xA0))
                out.push_back(here + "control byte " + std::to_string(c) + " (text must be Latin-1)");
            else if ((c == 0xC2 || c == 0xC3) && next >= 0x80 && next < 0xC0)
                out.push_back(here + "looks like UTF-8 (texts are Latin-1 bytes): " + line);
        }
        size_t text = line.find_first_not_of(' ');
        // Blank lines and lines whose first text is ';' are skipped by the quote check.
        if (text == std::string::npos || line[text] == ';') continue;
        size_t cut = line.find(';');
        std::string code = line.substr(0, cut);
        // Only the part before the first ';' is counted. Example: msg="a;b" leaves msg="a with one
        // quote, which is reported as a ';' that cuts a text.
        if (std::count(code.begin(), code.end(), '"') % 2 != 0)
            out.push_back(here + (cut == std::string::npos ? "unclosed quote: " : "';' inside a text cuts it: ") +
                          line);
    }
    return out;
}

tproblems checkgeneral(const tinifile& ini) {
    // Each key here must appear at least once in [general]. The values themselves are not checked.
    static const char* const general[] = {
        "language", "font", "textheight", "frame", "filter", "mipmaps", "offset", "size", "maxrain",
        "maxparticles", "titlefile", "waterfile", "skyfile", "channels", "menusound", "musicsound",
        "rainfile", "rainsound", "thunderhealth", "thundersound", "msgthunder", "msglightning",
        "msggadgetnew", "msggadgetload", "msggadgetsave", "msggadgetloadsaveinfo", "msggadgetquit",
        "msggadgetmessages", "msggadgetautosave", "msggadgetautosaveinfo", "msggadgetsound",
        "msggadgetsizeinfo", "msggadgetvolumeinfo", "msggadgettreedensityinfo",
        "msggadgetanimaldensityinfo", "msggadgetrangeinfo", "msggadgetuisizeinfo", "msggadgetsounddriver",
        "msggadgetsounddefault", "msggadgetsoundnone",
        "msggadgetsize", "msggadgetvolume", "msggadgettreedensity", "msggadgetanimaldensity",
        "msggadgetrange", "msggadgetuisize", "msggadgetlanguage"};
    static const char* const status[] = {
        "msgloading", "msggenerate", "msggeneratewater", "msggeneratetrees", "msggenerateanimals",
        "msggameloadbox", "msggameloaded", "msggamenotloaded", "msggamesavebox", "msggamesaved",
        "msggamenotsaved", "msggameautosaved", "msgpicturesaved", "msgpicturenotsaved", "msgallbuildingscost", "msgpause", "msglanguagenotchanged", "msgstatus", "msghandsfull"};
    tproblems out;
    auto need = [&](const std::string& sec, const char* key) {
        const auto& lines = section(ini, sec);
        if (std::none_of(lines.begin(), lines.end(), [&](const tiniline& l) { return l.key == key; }))
            out.push_back(ini.name + " [" + sec + "] " + key + ": missing");
    };
    for (const char* k : general) need("general", k);
    for (const char* k : status) need("statusmessages", k);
    for (const tiniline& l : section(ini, "general")) {
        // Every value is read as a number, but only the "channels" line uses it.
        int32_t channels = readint(l.value);
        if (l.key == "channels" && (channels < 1 || channels > 256))
            out.push_back(at(ini, "general", l) + ": the game plays on 1 to 256 channels");
        // Each '[' starts one sound group: thundersound needs four groups and menusound two.
        size_t groups = std::count(l.value.begin(), l.value.end(), '[');
        if (l.key == "thundersound" && groups < 4)
            out.push_back(at(ini, "general", l) + ": lightning needs a fourth thunder");
        if (l.key == "menusound" && groups < 2)
            out.push_back(at(ini, "general", l) + ": messages play sound 0 and sound 1");
    }
    return out;
}

std::vector<tnamedfile> namedfiles(const tinifile& ini) {
    std::vector<tnamedfile> out;
    // The loop covers every section read, not just one, and names each file that a line refers to.
    for (const auto& section : ini.sections) {
        // A plain reference: clang before 16 cannot capture structured bindings in a lambda.
        const std::string& sec = section.first;
        for (const tiniline& l : section.second) {
            // Quoted values are texts, such as the panel's "msggadgetsound".
            if (l.value.find('"') != std::string::npos) continue;
            auto add = [&](const std::string& path) { out.push_back({sec, l.key, l.value, path}); };
            // Example: "gfx/font.png, 2" gives the path gfx/font.png, base gfx/font and extension
            // png. A font then also needs "gfx/font d.png".
            std::string path = firstpart(l.value);
            std::string base = path.substr(0, path.rfind('.'));
            std::string ext = path.substr(std::min(path.size(), path.rfind('.') + 1));
            if (l.key == "font") {
                add(path);
                add(base + " d.png");
            } else if (l.key == "frame") {
                // A frame names no file of its own, only its two derived files, " c" and " s".
                add(base + " c." + ext);
                add(base + " s." + ext);
            } else if (l.key.find("file") != std::string::npos) {
                add(path);
            } else if (l.key.find("sound") != std::string::npos && l.key != "soundradius") {
                if (l.value.find('[') == std::string::npos) {
                    add(path);
                    continue;
                }
                std::string groups = l.value;
                for (std::string g = nextquoted(groups, '[', ']'); !g.empty(); g = nextquoted(groups, '[', ']'))
                    add(firstpart(g));
            }
        }
    }
    return out;
}

tproblems checkfiles(const tinifile& ini, const std::function<bool(const std::string&)>& exists) {
    tproblems out;
    for (const tnamedfile& f : namedfiles(ini)) {
        const std::string here = ini.name + " [" + f.section + "] " + f.key + " = " + f.value + ": ";
        // Empty, absolute or backslashed paths are reported without calling exists.
        if (f.path.empty() || f.path[0] == '/' || f.path.find('\\') != std::string::npos)
            out.push_back(here + "paths are relative to data/ and use '/'");
        else if (!exists(f.path))
            out.push_back(here + "missing file data/" + f.path);
    }
    return out;
}

tproblems checkids(const tinifile& ini) {
    tproblems out;
    struct tfixed {
        const char* sec;
        int32_t id;
        const char* kind;  // "" for any kind
    };
    static const tfixed fixed[] = {
        {"items", 1, "hand"}, {"items", 2, "hammer"}, {"objects", 100, "player"},
        {"objects", 103, "emitter"}, {"objects", 104, ""}, {"objects", 105, ""},
        {"objects", 108, "constructionsite"}, {"objects", 109, "light"}, {"objects", 110, "fire"},
        {"objects", 111, "loot"}, {"objects", 117, "irrigation"}, {"objects", 125, ""}};
    // The range and duplicate checks are done per section, so an item and an object may share an
    // id.
    for (const char* sec : {"items", "objects"}) {
        std::set<int32_t> seen;
        for (const tdef& d : definitions(section(ini, sec))) {
            const std::string here =
                ini.name + " [" + sec + "] new = " + d.kind + ", id = " + std::to_string(d.id) + ": ";
            // Ids must fit in 1 to 255.
            if (d.id < 1 || d.id > 255) out.push_back(here + "id outside 1 to 255");
            if (!seen.insert(d.id).second) out.push_back(here + "id defined twice");
            // Item kinds are not checked; object kinds must be in objectkinds.
            if (std::string(sec) == "objects" && !objectkinds.count(d.kind)) out.push_back(here + "unknown kind");
        }
    }
    for (const tfixed& f : fixed) {
        // The first definition with the id is the one checked. A kind of "" only requires the id
        // to exist.
        std::vector<tdef> defs = definitions(section(ini, f.sec));
        auto it = std::find_if(defs.begin(), defs.end(), [&](const tdef& d) { return d.id == f.id; });
        if (it == defs.end())
            out.push_back(ini.name + " [" + f.sec + "] id = " + std::to_string(f.id) + ": fixed id missing");
        else if (*f.kind && it->kind != f.kind)
            out.push_back(ini.name + " [" + f.sec + "] id = " + std::to_string(f.id) + ": must be of kind " + f.kind +
                          ", not " + it->kind);
    }
    std::vector<tdef> items = definitions(section(ini, "items"));
    // Each of the two kinds must be present in at least one item definition.
    for (const char* kind : {"transform", "demolish"})
        if (std::none_of(items.begin(), items.end(), [&](const tdef& d) { return d.kind == kind; }))
            out.push_back(ini.name + " [items] new = " + kind + ": missing (crafting and demolition need it)");
    int32_t plans = static_cast<int32_t>(
        std::count_if(items.begin(), items.end(), [](const tdef& d) { return isbuilding(d.kind); }));
    // More than 12 building plans is reported, since the build menu shows only 12.
    if (plans > 12)
        out.push_back(ini.name + " [items]: " + std::to_string(plans) + " building plans, the build menu shows 12");
    return out;
}

tproblems checkrefs(const tinifile& ini) {
    tproblems out;
    // One trefs serves every reference check, so all their problems end up in out in the order the
    // checks run.
    trefs r(ini, out);
    itemrefs(r, ini);
    objectrefs(r, ini);
    craftrefs(r, ini, out);
    // The biome item lists are (item, chance) pairs, like those of trees and fishing rods.
    for (const tiniline& l : section(ini, "biomes"))
        if (l.key == "itemfind") r.itempairs("biomes", l, 100, "chance");
    return out;
}

namespace {

void checkplayer(const tinifile& ini, const tdef& player, tproblems& out) {
    // The names and their order must match exactly, so an extra, missing or reordered meter or
    // state is reported.
    const std::vector<std::string> meters = {"health", "thirst", "hunger", "warmth", "sleep"};
    const std::vector<std::string> states = {"walk", "sit", "swim", "sleep", "dead"};
    std::vector<std::string> gotmeters, gotstates;
    // Cleared at each "newillness". Before the first one, it holds every key of the block so far.
    std::set<std::string> seen;  // keys of the current illness so far
    for (const tiniline& l : player.lines) {
        if (l.key == "newmeter") gotmeters.push_back(lowercase(trim(l.value)));
        if (l.key == "newstate") gotstates.push_back(lowercase(trim(l.value)));
        if (l.key == "newillness") seen.clear();
        // The illness's "max" and "duration" must both come before its "actionfreq" line within
        // the same illness.
        if (l.key == "actionfreq" && !(seen.count("max") && seen.count("duration")))
            out.push_back(at(ini, "objects", l) + ": the illness's \"max\" and \"duration\" must come first");
        seen.insert(l.key);
    }
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        // Joins the names with ", ", for example "health, thirst".
        for (const std::string& x : v) s += (s.empty() ? "" : ", ") + x;
        return s;
    };
    if (gotmeters != meters)
        out.push_back(ini.name + " [objects] newmeter: found " + join(gotmeters) + ", need " + join(meters));
    if (gotstates != states)
        out.push_back(ini.name + " [objects] newstate: found " + join(gotstates) + ", need " + join(states));
}

void checkrivers(const tinifile& ini, const std::vector<tdef>& defs, tproblems& out) {
    std::vector<const tdef*> rivers, irrigation;
    for (const tdef& d : defs) {
        if (d.kind == "river") rivers.push_back(&d);
        if (d.kind == "irrigation") irrigation.push_back(&d);
    }
    std::set<int32_t> turns;
    // The last river is the mouth and its direction is ignored. The pieces before it must turn,
    // between them, exactly -1, 0 and 1.
    for (size_t i = 0; i + 1 < rivers.size(); ++i)
        for (const tiniline& l : rivers[i]->lines)
            if (l.key == "direction") turns.insert(readint(l.value));
    if (rivers.size() < 2 || turns != std::set<int32_t>{-1, 0, 1})
        out.push_back(ini.name + " [objects] new = river: need course pieces turning -1, 0 and +1, then the mouth");
    // The first irrigation block must be id 117, and at least one more block must follow it.
    if (irrigation.size() < 2 || irrigation[0]->id != 117)
        out.push_back(ini.name + " [objects] new = irrigation: need the sluice (id 117) first, then the channel");
}

}  // namespace

tproblems checkorder(const tinifile& ini) {
    tproblems out;
    std::vector<tdef> defs = definitions(section(ini, "objects"));
    // Each player block is checked on its own, and the count must come to exactly one.
    int32_t players = 0;
    for (const tdef& d : defs)
        if (d.kind == "player") {
            ++players;
            checkplayer(ini, d, out);
        }
    if (players != 1) out.push_back(ini.name + " [objects] new = player: need exactly one player");
    checkrivers(ini, defs, out);

    // The tree seed count is class-wide and read when "maxage" is.
    bool seeds = false;
    std::string kind;
    const int32_t b = biomecount(ini);
    for (const tiniline& l : section(ini, "objects")) {
        // The kind is taken from the raw lines, so keys are matched to the block they sit in.
        if (l.key == "new") kind = lowercase(trim(l.value));
        // Once any tree has given "seeds", later trees pass without one, since the count is shared
        // by all trees.
        if (kind == "tree" && l.key == "seeds") seeds = true;
        if (kind == "tree" && l.key == "maxage" && !seeds)
            out.push_back(at(ini, "objects", l) + ": \"seeds\" must come before \"maxage\"");
        if (l.key == "allowedbiomes" || l.key == "defaultbiomes") {
            int32_t mask = binmask(l.value);
            // The b < 31 guard keeps 1 << b within an int32. Example: with 5 biomes, a mask of 32
            // or more is reported.
            if (mask < 0 || (b < 31 && mask >= (1 << b)))
                out.push_back(at(ini, "objects", l) + ": names biomes beyond the " + std::to_string(b) + " defined");
        }
    }
    // A seed that did not come from a tree grows into the first object definition.
    std::vector<tdef> items = definitions(section(ini, "items"));
    bool seeditems = std::any_of(items.begin(), items.end(), [](const tdef& d) { return d.kind == "seed"; });
    // The check applies only when some item is a seed.
    if (seeditems && (defs.empty() || defs[0].kind != "tree"))
        out.push_back(ini.name + " [objects]: the first definition must be a tree (seeds grow into it)");
    // Fewer than three biomes is reported.
    if (b < 3)
        out.push_back(ini.name + " [biomes]: need at least open sea, shallows and beach");
    return out;
}

tproblems checktransitions(const tinifile& ini) {
    tproblems out;
    std::vector<tmask> ms = masks(ini);
    const tmask* first = nullptr;
    const tmask* post = nullptr;
    std::set<int32_t> covered;
    int32_t twobiome = 0;
    for (const tmask& m : ms) {
        // A link is valid only with exactly four values, each 0 or 1. A mask with a bad link is
        // skipped by all the checks that follow.
        bool ok = m.link.size() == 4 &&
                  std::all_of(m.link.begin(), m.link.end(), [](int32_t v) { return v == 0 || v == 1; });
        if (!ok) {
            out.push_back(at(ini, "biometransitions", m.line) + ": \"link\" needs four values of 0 or 1");
            continue;
        }
        // When several masks are marked first or post, the last one marked wins. A "first" mask
        // that is not also "post" still counts as a two-biome mask.
        if (m.first) first = &m;
        if (m.post) {
            post = &m;
            continue;
        }
        ++twobiome;
        // Each two-biome mask covers up to four corner patterns, through its mirrorings.
        for (int32_t k = 0; k < 4; ++k) covered.insert(oriented(m.link, k));
    }
    // Patterns 0 and 15 are excluded, since they are one-biome tiles. Every pattern from 1 to 14
    // needs a mask.
    for (int32_t p = 1; p < 15; ++p) {
        if (covered.count(p)) continue;
        std::string corners;
        // Example: pattern 5 has bits 0 and 2 and is printed as "1,0,1,0", meaning top-right and
        // bottom-right.
        for (int32_t c = 0; c < 4; ++c) corners += (c ? "," : "") + std::to_string((p >> c) & 1);
        out.push_back(ini.name + " [biometransitions]: no mask, in any mirroring, has the corners " + corners +
                      " (top-right, top-left, bottom-right, bottom-left)");
    }
    if (!first || !post)
        out.push_back(ini.name + " [biometransitions]: need a \"first\" and a \"post\" mask");
    else
        checktriple(ini, *first, *post, out);
    int32_t b = biomecount(ini);
    // The count is one texture per biome, each two-biome mask for every neighbouring pair, and one
    // "post" tile per triple. Example: 8 biomes and 5 masks give 8 + 35 + 6 = 49.
    int32_t textures = b + twobiome * std::max(0, b - 1) + std::max(0, b - 2);
    if (textures > 256)
        out.push_back(ini.name + " [biometransitions]: " + std::to_string(textures) +
                      " tile textures, a saved game stores them in one byte (256 at most)");
    return out;
}

tproblems checkmessageboxes(const tinifile& ini, const std::array<int32_t, 256>& glyph, int32_t lineheight) {
    // The keys whose first text is a message box and whose second holds its buttons.
    static const std::set<std::string> boxes = {
        "msgthunder", "msgmissing", "msgdemolish", "msgneeded", "msgswim", "msgnobuild", "msgnocraft",
        "msgrescued", "msgstart", "msghot", "msgcold", "msgthirst", "msghunger", "msgsleep", "msgdeath", "msg"};
    const int32_t boxw = 500, boxh = 200;
    // The game outlines every glyph (2 pixels wider) and sets them 1 pixel closer.
    auto width = [&](const std::string& text) {
        int32_t w = 0, n = 0;
        for (unsigned char c : text)
            if (glyph[c]) w += glyph[c] + 2, ++n;
        // Example: glyphs of 6 and 7 give (8 + 9) - 2 + 1 = 16 pixels. Bytes with no glyph add
        // nothing.
        return n ? w - n + 1 : 0;
    };
    auto lines = [](const std::string& text) {
        // The text splits at each '|'. An empty text still gives one row.
        std::vector<std::string> out;
        std::string rest = text;
        for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
            out.push_back(rest.substr(0, bar));
        out.push_back(rest);
        return out;
    };
    tproblems out;
    for (const auto& [sec, secl] : ini.sections)
        for (const tiniline& l : secl) {
            if (!boxes.count(l.key)) continue;
            std::string text, buttons;
            // The first text of the value is the box's rows and the second is its buttons.
            readtext2(l.value, text, buttons);
            std::vector<std::string> rows = lines(text), buts = lines(buttons);
            for (const std::string& row : rows)
                if (width(row) > boxw - 20)
                    out.push_back(at(ini, sec, l) + ": the line \"" + row + "\" is wider than the message box");
            // Text rows start 10 pixels down; the buttons take the box's last 60 pixels.
            if (10 + static_cast<int32_t>(rows.size()) * lineheight > boxh - 60)
                out.push_back(at(ini, sec, l) + ": too many lines for the message box");
            auto n = static_cast<int32_t>(buts.size());
            // The button list always has at least one element, so n is never 0. Example: two
            // buttons get (500 - 20 - 10) / 2 = 235 each, so a label fits in 225.
            int32_t butw = (boxw - n * 10 - 10) / n;
            for (const std::string& b : buts)
                if (width(b) > butw - 10) out.push_back(at(ini, sec, l) + ": the button \"" + b + "\" is too wide");
        }
    return out;
}

tproblems checksamestructure(const tinifile& a, const tinifile& b) {
    tproblems out;
    auto sa = structure(a);
    auto sb = structure(b);
    // The keys from both files are joined, so a list that only one file has is still compared.
    std::set<std::string> keys;
    for (const auto& [k, v] : sa) keys.insert(k);
    for (const auto& [k, v] : sb) keys.insert(k);
    for (const std::string& k : keys) {
        // operator[] adds an empty list for a key that this file lacks, so the first entry shows
        // as "(nothing)".
        const std::vector<std::string>& x = sa[k];
        const std::vector<std::string>& y = sb[k];
        for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
            std::string p = i < x.size() ? x[i] : "(nothing)";
            std::string q = i < y.size() ? y[i] : "(nothing)";
            // Only the first difference in each list is reported. The break below stops at it.
            if (p == q) continue;
            out.push_back(a.name + " and " + b.name + " differ in [" + k + "] entry " + std::to_string(i + 1) +
                          ": " + p + " / " + q);
            break;
        }
    }
    return out;
}

std::map<std::string, std::string> readassets(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with '#' are skipped, and so are lines without a '|'.
        if (line.empty() || line[0] == '#') continue;
        size_t bar = line.find('|');
        if (bar == std::string::npos) continue;
        size_t bar2 = line.find('|', bar + 1);
        // The value lies between the first and second '|'. With no second bar, the rest of the
        // line is the value. A repeated name keeps its last value.
        out[trim(line.substr(0, bar))] = trim(line.substr(bar + 1, bar2 - bar - 1));
    }
    return out;
}
