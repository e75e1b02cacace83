// Text helpers.
#include "support/texts.hpp"

#include <algorithm>

namespace {

bool isdirsep(char c) { return c == '\\' || c == '/'; }

// Position just after the last directory separator (0 when there is none).
size_t namestart(const std::string& s) {
    // The scan runs backwards, so the last separator of either kind wins.
    for (size_t i = s.size(); i > 0; --i) {
        if (isdirsep(s[i - 1])) return i;
    }
    return 0;
}

}  // namespace

int32_t countchar(const std::string& s, int32_t c) {
    // Bytes compare as unsigned, so c must be 0..255 to match; a negative c never matches.
    return static_cast<int32_t>(
        std::count_if(s.begin(), s.end(), [c](char ch) { return static_cast<unsigned char>(ch) == c; }));
}

std::string repeatstr(const std::string& s, int32_t n) {
    std::string r;
    // n of 0 or less gives "".
    for (int32_t i = 0; i < n; ++i) r += s;
    return r;
}

int32_t findsplit(const std::string& s, const std::string& sep, int32_t start) {
    // A start of 0 or 1 both search from index 0. Example: "a,b,c" with sep "," and start 3
    // searches from index 2 and returns 3.
    const size_t from = start > 1 ? static_cast<size_t>(start - 1) : 0;
    if (sep.empty() || from >= s.size()) return static_cast<int32_t>(s.size());
    const auto at = s.find(sep, from);
    return static_cast<int32_t>(at == std::string::npos ? s.size() : at);
}

std::string stripchars(const std::string& s, const std::string& set) {
    std::string r;
    for (char c : s) {
        if (set.find(c) == std::string::npos) r += c;
    }
    return r;
}

std::string trimleft(const std::string& s, char c) {
    const auto at = s.find_first_not_of(c);
    // A string made only of c gives "".
    return at == std::string::npos ? std::string() : s.substr(at);
}

std::string trimright(const std::string& s, char c) {
    const auto at = s.find_last_not_of(c);
    return at == std::string::npos ? std::string() : s.substr(0, at + 1);
}

std::string trim(const std::string& s, char c) { return trimleft(trimright(s, c), c); }

std::string padleft(const std::string& s, const std::string& pad, int32_t width) {
    // An empty pad would never grow r. A longer pad can overshoot width: "7" with pad "ab" and
    // width 4 gives "abab7".
    if (pad.empty()) return s;
    std::string r = s;
    while (static_cast<int32_t>(r.size()) < width) r = pad + r;
    return r;
}

std::string addtrail(const std::string& s, char c) {
    // An empty string stays empty rather than becoming c alone.
    if (s.empty() || s.back() == c) return s;
    return s + c;
}

std::string fileext(const std::string& s) {
    const auto dot = s.rfind('.');
    // A dot inside a directory name does not count: "dir.v2/readme" gives "", while "a.tar.gz"
    // gives "gz".
    if (dot == std::string::npos || dot < namestart(s)) return {};
    return s.substr(dot + 1);
}

std::string stripext(const std::string& s, int32_t first) {
    const size_t from = namestart(s);
    // With first set, "a.tar.gz" gives "a"; otherwise it gives "a.tar".
    const auto dot = first ? s.find('.', from) : s.rfind('.');
    if (dot == std::string::npos || dot < from) return s;
    return s.substr(0, dot);
}

std::string replaceall(std::string text, const std::string& what, const std::string& with) {
    if (what.empty()) return text;
    // The search resumes after the inserted text, so replacing "a" with "aa" ends: "aba" becomes
    // "aabaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

std::vector<std::string> wraplines(const std::string& text, int32_t most,
                                   const std::function<int32_t(const std::string&)>& width) {
    std::vector<std::string> lines(1);
    size_t start = 0;
    // Each single space splits, so double spaces give empty words. The loop ends once start passes
    // the end of the text, and an empty text runs once and leaves one empty line. Example: "ab cd
    // ef" with most 5 and width = length gives "ab cd" and "ef".
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        std::string& line = lines.back();
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes the word whatever its width, which is how a word too wide stands
        // alone.
        if (line.empty() || width(longer) <= most)
            line = longer;
        else
            lines.push_back(word);
        start = end + 1;
    }
    return lines;
}
