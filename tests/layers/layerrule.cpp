// The layer rule over the source tree.
#include "layers/layerrule.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Headers of the libraries the platform layer wraps.
constexpr std::array<const char*, 13> platformlibs = {
    "SDL", "GL/", "AL/", "png.h", "zlib.h", "vorbis/", "ogg/", "gtk/", "gdk/", "glib", "cairo",
    "pango", "X11/"};

// The one platform header that names library types: the GL entry points, which only the
// drawing layer's own sources include.
constexpr const char* glentrypoints = "platform/glfuncs.hpp";

// A platform header any layer may include must not pull the libraries in after it.
bool publicplatformheader(const std::string& file) {
    // True only for headers under platform/ ending in .hpp, other than the GL entry header. The
    // size check keeps compare from starting before the beginning of the string.
    return file.rfind("platform/", 0) == 0 && file.size() > 4 &&
           file.compare(file.size() - 4, 4, ".hpp") == 0 && file != glentrypoints;
}

// One parsed include: the line it is on (counted from 1), its opening mark and the path inside.
struct tinclude {
    int32_t line = 0;
    char open = 0;       // '"' or '<'
    std::string target;  // between the quotes or brackets
};

// The #include lines of a text, spaces after "#" allowed.
std::vector<tinclude> includes(const std::string& text) {
    std::vector<tinclude> out;
    std::istringstream in(text);
    std::string line;
    for (int32_t n = 1; std::getline(in, line); ++n) {
        size_t at = line.find_first_not_of(" \t");
        // Only lines whose first non-blank character is '#' count, so a commented-out "//
        // #include" is skipped.
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        // After "include", the first quote or '<' opens the path. A line without one, or without
        // the matching close, is dropped rather than reported.
        at = line.find_first_of("\"<", at + 7);
        if (at == std::string::npos) continue;
        const size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
        if (end == std::string::npos) continue;
        out.push_back({n, line[at], line.substr(at + 1, end - at - 1)});
    }
    return out;
}

// The text before the first '/', or empty for a bare file name; "../app/x.hpp" gives "..".
std::string folderof(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A prefix match, so <SDL.h> and <GL/gl.h> count as platform libraries while <string> does not.
bool platformlib(const std::string& header) {
    return std::any_of(platformlibs.begin(), platformlibs.end(),
                       [&](const char* lib) { return header.rfind(lib, 0) == 0; });
}

}  // namespace

// The game-model folders share layer 3, so they may include one another.
int32_t layerof(const std::string& folder) {
    static const std::map<std::string, int32_t> layers = {
        {"platform", 0}, {"support", 1},   {"environment", 2}, {"world", 3},
        {"objects", 3},  {"items", 3},     {"creatures", 3},   {"app", 4},
    };
    if (folder.empty()) return 5;
    const auto at = layers.find(folder);
    return at == layers.end() ? -1 : at->second;
}

std::vector<std::string> layerproblems(const std::string& file, const std::string& text) {
    std::vector<std::string> problems;
    const std::string folder = folderof(file);
    const int32_t own = layerof(folder);
    // A file in an unknown folder gives this single problem, and its includes are not checked.
    if (own < 0) {
        problems.push_back(file + ": the folder " + folder + " has no layer yet");
        return problems;
    }
    for (const tinclude& inc : includes(text)) {
        const std::string where = file + ":" + std::to_string(inc.line) + ": " + inc.target;
        // Angle-bracket includes are checked only against the platform libraries, never for layer
        // order, so standard headers are allowed everywhere.
        if (inc.open == '<') {
            if (own != 0 && platformlib(inc.target)) {
                problems.push_back(where + ": only platform/ includes the platform libraries");
            } else if (publicplatformheader(file) && platformlib(inc.target)) {
                problems.push_back(where + ": a platform header would hand the library to its includers");
            }
            continue;
        }
        const std::string target = folderof(inc.target);
        const int32_t theirs = layerof(target);
        // The empty check is needed because layerof gives 5, not -1, for an empty folder:
        // "tgame.hpp", "../app/..." and unknown folders each give this one problem.
        if (target.empty() || target == ".." || theirs < 0) {
            problems.push_back(where + ": an include names its folder below src/");
        } else if (theirs > own) {
            problems.push_back(where + ": " + target + " is a higher layer than " +
                               (folder.empty() ? std::string("the program entry") : folder));
        }
    }
    return problems;
}

std::vector<std::string> layerproblems(const fs::path& srcroot) {
    std::vector<std::string> problems;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(srcroot)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) files.push_back(entry.path());
    }
    // Sorting gives the report a fixed order, whatever order the directory iteration returns.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Paths are made relative to srcroot with '/' separators, the form folderof and layerof
        // expect.
        const auto found = layerproblems(fs::relative(p, srcroot).generic_string(), text.str());
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}
