// The sound pool.
#include "support/tsndpool.hpp"

// A failed load is not pooled, so the next call retries the file.
tsound tsndpool::load(const std::string& path, int32_t loop) {
    for (const auto& e : d) {
        if (e.file == path && e.loop == loop) return e.snd;
    }
    tsound s = snd_load(path, loop);
    if (s) d.push_back({s, path, loop});
    return s;
}
