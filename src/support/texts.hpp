// Text helpers: counting, repeating, splitting, wrapping, trimming, padding and file-name parts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

int32_t countchar(const std::string& s, int32_t c);
std::string repeatstr(const std::string& s, int32_t n);
// Index (from 0) of the first sep at or after the 1-based start; the length of s when none.
int32_t findsplit(const std::string& s, const std::string& sep, int32_t start);
std::string stripchars(const std::string& s, const std::string& set);
std::string trimleft(const std::string& s, char c = ' ');
std::string trimright(const std::string& s, char c = ' ');
std::string trim(const std::string& s, char c = ' ');
// Every `what` in text replaced by `with` ("@1" in a message, "~n" in a tooltip).
std::string replaceall(std::string text, const std::string& what, const std::string& with);
// Lines of at most `most` wide (as `width` measures) broken at spaces; a word wider than
// that stands alone on its line. An empty text is one empty line.
std::vector<std::string> wraplines(const std::string& text, int32_t most,
                                   const std::function<int32_t(const std::string&)>& width);
std::string padleft(const std::string& s, const std::string& pad, int32_t width);
std::string addtrail(const std::string& s, char c);
// File-name parts; "\" and "/" both end a directory name.
std::string fileext(const std::string& s);
std::string stripext(const std::string& s, int32_t first = 0);
