// Reading the configuration file: files that end early or hold damaged values keep the start
// values and say so in one line on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <cmath>
#include <functional>
#include <limits>

#include "app/config.hpp"
#include "app/tcontrol.hpp"
#include "fixtures/appfixture.hpp"
#include "support/encodings.hpp"
#include "support/tbut.hpp"
#include "support/tcombo.hpp"
#include "support/tslide.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"

namespace {

// Everything the configuration file sets, as the game shows it.
struct tsnapshot {
    int32_t px, py, pw, ph;  // the panel's window
    int32_t autosave, volume, range;
    std::string language, driver;
    int32_t mx, my, mw, mh;  // the main window
    float trees, animals, scale;
    std::string last;
    float zoom;
    bool operator==(const tsnapshot&) const = default;
};

// The twelve fields of a configuration file, each as its bytes.
using tfields = std::vector<std::string>;

std::string bytes(const std::function<void(const tstreamref&)>& write) {
    tstreamref s = tstream::frommemory(std::string());
    write(s);
    return std::string(s->bytes().begin(), s->bytes().end());
}

std::string vints(std::initializer_list<int32_t> values) {
    return bytes([&](const tstreamref& s) {
        for (int32_t v : values) writevint(s, v);
    });
}

std::string f24(float v) { return bytes([&](const tstreamref& s) { writef24(s, v); }); }
std::string vstr(const std::string& v) { return bytes([&](const tstreamref& s) { writevstr(s, v); }); }
std::string f32(float v) { return bytes([&](const tstreamref& s) { s->writefloat(v); }); }

class ConfigLoad : public tappfixture {
protected:
    void SetUp() override {
        tappfixture::SetUp();
        writefile("lang/deutsch.ini", "[general]\nlanguage=Deutsch\n");
        writefile("lang/english.ini", "[general]\nlanguage=English\n");
        hl().drivers = {"pulse", "null"};
        start();
        startvalues = now();
    }

    // The panel and the windows as start-up has them before the file is read.
    void start() {
        buildmain();
        mainwin->minsize(400, 300);
        control = std::make_shared<tcontrol>();
        control->init1();
        cam = std::make_shared<tcam>();
        settings.treefactor = settings.animalfactor = 1.0f;
        settings.setuiscale(1.0f);
        cfgsetprogram((dir / "sandreef").string());
        hl().notices.clear();
    }

    static tsnapshot now() {
        const twin& p = *control->w;
        return {p.x, p.y, p.w, p.h, control->but->get(but_autosave), control->volsld->pos,
                control->rangesld->pos, control->langcombo->get(), control->soundcombo->get(),
                mainwin->x, mainwin->y, mainwin->w, mainwin->h, settings.treefactor,
                settings.animalfactor, settings.uiscale, lastfile, cam->zoom};
    }

    // A whole file whose every field differs from the start values.
    static tfields storedfields() {
        return {vints({300, 200, 500, 400}),
                vints({3, 7 * 4 + 1, 5 * 4 + 1, 6 * 4 + 0}),
                vints({0, 100, 25, 30}),
                vints({20, 1000, 50, 200}),
                vints({2, 0}),
                vstr("pulse"),
                vints({100, 50, 900, 650}),
                f24(0.5f),
                f24(0.25f),
                f24(1.5f),
                vstr("/somewhere/"),
                f32(2.0f)};
    }
    static tsnapshot storedvalues() {
        return {300, 200, 500, 400, 0, 30, 200, "Deutsch", "pulse", 100, 50, 900, 650,
                0.5f, 0.25f, 1.5f, "/somewhere/", 2.0f};
    }

    // The settings after reading a file made of these bytes, from a fresh start; the lines
    // the two passes of start-up wrote to stderr go to `report`.
    tsnapshot loaded(const std::string& file) {
        start();
        writefile("sandreef.cfg", file);
        testing::internal::CaptureStderr();
        cfgload(1);
        cfgload(0);
        report = testing::internal::GetCapturedStderr();
        control->init2();
        return now();
    }

    static std::string join(const tfields& f, size_t count) {
        std::string s;
        for (size_t k = 0; k < count && k < f.size(); ++k) s += f[k];
        return s;
    }

    tsnapshot startvalues{};
    std::string report;  // stderr of the last loaded()
};

size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Field k (0-based, file order) of `from` into `to`.
void copyfield(tsnapshot& to, const tsnapshot& from, size_t k) {
    switch (k) {
        case 0: to.px = from.px, to.py = from.py, to.pw = from.pw, to.ph = from.ph; break;
        case 1: to.autosave = from.autosave; break;
        case 2: to.volume = from.volume; break;
        case 3: to.range = from.range; break;
        case 4: to.language = from.language; break;
        case 5: to.driver = from.driver; break;
        case 6: to.mx = from.mx, to.my = from.my, to.mw = from.mw, to.mh = from.mh; break;
        case 7: to.trees = from.trees; break;
        case 8: to.animals = from.animals; break;
        case 9: to.scale = from.scale; break;
        case 10: to.last = from.last; break;
        case 11: to.zoom = from.zoom; break;
        default: break;
    }
}

// The settings with the first n fields as stored and the rest at their start values.
tsnapshot mix(const tsnapshot& stored, const tsnapshot& start, size_t n) {
    tsnapshot m = start;
    for (size_t k = 0; k < n; ++k) copyfield(m, stored, k);
    return m;
}

std::ostream& operator<<(std::ostream& o, const tsnapshot& s) {
    return o << "panel " << s.px << "," << s.py << " " << s.pw << "x" << s.ph << " autosave "
             << s.autosave << " volume " << s.volume << " range " << s.range << " "
             << s.language << " " << s.driver << " main " << s.mx << "," << s.my << " " << s.mw
             << "x" << s.mh << " trees " << s.trees << " animals " << s.animals << " scale "
             << s.scale << " last " << s.last << " zoom " << s.zoom;
}

}  // namespace

TEST_F(ConfigLoad, StartValuesAreEnglishAndTheDefaults) {
    EXPECT_EQ(startvalues.language, "English");
    EXPECT_EQ(startvalues.volume, 100);
    EXPECT_EQ(startvalues.range, 50);
    EXPECT_EQ(startvalues.autosave, 1);
    EXPECT_FLOAT_EQ(startvalues.zoom, 1.0f);
}

TEST_F(ConfigLoad, AFileCutAnywhereAppliesOnlyTheFieldsThatAreWhole) {
    const tfields f = storedfields();
    const tsnapshot stored = storedvalues();
    EXPECT_EQ(loaded(join(f, f.size())), stored) << "the whole file";
    EXPECT_EQ(report, "");
    for (size_t n = 0; n < f.size(); ++n) {
        const tsnapshot want = mix(stored, startvalues, n);
        EXPECT_EQ(loaded(join(f, n)), want) << "cut after " << n << " fields";
        EXPECT_EQ(lines(report), 1u) << report;
        EXPECT_NE(report.find("ends early"), std::string::npos) << report;
        // Cut inside the next field: that field and all after it keep their start values.
        for (size_t part = 1; part < f[n].size(); ++part)
            EXPECT_EQ(loaded(join(f, n) + f[n].substr(0, part)), want)
                << "cut after " << n << " fields and " << part << " bytes";
    }
    EXPECT_TRUE(hl().notices.empty());
}

TEST_F(ConfigLoad, DamagedFieldsKeepTheirStartValues) {
    struct tcase {
        const char* what;
        size_t field;
        std::string bytes;
        std::function<void(tsnapshot&)> expect;  // turns the start values into what shows
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<tcase> cases = {
        {"a panel smaller than its minimum", 0, vints({300, 200, 1, 1}), [](tsnapshot&) {}},
        {"a main window of 1 x 1", 6, vints({100, 50, 1, 1}), [](tsnapshot&) {}},
        {"a main window of negative width", 6, vints({100, 50, INT_MIN, 650}), [](tsnapshot&) {}},
        {"a main window at the far right", 6, vints({INT_MAX, 50, 900, 650}),
         [](tsnapshot& s) { s.mx = 1920 - 16, s.my = 50, s.mw = 900, s.mh = 650; }},
        {"a main window far off above and left", 6, vints({INT_MIN, INT_MIN, 900, 650}),
         [](tsnapshot& s) { s.mx = 16 - 900, s.my = -10, s.mw = 900, s.mh = 650; }},
        {"a main window larger than the work area", 6, vints({0, 0, INT_MAX, INT_MAX}),
         [](tsnapshot& s) { s.mx = 0, s.my = 0, s.mw = 1920, s.mh = 1040; }},
        {"a volume slider of another range", 2, vints({INT_MIN, INT_MAX, INT_MAX, INT_MAX}),
         [](tsnapshot&) {}},
        {"a range position below the range", 3, vints({20, 1000, 50, -7}), [](tsnapshot&) {}},
        {"a range position far above it", 3, vints({20, 1000, 50, INT_MAX}), [](tsnapshot&) {}},
        {"a language index beyond the list", 4, vints({2, 7}), [](tsnapshot&) {}},
        {"a negative language index", 4, vints({2, -1}), [](tsnapshot&) {}},
        {"a negative check-box count", 1, vints({-5, 6 * 4}), [](tsnapshot&) {}},
        {"a check-box count beyond the file", 1, vints({2000000000, 6 * 4}), [](tsnapshot&) {}},
        {"a tree density that is not a number", 7, f24(nan), [](tsnapshot&) {}},
        {"an interface size of 100", 9, f24(100.0f), [](tsnapshot&) {}},
        {"a zoom that is not a number", 11, f32(nan), [](tsnapshot&) {}},
    };
    for (const tcase& c : cases) {
        tfields f = storedfields();
        f[c.field] = c.bytes;
        // The file ends after the damaged field; the fields before it are as stored.
        tsnapshot got = loaded(join(f, c.field + 1));
        tsnapshot want = mix(storedvalues(), startvalues, c.field);
        c.expect(want);
        EXPECT_EQ(got, want) << c.what;
    }
}

// The rest of the file is whole: only the damaged field keeps its start value, and the one
// line names it. Windows off the screen and a language list that shrank are no damage: a
// screen or a language file may have gone since the file was written.
TEST_F(ConfigLoad, OneStderrLineNamesTheDamagedFieldsAndTheRestApplies) {
    struct tcase {
        const char* what;
        size_t field;
        std::string bytes;
        const char* named;  // in the line; null: no line at all
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<tcase> cases = {
        {"a panel smaller than its minimum", 0, vints({300, 200, 1, 1}), "(panel window)"},
        {"an unknown check box", 1, vints({3, 7 * 4 + 1, 5 * 4 + 1, 99 * 4}), "(switches)"},
        {"a volume slider of another range", 2, vints({0, 50, 25, 30}), "(volume)"},
        {"a range position above the range", 3, vints({20, 1000, 50, 5000}), "(range)"},
        {"a negative language index", 4, vints({2, -1}), "(language)"},
        {"a main window of negative width", 6, vints({100, 50, INT_MIN, 650}), "(main window)"},
        {"a tree density above 1", 7, f24(3.0f), "(tree density)"},
        {"an animal density below 0", 8, f24(-0.5f), "(animal density)"},
        {"an interface size that is not a number", 9, f24(nan), "(interface size)"},
        {"a zoom of 0", 11, f32(0.0f), "(zoom)"},
        {"a main window far off to the left", 6, vints({-100000, 50, 900, 650}), nullptr},
        {"a language index beyond the list", 4, vints({2, 7}), nullptr},
    };
    for (const tcase& c : cases) {
        tfields f = storedfields();
        f[c.field] = c.bytes;
        const tsnapshot got = loaded(join(f, f.size()));
        if (!c.named) {
            EXPECT_EQ(report, "") << c.what;
            continue;
        }
        EXPECT_EQ(lines(report), 1u) << c.what << ": " << report;
        EXPECT_NE(report.find(c.named), std::string::npos) << c.what << ": " << report;
        EXPECT_EQ(report.find("ends early"), std::string::npos) << c.what << ": " << report;
        tsnapshot want = storedvalues();
        copyfield(want, startvalues, c.field);
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST_F(ConfigLoad, AStoredDriverThePlatformLacksFallsBackToNullWithANotice) {
    tfields f = storedfields();
    f[5] = vstr("directsound");
    const tsnapshot got = loaded(join(f, 6));
    EXPECT_EQ(got.driver, "null");
    EXPECT_EQ(hl().driver, "null");
    ASSERT_EQ(hl().notices.size(), 1u);
    EXPECT_EQ(hl().notices[0].first, "Bad sounddriver");
    EXPECT_FALSE(hl().notices[0].second);

    f[5] = vstr("");  // no driver stored: the start choice stands, without a notice
    EXPECT_EQ(loaded(join(f, 6)).driver, startvalues.driver);
    EXPECT_TRUE(hl().notices.empty());
}

TEST_F(ConfigLoad, AFileThatCannotBeReadKeepsTheStartValuesWithOneLine) {
    start();
    std::filesystem::create_directory(dir / "sandreef.cfg");
    testing::internal::CaptureStderr();
    cfgload(1);
    cfgload(0);
    report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(now(), startvalues);
    EXPECT_EQ(lines(report), 1u);
    EXPECT_NE(report.find("cannot be read"), std::string::npos) << report;

    std::filesystem::remove(dir / "sandreef.cfg");  // the first start has no file: no line
    start();
    testing::internal::CaptureStderr();
    cfgload(1);
    cfgload(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(now(), startvalues);
}

TEST(ConfigFile, SitsBesideTheProgramWithItsBaseName) {
    const std::string before = programpath;
    cfgsetprogram("/opt/games/sandreef");
    EXPECT_EQ(cfgname(), "/opt/games/sandreef.cfg");
    EXPECT_EQ(lastfile, "/opt/games/");
    cfgsetprogram(before);
}
