// Data lint: the shipped definition files, their pictures, sounds, ids and order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datalint.hpp"
#include "platform/platform.hpp"

namespace {

namespace fs = std::filesystem;

const std::string datadir = SANDREEF_DATA_DIR;
const std::string sourcedir = SANDREEF_SOURCE_DIR;

// Reads in binary so carriage returns and non-ASCII bytes reach checkbytes unchanged; a file that
// cannot be opened gives an empty string, which the asset test reports as missing or empty.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts each problem on its own indented line for a failure message; an empty list gives an empty
// string.
std::string report(const tproblems& problems) {
    std::string s;
    for (const std::string& p : problems) s += "\n  " + p;
    return s;
}

// Every definition file the options panel would offer.
const std::vector<tinifile>& languages() {
    // Built once on the first call and shared by every test, so the directory is read and parsed
    // only once per run. Extensions are lowercased so ".INI" counts too. Sorting by file name
    // makes files[0] the same on every system, and that first file is the reference for the
    // structure comparison; with english.ini and deutsch.ini, deutsch.ini comes first.
    static const std::vector<tinifile> files = [] {
        std::vector<tinifile> out;
        for (const auto& e : fs::directory_iterator(datadir + "/lang")) {
            std::string ext = e.path().extension().string();
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ext == ".ini") out.push_back(readini(e.path().filename().string(), slurp(e.path().string())));
        }
        std::sort(out.begin(), out.end(), [](const tinifile& a, const tinifile& b) { return a.name < b.name; });
        return out;
    }();
    return files;
}

// Needs at least two files, then runs the check on each one with its own expectation, so every
// language's problems are reported, not only the first failing one.
void expectclean(const std::function<tproblems(const tinifile&)>& check) {
    ASSERT_GE(languages().size(), 2u) << "data/lang needs the English and the German definition file";
    for (const tinifile& ini : languages()) {
        tproblems problems = check(ini);
        EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):" << report(problems);
    }
}

// Paths are relative to the data directory, and only a regular file counts: a directory with that
// name does not.
bool indata(const std::string& path) { return fs::is_regular_file(datadir + "/" + path); }

}  // namespace

TEST(DataLint, FilesAreLatin1TextWithLfLineEnds) { expectclean(checkbytes); }

TEST(DataLint, GeneralAndStatusSectionsHaveEveryKey) { expectclean(checkgeneral); }

TEST(DataLint, IdsAreInRangeUniqueAndTheFixedOnesExist) { expectclean(checkids); }

TEST(DataLint, EveryReferencedIdIsDefined) { expectclean(checkrefs); }

TEST(DataLint, NeedsStatesTreesRiversAndIrrigationAreInTheOrderTheGameNeeds) {
    expectclean(checkorder);
}

TEST(DataLint, TransitionMasksTileEveryNeighbourPattern) { expectclean(checktransitions); }

TEST(DataLint, EveryNamedPictureAndSoundExists) {
    expectclean([](const tinifile& ini) { return checkfiles(ini, indata); });
}

TEST(DataLint, LanguageFilesShareIdsTexturesAndRecipesInOrder) {
    const std::vector<tinifile>& files = languages();
    ASSERT_GE(files.size(), 2u);
    for (size_t i = 1; i < files.size(); ++i) {
        // Each file is compared only with the first one in name order, which is enough to make
        // them all match each other.
        tproblems problems = checksamestructure(files[0], files[i]);
        EXPECT_TRUE(problems.empty()) << "a saved game must load under either language:" << report(problems);
    }
}

TEST(DataLint, EnglishIsOfferedAndEveryLanguageHasItsOwnName) {
    std::set<std::string> names;
    for (const tinifile& ini : languages()) {
        std::string name;
        // at() throws if a file has no [general] section, which gtest reports as a failure; if
        // "language" appears twice, the last value wins.
        for (const tiniline& l : ini.sections.at("general"))
            if (l.key == "language") name = l.value;
        EXPECT_FALSE(name.empty()) << ini.name << " [general] language: missing";
        EXPECT_TRUE(names.insert(name).second) << ini.name << " [general] language = " << name << ": used twice";
    }
    EXPECT_TRUE(names.count("English")) << "the options panel preselects the language named English";
}

// Cell widths of the glyphs of the font a definition file names, from its map picture: one
// row of rectangles whose red channel is the character code.
std::array<int32_t, 256> glyphwidths(const tinifile& ini) {
    // Stays all zero if the picture does not load, which the caller takes as its signal. The map
    // name is the font name with its extension replaced, e.g. "gfx/font.png" becomes "gfx/font
    // d.png"; a name without a dot keeps the whole name.
    std::array<int32_t, 256> glyph{};
    std::string font;
    for (const tiniline& l : ini.sections.at("general"))
        if (l.key == "font") font = l.value;
    timage map = img_load(datadir + "/" + font.substr(0, font.rfind('.')) + " d.png");
    if (!map) return glyph;
    // RGBA, 4 bytes per pixel; only the first w pixels of pix[0] are read.
    const std::vector<uint8_t>& px = map->pix[0];
    for (int32_t x = 0; x < map->w;) {
        const uint8_t* p = &px[static_cast<size_t>(x) * 4];
        if (p[3] == 0) {
            ++x;
            continue;
        }
        int32_t w = 0;
        while (x + w < map->w && px[static_cast<size_t>(x + w) * 4 + 3] && px[static_cast<size_t>(x + w) * 4] == p[0]) ++w;
        glyph[p[0]] = w;
        x += w;
    }
    return glyph;
}

TEST(DataLint, MessageBoxTextsFitTheirBox) {
    expectclean([](const tinifile& ini) {
        std::array<int32_t, 256> glyph = glyphwidths(ini);
        // A zero width for 'a' is taken to mean the map picture did not load.
        if (glyph['a'] == 0) return tproblems{ini.name + " [general] font: its map picture does not load"};
        int32_t lineheight = 0;
        for (const tiniline& l : ini.sections.at("general"))
            if (l.key == "textheight") lineheight = std::atoi(l.value.c_str());
        return checkmessageboxes(ini, glyph, lineheight);
    });
}

// tools/assets.txt is the list the picture and sound generators work from.
TEST(DataLint, AssetListCoversEveryNamedFileAndEveryListedFileExists) {
    // Maps each listed path to its kind, such as "strip", "sidecar" or "icon".
    std::map<std::string, std::string> assets = readassets(slurp(sourcedir + "/tools/assets.txt"));
    ASSERT_FALSE(assets.empty()) << "tools/assets.txt is missing or empty";
    std::set<std::string> named;
    for (const tinifile& ini : languages())
        for (const tnamedfile& f : namedfiles(ini)) {
            named.insert(f.path);
            EXPECT_TRUE(assets.count(f.path)) << ini.name << " [" << f.section << "] " << f.key << " = " << f.value
                                              << ": " << f.path << " is not in tools/assets.txt";
        }
    // Two directions are checked: each named file must be listed, and each listed file must exist
    // and, except sidecars and icons, be named by some definition file.
    for (const auto& [path, kind] : assets) {
        EXPECT_TRUE(indata(path)) << "tools/assets.txt: " << path << " (" << kind << ") is missing from data/";
        // Icons are named by the program and the installation, not by a definition file.
        EXPECT_TRUE(kind == "sidecar" || kind == "icon" || named.count(path))
            << "tools/assets.txt: " << path << " is named by no definition file (a stale entry?)";
        if (kind != "strip") continue;
        // A strip's sidecar is the same path with ".txt", e.g. "gfx/water.png" needs
        // "gfx/water.txt" listed as kind sidecar.
        std::string sidecar = path.substr(0, path.rfind('.')) + ".txt";
        // The count check comes first so that operator[] cannot insert into the map being
        // iterated.
        EXPECT_EQ(assets.count(sidecar) ? assets[sidecar] : "", "sidecar")
            << "tools/assets.txt: the strip " << path << " needs its sidecar " << sidecar;
    }
}

// The checks themselves, on a small well-formed file and on copies with one fault each.
namespace {

// Every check must pass on this text unchanged (TheChecksAcceptAWellFormedFile). Each lint case
// edits only the first match of its `from`, so a `from` must first occur where the fault is meant;
// e.g. "id = 10" first matches the material item, not "id = 100" further down.
const std::string fixture = R"([biomes]
biomefile = a.png
itemfind = [10, 5]
biomefile = b.png
biomefile = c.png
[biometransitions]
transitionfile = m1.png
link = 0,1,0,0
first = 1
transitionfile = m2.png
link = 1,1,0,0
transitionfile = m3.png
link = 0,1,0,1
transitionfile = m4.png
link = 1,1,0,1
transitionfile = m5.png
link = 0,1,1,0
transitionfile = m6.png
link = 0,0,1,0
post = 1
[items]
new = hand
id = 1
new = hammer
id = 2
new = demolish
id = 3
new = transform
id = 4
new = material
id = 10
new = seed
id = 11
new = food
id = 12
illness = 1
new = building
id = 20
build = 50
material = [10, 2]
[combinations]
craftitem = 2
use = true, 10
use = false, 12
[worldcraft]
craftitem = 12
itemwithbuilding = 10, [50]
[objects]
new = tree
id = 1
seeds = 2
maxage = 9
itemfind = [10, 50]
new = river
id = 20
direction = 0
new = river
id = 21
direction = 1
new = river
id = 22
direction = -1
new = river
id = 23
new = irrigation
id = 117
new = irrigation
id = 30
new = bonfire
id = 50
new = player
id = 100
illnesscoldid = 1
newmeter = health
newmeter = thirst
newmeter = hunger
newmeter = warmth
newmeter = sleep
newstate = walk
newstate = sit
newstate = swim
newstate = sleep
newstate = dead
newillness = "Cold"
illnessid = 1
max = 1
duration = 2
actionfreq = 1
new = emitter
id = 103
new = rock
id = 104
new = windmill
id = 105
new = constructionsite
id = 108
new = light
id = 109
new = fire
id = 110
new = loot
id = 111
new = rock
id = 125
)";

struct tlintcase {
    const char* name;
    std::function<tproblems(const tinifile&)> check;
    // An empty `to` deletes the text, as in the one-ingredient and no-post-mask cases.
    std::string from, to;  // the fault: the first `from` in the fixture becomes `to`
    std::string expect;    // part of the problem text
};

// Test listings show the case's name rather than the bytes of the record.
void PrintTo(const tlintcase& c, std::ostream* os) { *os << c.name; }

// Every text is parsed under the same name, so only its contents differ between cases.
tinifile fixtureini(const std::string& text) { return readini("fixture.ini", text); }

// Fits the two-file check into the one-file signature by comparing against the unchanged fixture;
// on the fixture itself it compares the text with itself.
tproblems samestructure(const tinifile& ini) { return checksamestructure(fixtureini(fixture), ini); }

// `expect` only has to occur in one problem text. E.g. swapping material and seed changes the
// fifth "new" in [items] (hand, hammer, demolish, transform, material), so the report names entry
// 5.
const std::vector<tlintcase> lintcases = {
    {"undefined combination ingredient", checkrefs, "use = false, 12", "use = false, 99", "use = false, 99: item 99 is not defined"},
    {"plan builds an undefined object", checkrefs, "build = 50", "build = 77", "object 77 is not defined"},
    {"world combination at an undefined building", checkrefs, "10, [50]", "10, [51]", "object 51 is not defined"},
    {"tree search finds an undefined item", checkrefs, "itemfind = [10, 50]", "itemfind = [13, 50]", "item 13"},
    {"biome search chance above 100", checkrefs, "itemfind = [10, 5]", "itemfind = [10, 500]", "chance 500"},
    {"food makes an undefined illness", checkrefs, "illness = 1", "illness = 4", "illness 4 is not defined"},
    {"combination with one ingredient", checkrefs, "use = true, 10\n", "", "exactly two"},
    {"id outside a byte", checkids, "id = 10", "id = 300", "id = 300: id outside 1 to 255"},
    {"id defined twice", checkids, "id = 11", "id = 10", "id defined twice"},
    {"fixed id missing", checkids, "id = 109", "id = 119", "id = 109: fixed id missing"},
    {"fixed id of the wrong kind", checkids, "new = hammer", "new = axe", "must be of kind hammer"},
    {"unknown object kind", checkids, "new = bonfire", "new = campfire", "unknown kind"},
    {"meters out of order", checkorder, "newmeter = thirst\nnewmeter = hunger", "newmeter = hunger\nnewmeter = thirst",
     "newmeter: found health, hunger, thirst"},
    {"states out of order", checkorder, "newstate = swim\nnewstate = sleep", "newstate = sleep\nnewstate = swim",
     "newstate: found walk, sit, sleep, swim"},
    {"tree seeds after maxage", checkorder, "seeds = 2\nmaxage = 9", "maxage = 9\nseeds = 2", "\"seeds\" must come before"},
    {"illness frequency before its duration", checkorder, "duration = 2\nactionfreq = 1", "actionfreq = 1\nduration = 2",
     "\"max\" and \"duration\" must come first"},
    {"first object is no tree", checkorder, "new = tree", "new = sos", "first definition must be a tree"},
    {"no river piece turning left", checkorder, "direction = -1", "direction = 0", "turning -1, 0 and +1"},
    {"sluice not first", checkorder, "id = 117", "id = 118", "sluice (id 117) first"},
    {"no diagonal mask", checktransitions, "link = 0,1,1,0", "link = 0,1,0,0", "corners 0,1,1,0"},
    {"climbing tile with lowest and highest side by side", checktransitions, "link = 0,0,1,0", "link = 0,0,0,1",
     "meet only diagonally"},
    {"no post mask", checktransitions, "post = 1", "", "\"first\" and a \"post\" mask"},
    {"semicolon inside a text", checkbytes, "newillness = \"Cold\"", "newillness = \"Co;ld\"", "';' inside a text"},
    {"CR LF line ends", checkbytes, "id = 4\n", "id = 4\r\n", "carriage return"},
    {"UTF-8 text", checkbytes, "\"Cold\"", "\"K\xC3\xA4lte\"", "looks like UTF-8"},
    {"language files in a different order", samestructure, "new = material\nid = 10\nnew = seed\nid = 11",
     "new = seed\nid = 11\nnew = material\nid = 10", "differ in [items] entry 5"},
};

// Runs ReportsTheFault once for each entry of lintcases.
class LintCheck : public testing::TestWithParam<tlintcase> {};

}  // namespace

TEST(DataLint, TheChecksAcceptAWellFormedFile) {
    // samestructure is included so the comparison is known to find no difference between identical
    // files.
    for (const auto& check : {checkbytes, checkids, checkrefs, checkorder, checktransitions, samestructure}) {
        tproblems problems = check(fixtureini(fixture));
        EXPECT_TRUE(problems.empty()) << report(problems);
    }
}

TEST(DataLint, MessageBoxCheckReportsLongLinesTooManyLinesAndWideButtons) {
    std::array<int32_t, 256> glyph{};
    glyph.fill(10);  // every character 11 pixels apart
    const std::string wide(44, 'x');  // 44 * 11 + 1 = 485 pixels: over the 480 a line may use
    struct tcase {
        std::string value, expect;
    } cases[] = {{"\"" + wide + "\", \"OK\"", "wider than the message box"},
                 {"\"1|2|3|4|5|6|7|8\", \"OK\"", "too many lines"},
                 {"\"Hi\", \"" + std::string(16, 'b') + "|a|b\"", "is too wide"}};
    for (const tcase& c : cases) {
        tproblems problems = checkmessageboxes(fixtureini("[objects]\nmsgstart = " + c.value + "\n"), glyph, 18);
        EXPECT_EQ(problems.size(), 1u) << c.value << report(problems);
        if (!problems.empty()) {
            EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
        }
    }
    // 43 characters take 43 * 11 + 1 = 474 pixels, within the 480, so a file at these limits gives
    // no problem.
    EXPECT_TRUE(checkmessageboxes(fixtureini("[objects]\nmsgstart = \"" + std::string(43, 'x') + "|2|3|4|5|6|7\", \"Yes|No\"\n"),
                                  glyph, 18).empty());
}

TEST_P(LintCheck, ReportsTheFault) {
    const tlintcase& c = GetParam();
    std::string text = fixture;
    size_t at = text.find(c.from);
    // A `from` that no longer occurs stops the case here, instead of checking the unchanged
    // fixture and passing or failing for the wrong reason.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    tproblems problems = c.check(fixtureini(text));
    // Other problems may be reported alongside; only the expected one is required.
    bool found = std::any_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(c.expect) != std::string::npos; });
    EXPECT_TRUE(found) << "expected a problem containing \"" << c.expect << "\", got:" << report(problems);
}

INSTANTIATE_TEST_SUITE_P(DataLint, LintCheck, testing::ValuesIn(lintcases),
                         [](const testing::TestParamInfo<tlintcase>& info) {
                             // "semicolon inside a text" -> "SemicolonInsideAText"
                             std::string name;
                             bool wordstart = true;
                             for (char ch : std::string(info.param.name)) {
                                 const auto c = static_cast<unsigned char>(ch);
                                 if (std::isalnum(c)) name += wordstart ? static_cast<char>(std::toupper(c)) : ch;
                                 // Only a space starts a new word, so after a dropped '-' the next
                                 // character keeps its case: "UTF-8 text" becomes "UTF8Text" and
                                 // "CR LF line ends" becomes "CRLFLineEnds".
                                 wordstart = ch == ' ';
                             }
                             return name;
                         });
