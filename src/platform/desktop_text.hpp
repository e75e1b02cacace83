// Text helpers of the desktop backend: Latin-1 and UTF-8, file dialog filters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's texts are Latin-1 bytes; GTK speaks UTF-8.
std::string latin1_to_utf8(const std::string& text);
// Characters above 255 (and broken sequences) become '?'.
std::string utf8_to_latin1(const std::string& text);
// The code points of a UTF-8 text (broken sequences skipped).
std::vector<int32_t> utf8_codes(const std::string& text);

// A file dialog filter "Description:ext1,ext2" (or "ext1,ext2").
struct tfilefilter {
    std::string name;               // the description, or the extension list when there is none
    std::vector<std::string> exts;  // without dots or wildcards, as written
};
tfilefilter parse_filefilter(const std::string& filter);
// The extension that stands for every file ("*" or "*.*" in a filter).
inline const std::string anyfile = "*";
// Filters joined by "|", first the one a dialog starts with: "Saved games:gam|All files:*".
// Filters without an extension are left out.
std::vector<tfilefilter> parse_filefilters(const std::string& filters);
// What a dialog shows for a filter: "Saved games (*.gam)"; "All files" as it is.
std::string filefiltername(const tfilefilter& f);
