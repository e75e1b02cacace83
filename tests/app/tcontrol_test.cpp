// The options panel: language list, texts, grid sizes, notices, sound driver, settings and
// the configuration file.
#include <gtest/gtest.h>

#include "app/config.hpp"
#include "app/tcontrol.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "fixtures/appfixture.hpp"
#include "support/tbut.hpp"
#include "support/tcombo.hpp"
#include "support/tfeld.hpp"
#include "support/tslide.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"

namespace {
// Each test gets the main window built and a fresh options panel. The backend's event hook sends
// every dispatched event to the panel's upd, so presses, choices and slider moves reach it during
// sys_poll.
class OptionsPanel : public tappfixture {
protected:
    void SetUp() override {
        tappfixture::SetUp();
        // The main window must exist first, because the panel is parented to it and placed beside
        // it, as the layout test checks.
        buildmain();
        control = std::make_shared<tcontrol>();
        hl().evt_hook([](const tevent& e) { control->upd(e); });
    }
};
}  // namespace

TEST_F(OptionsPanel, TheLayoutPutsEveryGadgetInItsRowAndColumn) {
    // cw is the panel's content width. The buttons sit in two columns of cw / 2 each, so the right
    // column starts at x = cw / 2.
    const int32_t cw = control->w->cw;
    EXPECT_EQ(hl().gadget(control->w->g).style, 1 + 2 + 8 + 64);
    EXPECT_EQ(hl().gadget(control->w->g).parent, mainwin->g);
    EXPECT_EQ(control->w->hidden, 1);
    EXPECT_GE(control->w->x, mainwin->x + mainwin->w) << "beside the game's window, not over it";
    const tgadgetrec& load = hl().gadget(control->but->gadget(but_load));
    // Rows are 24 apart: load sits at y 100 in the left column, and quit sits at 124 in the right
    // one.
    EXPECT_EQ(load.y, 100);
    EXPECT_EQ(load.w, cw / 2);
    const tgadgetrec& quit = hl().gadget(control->but->gadget(but_quit));
    EXPECT_EQ(quit.x, cw / 2);
    EXPECT_EQ(quit.y, 124);
    EXPECT_EQ(quit.layout[1], edge_aligned);  // right column keeps its right edge
    EXPECT_EQ(quit.layout[0], edge_centered);
    EXPECT_EQ(control->w->kid, control->but->gadget(but_load));
    EXPECT_EQ(control->volsld->pos, 100);
    EXPECT_EQ(control->rangesld->pos, 50);
    EXPECT_EQ(control->uisld->pos, 33);
    EXPECT_EQ(control->treesld->pos, 100);
    EXPECT_EQ(control->but->get(but_sounds), 1);
    EXPECT_EQ(control->gridx->get(), "150");
    // Check boxes in creation order: sounds, messages, autosave.
    std::vector<int32_t> ids;
    // A flag whose lowest bit is set marks a check box, and the gadget id sits above the two
    // lowest bits. The ids 7, 5 and 6 are therefore the boxes in the order they were made.
    for (int32_t f : control->but->flag) {
        if (f & 1) ids.push_back(f >> 2);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 5, 6}));
}

TEST_F(OptionsPanel, Init1OffersIniFilesByTheirLanguageAndPrefersEnglish) {
    // Only .ini files count, matched in any case, so b.INI is taken and notes.txt is not. The name
    // comes from language= in [general] only, and the section name also matches in any case, so
    // c.ini's [items] language=x is ignored.
    writefile("lang/notes.txt", "[general]\nlanguage=Text\n");
    writefile("lang/b.INI", "[General]\nlanguage = Deutsch\n");
    writefile("lang/c.ini", "; English texts\n[general]\nlanguage=English\n[items]\nlanguage=x\n");
    writefile("lang/d.ini", "[items]\n");
    hl().drivers = {"null", "pulse"};
    control->init1();
    // d.ini has no [general] language, yet it still appears as an empty name. This keeps the combo
    // entries and langfiles the same length and in the same order.
    ASSERT_EQ(hl().gadget(control->langcombo->g).items,
              (std::vector<std::string>{"Deutsch", "English", ""}));
    EXPECT_EQ(control->langfiles, (std::vector<std::string>{"b.INI", "c.ini", "d.ini"}));
    // English is chosen even though c.ini sorts after b.INI.
    EXPECT_EQ(control->langfile(), "c.ini");
    // No "directsound" here: the last driver offered stays chosen.
    EXPECT_EQ(control->soundcombo->get(), "pulse");
}

TEST_F(OptionsPanel, InitReadsTextsAndTooltipsOfGeneral) {
    // Only [general] supplies the panel's texts, so msggadgetquit under [statusmessages] leaves
    // the quit button with its built-in Quit.
    auto s = tstream::frommemory(
        "[general]\n"
        "msggadgetnew=\"New island\"\n"
        "msggadgetloadsaveinfo=\"Load or save~na game\"\n"
        "msggadgetvolumeinfo=\"Volume @1\"\n"
        "msggadgetrangeinfo=\"Range @1 tiles\"\n"
        "msggadgetsounddriver=\"Driver:\"\n"
        "[statusmessages]\nmsggadgetquit=\"not here\"\n");
    control->init(s);
    EXPECT_EQ(hl().gadget(control->but->gadget(but_new)).text, "New island");
    // The loadsave info text becomes the save button's tooltip, with ~n turned into a newline.
    EXPECT_EQ(hl().gadget(control->but->gadget(but_save)).tooltip, "Load or save\na game");
    EXPECT_EQ(hl().gadget(control->but->gadget(but_quit)).text, "Quit");
    EXPECT_EQ(hl().gadget(control->soundlab).text, "Driver:");
    // Tooltips with @1 are filled from the slider values only when refreshtips runs. Volume at 100
    // shows as 1.00, and range at 50 shows as 50.
    control->refreshtips();
    EXPECT_EQ(hl().gadget(control->volsld->g).tooltip, "Volume 1.00");
    EXPECT_EQ(hl().gadget(control->rangesld->g).tooltip, "Range 50 tiles");
}

TEST_F(OptionsPanel, NewGameCorrectsGridSizesItCannotUse) {
    struct row {
        const char* typed;
        const char* shown;
    };
    // New corrects the typed width. Non-numeric text and 12 both become 40, 200 is kept, and 99999
    // is cut to 1000, so 40 and 1000 act as the bounds here.
    const row rows[] = {{"abc", "40"}, {"12", "40"}, {"200", "200"}, {"99999", "1000"}};
    for (const row& r : rows) {
        // The panel is shown again in every round, because New hides it and a hidden panel ignores
        // its gadgets.
        control->show();
        hl().type(control->gridx->g, r.typed);
        hl().sys_poll();
        hl().press(control->but->gadget(but_new));
        hl().sys_poll();
        EXPECT_EQ(control->gridx->get(), r.shown) << r.typed;
        EXPECT_EQ(control->w->hidden, 1) << r.typed;
    }
}

TEST_F(OptionsPanel, ChoosingALanguageRereadsThePanelAndStatusTextsAtOnce) {
    writefile("lang/deutsch.ini",
              "[general]\nlanguage=Deutsch\nmsggadgetquit=\"Beenden\"\n"
              "msggadgetvolume=\"Lautst\xe4rke @1%\"\nmsggadgetvolumeinfo=\"Lautst\xe4rke: @1\"\n"
              "[statusmessages]\nmsgstatus=\"Tiere: @1 von @2\"\n");
    writefile("lang/english.ini",
              "[general]\nlanguage=English\nmsggadgetquit=\"Quit\"\n"
              "[statusmessages]\nmsgstatus=\"Animals: @1 of @2\"\n");
    // With a status object in place, a language switch also rewrites the panel's status text, here
    // with both counts at zero.
    status = std::make_shared<tstatus>();
    control->init1();
    ASSERT_EQ(control->langfiles, (std::vector<std::string>{"deutsch.ini", "english.ini"}));
    control->show();
    hl().choose(control->langcombo->g, -1);  // a choice of nothing changes nothing
    hl().sys_poll();
    EXPECT_EQ(hl().gadget(control->but->gadget(but_quit)).text, "Quit");

    // Index 0 is deutsch.ini in the sorted file list. The switch takes effect in the same poll,
    // and captions and tooltips with @1 are filled at once: volume 100 gives 100% in the caption
    // and 1.00 in the tooltip.
    hl().choose(control->langcombo->g, 0);
    hl().sys_poll();
    EXPECT_EQ(hl().gadget(control->but->gadget(but_quit)).text, "Beenden");
    EXPECT_EQ(hl().gadget(control->volcap).text, "Lautst\xe4rke 100%");
    EXPECT_EQ(hl().gadget(control->volsld->g).tooltip, "Lautst\xe4rke: 1.00");
    EXPECT_EQ(hl().gadget(control->w->g).statustext, "Tiere: 0 von 0");
    EXPECT_TRUE(hl().notices.empty()) << "nothing waits for the next start";
    // Choosing index 1 restores the English texts and makes english.ini the current file.
    hl().choose(control->langcombo->g, 1);
    hl().sys_poll();
    EXPECT_EQ(hl().gadget(control->but->gadget(but_quit)).text, "Quit");
    EXPECT_EQ(control->langfile(), "english.ini");
}

TEST_F(OptionsPanel, ChoosingASoundDriverSwitchesToItAtOnce) {
    // directsound is listed first and init2 opens it, so choosing pulse afterwards is a real
    // switch.
    hl().drivers = {"directsound", "pulse", "null"};
    control->init1();
    control->init2();
    EXPECT_EQ(hl().driver, "directsound");
    control->soundcombo->add("gone");  // offered once, no longer there
    control->show();
    hl().choose(control->soundcombo->g, 1);
    hl().sys_poll();
    EXPECT_EQ(hl().driver, "pulse");
    EXPECT_TRUE(hl().notices.empty());

    // A device that does not open keeps the one in use, and the list shows it again.
    hl().choose(control->soundcombo->g, 3);
    hl().sys_poll();
    EXPECT_EQ(hl().driver, "pulse");
    EXPECT_EQ(control->soundcombo->get(), "pulse");
    ASSERT_EQ(hl().notices.size(), 1u);
    EXPECT_EQ(hl().notices[0].first, "Bad sounddriver");

    // After the failed choice, a working driver still switches, and the panel's own driver field
    // follows the backend.
    hl().choose(control->soundcombo->g, 2);
    hl().sys_poll();
    EXPECT_EQ(hl().driver, "null");
    EXPECT_EQ(control->driver, "null");
}

// A newcomer tells the sliders apart by their captions, which follow every move.
TEST_F(OptionsPanel, EverySliderIsCaptionedWithWhatItSetsAndItsValue) {
    control->show();
    // Each slider is moved and its caption read after one poll. Range 120 shows 140 tiles and
    // interface 100 shows 200%, so captions show the derived value rather than the raw position.
    const struct {
        tslide* slider;
        tgadget caption;
        int32_t value;
        const char* shows;
    } rows[] = {
        {control->volsld.get(), control->volcap, 40, "Volume 40%"},
        {control->treesld.get(), control->treecap, 25, "Trees 25%"},
        {control->animalsld.get(), control->animalcap, 0, "Animals 0%"},
        {control->rangesld.get(), control->rangecap, 120, "Range 140 tiles"},
        {control->uisld.get(), control->uicap, 100, "Interface 200%"},
    };
    for (const auto& r : rows) {
        const tgadgetrec& cap = hl().gadget(r.caption);
        const tgadgetrec& bar = hl().gadget(r.slider->g);
        EXPECT_EQ(cap.y, bar.y) << r.shows;
        EXPECT_EQ(cap.x + cap.w, bar.x) << r.shows;  // side by side, neither covering the other
        EXPECT_GE(cap.w, 110) << r.shows;  // room for "Range 1000 tiles"
        hl().setvalue(r.slider->g, r.value);
        hl().sys_poll();
        // cap was bound by reference before the move, so this reads the record as the poll left
        // it.
        EXPECT_EQ(cap.text, r.shows);
    }
    // F3 puts the interface size back, and its caption with it.
    control->resetuisize();
    EXPECT_EQ(hl().gadget(control->uicap).text, "Interface 100%");
    // The island size caption has no value, so it keeps its fixed text.
    EXPECT_EQ(hl().gadget(control->sizecap).text, "Island size");
}

// The stored choice that fails is the configuration tests' case; here nothing was chosen.
TEST_F(OptionsPanel, WithoutASoundDeviceTheFirstStartPlaysSilentWithoutANotice) {
    // Only the null driver exists, yet directsound is offered as well. init2 must fall back to
    // null quietly and report the fallback only on stderr.
    hl().drivers = {"null"};
    control->init1();
    control->soundcombo->add("directsound");  // offered, yet no device opens
    // Capturing stderr around init2 alone keeps any earlier output out of the check.
    testing::internal::CaptureStderr();
    control->init2();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(control->soundcombo->get(), "null");
    EXPECT_EQ(hl().driver, "null");
    EXPECT_TRUE(hl().notices.empty());
    EXPECT_NE(said.find("plays silent"), std::string::npos) << said;
}

TEST_F(OptionsPanel, SlidersAndSwitchesSetTheGameSettings) {
    // A sound object must exist for the volume slider to have something to set.
    snd = std::make_shared<tsnd>();
    control->show();
    hl().setvalue(control->volsld->g, 50);
    hl().setvalue(control->treesld->g, 25);
    hl().setvalue(control->uisld->g, 100);
    hl().setvalue(control->rangesld->g, 80);
    hl().press(control->but->gadget(but_sounds));
    hl().press(control->but->gadget(but_messages));
    hl().press(control->but->gadget(but_autosave));
    hl().sys_poll();
    // Volume 50 becomes 0.5 in both the sound object and the settings. Interface 100 gives a scale
    // of 2.0 with an inverse of 0.5, and range 80 gives 100. After one press each, all three
    // switches read off.
    EXPECT_FLOAT_EQ(snd->vol, 0.5f);
    EXPECT_FLOAT_EQ(settings.volume, 0.5f);
    EXPECT_EQ(settings.range, 100);
    EXPECT_FLOAT_EQ(settings.treefactor, 0.25f);
    EXPECT_FLOAT_EQ(settings.uiscale, 2.0f);
    EXPECT_FLOAT_EQ(settings.uiscaleinv, 0.5f);
    EXPECT_EQ(settings.soundson, 0);
    EXPECT_EQ(settings.msgson, 0);
    EXPECT_EQ(settings.autosave, 0);

    // A hidden panel ignores its gadgets; its close box hides it.
    hl().inject(tevent{ev_windowclose, control->w->g, 0, 0, 0, 0});
    hl().sys_poll();
    EXPECT_EQ(control->w->hidden, 1);
    // Moving the tree slider while the panel is hidden leaves treefactor at 0.25.
    hl().setvalue(control->treesld->g, 75);
    hl().sys_poll();
    EXPECT_FLOAT_EQ(settings.treefactor, 0.25f);
}

TEST_F(OptionsPanel, QuitAsksTheMainWindowToClose) {
    control->show();
    std::vector<tevent> seen;
    // This hook replaces the fixture's hook. It records each event before passing it to the panel.
    hl().evt_hook([&](const tevent& e) {
        seen.push_back(e);
        control->upd(e);
    });
    // The first poll delivers the press, and the second delivers the close request the panel
    // raised for the main window. seen therefore ends with exactly those two events.
    hl().press(control->but->gadget(but_quit));
    hl().sys_poll();
    hl().sys_poll();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kind, ev_windowclose);
    EXPECT_EQ(seen[1].source, mainwin->g);
}

TEST_F(OptionsPanel, LoadAndSaveReportThroughQuickMessages) {
    control->show();
    // A path to a missing file makes loading fail. The failure is reported by its message key, the
    // path is still kept as lastfile, and the panel hides.
    hl().requestpath = (dir / "missing.gam").string();
    hl().press(control->but->gadget(but_load));
    hl().sys_poll();
    EXPECT_EQ(lastquickmsg, "msggamenotloaded");
    EXPECT_EQ(lastfile, hl().requestpath);
    EXPECT_EQ(control->w->hidden, 1);

    hl().requestpath = "";  // chooser cancelled
    lastquickmsg.clear();
    control->show();
    hl().press(control->but->gadget(but_save));
    hl().sys_poll();
    EXPECT_EQ(lastquickmsg, "");
    EXPECT_EQ(control->w->hidden, 0);
    // requests keeps every chooser opened, the load one and then this one, and the second is
    // marked as a save.
    ASSERT_EQ(hl().requests.size(), 2u);
    EXPECT_TRUE(hl().requests[1].save);
}

TEST_F(OptionsPanel, ANameTypedWithoutAnExtensionIsSavedAsAGame) {
    struct tcase {
        const char* typed;
        const char* saved;
    } cases[] = {{"/home/a/mytent", "/home/a/mytent.gam"}, {"/home/a/mytent.gam", "/home/a/mytent.gam"},
                 {"/home/a/my.tent", "/home/a/my.tent"},   {"/home/a.b/mytent", "/home/a.b/mytent.gam"},
                 {"mytent", "mytent.gam"},                 {"", ""}};
    // .gam is added only when the last path component has no dot. A dot in a directory (a.b) does
    // not count, a dot in the file name (my.tent) does, and an empty name stays empty.
    for (const auto& c : cases) EXPECT_EQ(savename(c.typed), c.saved) << c.typed;

    // The save button runs the chosen path through the same rule, and lastfile takes the completed
    // name.
    hl().requestpath = (dir / "mytent").string();
    control->show();
    hl().press(control->but->gadget(but_save));
    hl().sys_poll();
    EXPECT_EQ(lastfile, (dir / "mytent.gam").string()) << "saved there, and the next dialog starts there";
}

TEST_F(OptionsPanel, TheConfigurationFileRoundTripsTheSettings) {
    hl().drivers = {"null", "pulse"};
    // The combos are filled by hand, so the saved choices refer to positions in these lists.
    control->soundcombo->add("null");
    control->soundcombo->add("pulse");
    control->langcombo->add("English");
    control->langcombo->add("Deutsch");
    control->volsld->set(30);
    control->rangesld->set(200);
    gui_setstate(control->but->gadget(but_autosave), 0);
    mainwin->x = 123;
    settings.treefactor = 0.5f;
    settings.uiscale = 1.5f;
    lastfile = "/somewhere/game.gam";
    cam = std::make_shared<tcam>();
    cam->setzoom(2.0f);
    // Everything saved is changed afterwards, so each load below has something to restore.
    cfgsave();

    control->volsld->set(100);
    control->rangesld->set(50);
    control->langcombo->activate("english");
    control->soundcombo->activate("null");
    gui_setstate(control->but->gadget(but_autosave), 1);
    mainwin->x = 0;
    settings.treefactor = 1.0f;
    settings.uiscale = 1.0f;
    cam->setzoom(1.0f);
    cfgload(1);  // the panel's block only
    // A load with 1 restores the panel's gadgets and, through them, the range, autosave and volume
    // settings, with slider 30 giving 0.3. The window position and interface scale are left alone.
    EXPECT_EQ(control->volsld->pos, 30);
    EXPECT_EQ(control->rangesld->pos, 200);
    EXPECT_EQ(control->langcombo->on, 1);
    EXPECT_EQ(control->soundcombo->get(), "pulse");
    EXPECT_EQ(control->but->get(but_autosave), 0);
    EXPECT_EQ(settings.range, 200);  // the game reads the loaded panel through the settings
    EXPECT_EQ(settings.autosave, 0);
    EXPECT_FLOAT_EQ(settings.volume, 0.3f);
    EXPECT_EQ(mainwin->x, 0);
    EXPECT_FLOAT_EQ(settings.uiscale, 1.0f);
    // A load with 0 restores the rest as well: window x, tree factor, interface scale with its
    // inverse, last file, and camera zoom with zoom1 as its inverse, so 2.0 gives 0.5.
    cfgload(0);
    EXPECT_EQ(mainwin->x, 123);
    // Stored floats are compared within 1e-3, so they need not come back bit for bit.
    EXPECT_NEAR(settings.treefactor, 0.5f, 1e-3);
    EXPECT_NEAR(settings.uiscale, 1.5f, 1e-3);
    EXPECT_NEAR(settings.uiscaleinv, 1.0f / 1.5f, 1e-3);
    EXPECT_EQ(lastfile, "/somewhere/game.gam");
    EXPECT_FLOAT_EQ(cam->zoom, 2.0f);
    EXPECT_FLOAT_EQ(cam->zoom1, 0.5f);
}

TEST_F(OptionsPanel, ATruncatedConfigurationFileKeepsUsableValues) {
    // Two bytes cannot hold the settings. Loading must still leave the interface scale and its
    // inverse at 1 and lastfile nonempty.
    writefile("sandreef.cfg", std::string("\x05\x06", 2));
    cfgload(0);
    EXPECT_FLOAT_EQ(settings.uiscale, 1.0f);
    EXPECT_FLOAT_EQ(settings.uiscaleinv, 1.0f);
    EXPECT_FALSE(lastfile.empty());
}
