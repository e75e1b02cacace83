// Build information carried inside the program: version, build number, build time.
#include "app/buildinfo.hpp"

#include "platform/stream.hpp"
#include "support/reader.hpp"

// Written by CMake at build time (cmake/buildinfo.cmake).
const char* buildinfo_text();

std::string buildinfo(const std::string& text, const std::string& key) {
    auto s = tstream::frommemory(text);
    // The loop stops at the first empty line that readline returns, so a blank line ends the
    // search; lines without '=' are skipped.
    for (std::string line = readline(s); !line.empty(); line = readline(s)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        // Trailing spaces are trimmed and the name is lower-cased before the compare, so "Version
        // = 1" matches the key "version".
        name.erase(name.find_last_not_of(' ') + 1);
        if (lowercase(name) != key) continue;
        std::string value = line.substr(eq + 1);
        // Only leading spaces are removed; an all-space value becomes empty, and trailing spaces
        // stay.
        value.erase(0, value.find_first_not_of(' ') == std::string::npos
                           ? value.size()
                           : value.find_first_not_of(' '));
        return value;
    }
    return std::string();
}

std::string buildinfo(const std::string& key) { return buildinfo(buildinfo_text(), key); }

std::string buildtitle() { return "Sandreef " + buildinfo("version") + " Build:" + buildinfo("build"); }
