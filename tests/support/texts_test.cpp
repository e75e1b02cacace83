// Text helpers: counting, splitting, trimming, padding and file-name parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/texts.hpp"

TEST(Texts, SplitAndCount) {
    EXPECT_EQ(countchar("a|b||c", '|'), 3);
    EXPECT_EQ(repeatstr("ab", 3), "ababab");
    EXPECT_EQ(repeatstr("ab", 0), "");
    struct tcase {
        std::string s;
        int32_t start, want;
    };
    // findsplit returns the 1-based position of the last character before the first separator at
    // or after start, or the length when none follows. For example "ab|cd" from 1 or 3 gives 2,
    // and from 4 gives 5.
    for (const auto& c : std::vector<tcase>{{"ab|cd", 1, 2}, {"ab|cd", 3, 2}, {"ab|cd", 4, 5}, {"abcd", 1, 4}, {"", 1, 0}, {"|", 1, 0}}) {
        EXPECT_EQ(findsplit(c.s, "|", c.start), c.want) << c.s << " from " << c.start;
    }
    EXPECT_EQ(stripchars("a-b_c-", "-_"), "abc");
}

TEST(Texts, TrimAndPad) {
    EXPECT_EQ(trimleft("  a b  ", ' '), "a b  ");
    EXPECT_EQ(trimright("  a b  ", ' '), "  a b");
    EXPECT_EQ(trim("  a b  ", ' '), "a b");
    EXPECT_EQ(trim("\ta ", ' '), "\ta") << "only the given character is trimmed";
    EXPECT_EQ(trim("   ", ' '), "");
    // padleft pads up to the width and never cuts a longer text. An empty pad leaves the text as
    // it is.
    EXPECT_EQ(padleft("7", "0", 2), "07");
    EXPECT_EQ(padleft("123", "0", 2), "123");
    EXPECT_EQ(padleft("7", "", 4), "7");
    EXPECT_EQ(addtrail("dir", '\\'), "dir\\");
    // addtrail adds the character only when it is missing, and never to an empty text.
    EXPECT_EQ(addtrail("dir\\", '\\'), "dir\\");
    EXPECT_EQ(addtrail("", '\\'), "");
}

TEST(Texts, FileNameParts) {
    struct tcase {
        std::string path, ext, stripped, strippedfirst;
    };
    for (const auto& c : std::vector<tcase>{
             {"x.y.png", "png", "x.y", "x"},
             {"a\\b.c\\d", "", "a\\b.c\\d", "a\\b.c\\d"},
             {"gfx/font.png", "png", "gfx/font", "gfx/font"},
             {"./gfx/font", "", "./gfx/font", "./gfx/font"},
             {"noext", "", "noext", "noext"},
             {"lang\\english.ini", "ini", "lang\\english", "lang\\english"},
         }) {
        EXPECT_EQ(fileext(c.path), c.ext) << c.path;
        EXPECT_EQ(stripext(c.path), c.stripped) << c.path;
        EXPECT_EQ(stripext(c.path, 1), c.strippedfirst) << c.path;
    }
}

TEST(Texts, WrapBreaksAtSpacesWithinTheWidth) {
    const auto chars = [](const std::string& s) { return static_cast<int32_t>(s.size()); };
    const struct {
        std::string text;
        int32_t most;
        std::vector<std::string> want;
    } rows[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 6, {"one", "two", "three"}},
        {"unbreakable word", 4, {"unbreakable", "word"}},
        {"a  b", 3, {"a ", "b"}},
    };
    for (const auto& row : rows) EXPECT_EQ(wraplines(row.text, row.most, chars), row.want) << row.text;
}
