// Build information: key lookup over the carried text, and the window title made from it.
#include <gtest/gtest.h>

#include "app/buildinfo.hpp"

// Keys are matched in lower case with the spaces around "=" trimmed. For example, "build" finds
// "Build  =2658" before the later "build=9". A capitalised key, an absent key, a comment and a
// line without "=" all give "".
TEST(BuildInfo, LooksUpLowerCaseKeysAndTheFirstMatchWins) {
    const std::string text =
        "; made by the build\nVersion = 1.0.1\nBuild  =2658\nBuild time=2026-12-13 10:00\n"
        "build=9\nno key line\n";
    struct row {
        const char* key;
        const char* value;
    };
    const row rows[] = {{"version", "1.0.1"}, {"build", "2658"}, {"build time", "2026-12-13 10:00"},
                        {"Version", ""},      {"producer", ""}};
    for (const row& r : rows) EXPECT_EQ(buildinfo(text, r.key), r.value) << r.key;
}

TEST(BuildInfo, TheProgramCarriesVersionAndBuildInItsTitle) {
    // Uses the text carried in the program itself.
    EXPECT_FALSE(buildinfo("version").empty());
    EXPECT_FALSE(buildinfo("build").empty());
    EXPECT_EQ(buildtitle(), "Sandreef " + buildinfo("version") + " Build:" + buildinfo("build"));
}
