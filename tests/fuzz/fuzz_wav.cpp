// Fuzz target: WAV sounds, loaded as the sound pool loads every sound the definitions name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzzfiles.hpp"
#include "platform/platform.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzfile("sound.wav", std::string_view(reinterpret_cast<const char*>(data), size));
    const tsound s = snd_load(path, 1);
    // A loaded sound must hold what its fields promise: whole frames of its channels.
    if (s) {
        fuzzcheck(s->channels >= 1 && s->channels <= 2 && s->rate > 0, "a loaded WAV sound has no playable form");
        fuzzcheck(!s->pcm.empty() && s->pcm.size() % static_cast<size_t>(s->channels) == 0,
                  "a loaded WAV sound holds a broken frame");
    }
    return 0;
}
