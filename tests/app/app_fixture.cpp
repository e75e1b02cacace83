// Test fixture for the application shell and its gadgets.
#include "app_fixture.hpp"

#include <fstream>

#include "app/config.hpp"
#include "app/tcontrol.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "support/tev.hpp"
#include "support/twin.hpp"

namespace {
// Puts every global the shell touches back to its start value. SetUp and TearDown both call it, so
// a test never sees what an earlier test left behind and leaves nothing behind itself.
void resetglobals() {
    mainwin = nullptr;
    canvas = nullptr;
    control = nullptr;
    input = nullptr;
    keybind = nullptr;
    game = nullptr;
    frametimer = nullptr;
    status = nullptr;
    snd = nullptr;
    cam = nullptr;
    tickrate = 20;
    running = 1;
    mapshown = 0;
    redrawpending = 0;
    focusrequest = 0;
    settings.soundson = settings.msgson = 1;
    settings.uiscale = settings.uiscaleinv = 1.0f;
    settings.treefactor = settings.animalfactor = 1.0f;
    lastquickmsg.clear();
    tquickmsg::clear();
    tmsg::menusounds.clear();
}
}  // namespace

// The headless backend goes in first, so every platform call made later in the test reaches it.
void tappfixture::SetUp() {
    auto b = std::make_unique<theadless>();
    backend = b.get();
    plat_set(std::move(b));
    readworkarea();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Each test gets its own directory, named after its suite and test. The directory is emptied
    // first in case a run stopped before TearDown.
    dir = std::filesystem::temp_directory_path() /
          ("sandreef_app_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    oldcwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // The configuration file takes the program's path plus ".cfg", so this places it at
    // dir/sandreef.cfg.
    cfgsetprogram((dir / "sandreef").string());
    resetglobals();
}

void tappfixture::TearDown() {
    resetglobals();
    // The working directory is restored before the scratch directory is deleted.
    std::filesystem::current_path(oldcwd);
    std::filesystem::remove_all(dir);
    plat_set(nullptr);
    backend = nullptr;
}

void tappfixture::writefile(const std::string& path, const std::string& text) const {
    const std::filesystem::path p = dir / path;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode writes the bytes unchanged, which the tests need for byte-exact configuration
    // files.
    std::ofstream(p, std::ios::binary) << text;
}

void tappfixture::buildmain() {
    mainwin = newwin("Sandreef", 80, 20, 800, 700, 195, 0);
    canvas = newcan(0, 0, mainwin->cw, mainwin->ch, mainwin->g, 0);
    // Makes the canvas the window's child gadget.
    mainwin->kid = canvas->g;
    input = std::make_shared<tevs>();
    input->dragxy = 5;
}

tevent tappfixture::oncanvas(int32_t kind, int32_t data, int32_t x, int32_t y) const {
    // Addressed to gadget 0 when buildmain has not run.
    return tevent{kind, canvas ? canvas->g : 0, data, 0, x, y};
}
