// Build information carried inside the program: version, build number, build time.
#pragma once

#include <string>

// The value of a lower-case key ("version", "build", ...) or "" when it is missing.
std::string buildinfo(const std::string& key);
// The same lookup over a given text of key=value lines.
std::string buildinfo(const std::string& text, const std::string& key);
// The main window's title: "Sandreef " + version + " Build:" + build.
std::string buildtitle();
