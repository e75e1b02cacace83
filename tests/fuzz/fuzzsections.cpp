// What the definition-section fuzz targets share: the game's own definitions read once, and an
// input made into the sections one reader family reads.
#include "fuzz/fuzzsections.hpp"

#include <cstdlib>

#include "app/startup.hpp"
#include "fuzz/fuzzfiles.hpp"

void fuzzreadgame() {
    const tfuzzcwd here(SANDREEF_DATA_DIR);
    fuzzplatform();
    // Without the game's definitions the readers would meet nothing they know.
    if (!startheadless("lang/english.ini", 1)) std::abort();
}

tstreamref fuzzsection(const std::string& name, const uint8_t* data, size_t size) {
    return tstream::frommemory("[" + name + "]\n" + std::string(reinterpret_cast<const char*>(data), size));
}

tstreamref fuzzsections(const std::string& first, const std::string& second, const uint8_t* data, size_t size) {
    const tfuzzparts parts = fuzzsplit(data, size);
    return tstream::frommemory("[" + first + "]\n" + std::string(parts.first) + "\n[" + second + "]\n" +
                               std::string(parts.second));
}
