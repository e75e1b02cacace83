// The game directory held in memory for the definition-section targets: file_read, wrapped at
// link time (see CMakeLists.txt), answers from a snapshot taken at the first read.
//
// The readers open a picture's file (for its size and its sidecar) and a sound's for every line
// that names one, so an input of a few sections would spend most of its time in the file system.
// The game directory does not change during a run: a plain relative path is answered from the
// snapshot (a copy of the stream, as the disk would give), every other path from the disk, in
// the game directory as the game reads it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.hpp"
#include "platform/stream.hpp"

// The linker's names of the game's file_read (__real_) and of this one (__wrap_).
tstreamref realfileread(const std::string& path) asm("__real__Z9file_readRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
tstreamref fuzzfileread(const std::string& path) asm("__wrap__Z9file_readRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");

namespace {

using tgamefiles = std::map<std::string, tstreamref, std::less<>>;

tgamefiles readgamefiles() {
    tgamefiles files;
    const std::filesystem::path root(SANDREEF_DATA_DIR);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().lexically_relative(root).generic_string();
        if (tstreamref s = realfileread(e.path().string())) files.emplace(name, s);
    }
    return files;
}

// No folder part that the file system would resolve otherwise ("", ".", ".."), not absolute:
// the same file as in the snapshot, or none at all.
bool plainrelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    size_t from = 0;
    while (from <= path.size()) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string_view part(path.data() + from, to - from);
        if (part.empty() || part == "." || part == "..") return false;
        from = to + 1;
    }
    return true;
}

}  // namespace

tstreamref fuzzfileread(const std::string& path) {
    static const tgamefiles files = readgamefiles();
    const std::string p = file_path(path);
    if (!plainrelative(p)) {
        return p.empty() || p.front() == '/' ? realfileread(path)
                                             : realfileread(std::string(SANDREEF_DATA_DIR) + "/" + p);
    }
    const auto at = files.find(p);
    if (at == files.end()) return nullptr;
    return std::make_shared<tstream>(*at->second);
}
