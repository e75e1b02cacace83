// The manual pages against the programs' --help: the same usage lines and the same options,
// and pages that the manual reader formats without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "install/shell.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string collapsed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A line of roff as the reader shows it, fonts aside: font macros join their arguments
// (.B and .I with spaces, the alternating ones without), quotes group, \- is a hyphen.
std::string plain(const std::string& line) {
    std::string text = line, macro;
    if (!text.empty() && text[0] == '.') {
        const size_t space = text.find(' ');
        macro = text.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        text = space == std::string::npos ? std::string() : text.substr(space + 1);
    }
    const bool spaced = macro == "B" || macro == "I";
    std::string out;
    bool inquote = false;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '"') {
            inquote = !inquote;
        } else if (c == '\\' && k + 1 < text.size() && text[k + 1] == '-') {
            out += '-';
            ++k;
        } else if (c == '\\' && k + 2 < text.size() && text[k + 1] == 'f') {
            k += 2;
        } else if (c != ' ' || inquote || spaced || macro.empty()) {
            out += c;
        }
    }
    return out;
}

// The lines of one section of a manual page, up to the next section.
std::vector<std::string> section(const std::vector<std::string>& page, const std::string& name) {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : page) {
        if (line.rfind(".SH ", 0) == 0) {
            inside = line == ".SH " + name;
        } else if (inside) {
            out.push_back(line);
        }
    }
    return out;
}

// SYNOPSIS: one usage line between line breaks.
std::vector<std::string> synopsis(const std::vector<std::string>& page) {
    std::vector<std::string> out(1);
    for (const std::string& line : section(page, "SYNOPSIS")) {
        if (line == ".br") {
            out.emplace_back();
        } else {
            out.back() += plain(line) + " ";
        }
    }
    for (std::string& usage : out) usage = collapsed(usage);
    return out;
}

// OPTIONS: the option and its value's name that heads each entry.
std::vector<std::string> options(const std::vector<std::string>& page) {
    const std::vector<std::string> body = section(page, "OPTIONS");
    std::vector<std::string> out;
    for (size_t k = 0; k + 1 < body.size(); ++k)
        if (body[k] == ".TP") out.push_back(collapsed(plain(body[k + 1])));
    return out;
}

// The same from --help: the usage lines without "usage:", the first words of the option lines.
std::vector<std::string> helpsynopsis(const std::vector<std::string>& help) {
    std::vector<std::string> out;
    for (const std::string& line : help)
        if (line.rfind("usage: ", 0) == 0 || (line.rfind("       ", 0) == 0 && line.size() > 7 && line[7] != ' '))
            out.push_back(collapsed(line.substr(7)));
    return out;
}

std::vector<std::string> helpoptions(const std::vector<std::string>& help) {
    std::vector<std::string> out;
    for (const std::string& line : help) {
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line);
        std::string option, value;
        words >> option >> value;
        const bool named = !value.empty() && value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        out.push_back(named ? option + " " + value : option);
    }
    return out;
}

std::string readfile(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* const programs[] = {"sandreef", "sandreef-sim"};

fs::path pageof(const std::string& program) { return fs::path(SANDREEF_SOURCE_DIR) / "packaging" / (program + ".6"); }

}  // namespace

TEST(ManualPages, SayWhatHelpSays) {
    for (const std::string name : programs) {
        SCOPED_TRACE(name);
        const trun help = run(quoted(fs::path(SANDREEF_BUILD_DIR) / name) + " --help");
        ASSERT_EQ(help.code, 0) << help.out;
        const std::vector<std::string> page = lines(readfile(pageof(name)));
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(synopsis(page), helpsynopsis(lines(help.out)));
        EXPECT_EQ(options(page), helpoptions(lines(help.out)));
        for (const char* part : {"NAME", "DESCRIPTION", "FILES", "ENVIRONMENT", "EXIT STATUS"})
            EXPECT_FALSE(section(page, part).empty()) << part;
    }
}

TEST(ManualPages, FormatWithoutWarnings) {
    if (!hastool("man")) GTEST_SKIP() << "man (man-db) is not installed";
    for (const std::string name : programs) {
        // As Debian's checks format a page: every warning on, the page itself thrown away.
        const trun r = run("{ LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " +
                           quoted(fs::path(SANDREEF_BUILD_DIR) / "packaging" / (name + ".6")) + " >/dev/null; }");
        EXPECT_EQ(r.code, 0) << name << ": " << r.out;
        EXPECT_EQ(r.out, "") << name;
    }
}
