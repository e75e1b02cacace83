// The layer rule over the source tree: every include runs to the file's own layer or lower.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Layer of a folder below src/, lowest first: 0 platform, 1 support, 2 environment, 3 the
// game model (world, objects, items, creatures, which may include each other), 4 app, and 5
// for the files directly in src/ (main.cpp). -1 for a folder the rule does not know yet.
int32_t layerof(const std::string& folder);

// Where one source file breaks the rule, one readable line each (empty when it keeps it).
// `file` is its path below src/ ("world/tgame.cpp"), `text` what it holds. Besides the
// order of layers: includes name their folder below src/ (no "../", no bare file name), and
// only platform/ includes the libraries behind the platform layer.
std::vector<std::string> layerproblems(const std::string& file, const std::string& text);

// The same for every .cpp and .hpp file below srcroot.
std::vector<std::string> layerproblems(const std::filesystem::path& srcroot);
