// What the definition-section fuzz targets share: the game's own definitions read once, and an
// input made into the sections one reader family reads.
#include "fuzz/fuzzsections.hpp"

#include <cstdlib>

#include "app/startup.hpp"
#include "fuzz/fuzzfiles.hpp"
#include "support/globals.hpp"

void fuzzreadgame() {
    const tfuzzcwd here(SANDREEF_DATA_DIR);
    fuzzplatform();
    startheadlessglobals(1);
    const tstreamref def = file_read("lang/english.ini");
    if (!def) std::abort();  // without the game's definitions the readers would meet nothing they know
    readgamedefinitions(def);
    file_close(def);
}

tstreamref fuzzsection(const std::string& name, const uint8_t* data, size_t size) {
    return tstream::frommemory("[" + name + "]\n" + std::string(reinterpret_cast<const char*>(data), size));
}

tstreamref fuzzsections(const std::string& first, const std::string& second, const uint8_t* data, size_t size) {
    const tfuzzparts parts = fuzzsplit(data, size);
    return tstream::frommemory("[" + first + "]\n" + std::string(parts.first) + "\n[" + second + "]\n" +
                               std::string(parts.second));
}
