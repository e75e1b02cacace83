// Test fixture for the support and environment classes.
#include "support_fixture.hpp"

#include <fstream>

#include "environment/tquickmsg.hpp"
#include "support/twin.hpp"

// The platform owns the headless backend and the fixture keeps only a raw pointer to reach it. The
// scratch directory is named after the suite and test so tests do not share files. remove_all
// first clears what an earlier run left behind. Both image defaults are reset so each test starts
// from the same settings.
void tsupportfixture::SetUp() {
    auto b = std::make_unique<theadless>();
    backend = b.get();
    plat_set(std::move(b));
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("sandreef_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    img_autocentre(false);
    img_defaultflags(0);
}

// Every global a test may have set is put back, and messages are cleared, so no state reaches the
// next test. backend is cleared once the platform lets go of the object it points into.
void tsupportfixture::TearDown() {
    imgpool = nullptr;
    sndpool = nullptr;
    snd = nullptr;
    canvas = nullptr;
    font = nullptr;
    box = nullptr;
    status = nullptr;
    input = nullptr;
    keybind = nullptr;
    settings.uiscale = settings.uiscaleinv = 1.0f;
    settings.msgson = 1;
    tquickmsg::clear();
    std::filesystem::remove_all(dir);
    plat_set(nullptr);
    backend = nullptr;
}

std::string tsupportfixture::savewav(const std::string& name, int32_t n) {
    const std::string path = temp(name);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size is the file length less 8: the 36 header bytes after it plus n data bytes.
    u32(36 + static_cast<uint32_t>(n));
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(11025);  // rate
    u32(11025);  // bytes a second
    u16(1);      // block
    u16(8);      // bits
    f.write("data", 4);
    u32(static_cast<uint32_t>(n));
    // Unsigned 8-bit PCM centres on 128, so the samples swing evenly between 96 and 160.
    for (int32_t i = 0; i < n; ++i) f.put(static_cast<char>(i % 2 ? 160 : 96));
    return path;
}

void tsupportfixture::setcanvas(int32_t w, int32_t h) {
    canvas = std::make_shared<tcan>();
    canvas->w = w;
    canvas->h = h;
    // The centre is half of each side, rounding down for odd sizes.
    canvas->cw = w / 2;
    canvas->ch = h / 2;
}
