// Definition-file reader: line rules, section search, the reading loop and the value readers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/reader.hpp"

namespace {

// Wraps the text in a memory stream for the reader functions.
tstreamref mem(const std::string& text) { return tstream::frommemory(text); }

// Every (key, value) the section loop hands out, in order.
std::vector<std::pair<std::string, std::string>> section(const std::string& file,
                                                         const std::string& name) {
    std::vector<std::pair<std::string, std::string>> got;
    readsection(mem(file), name, [&](const std::string& k, const std::string& v) {
        got.emplace_back(k, v);
    });
    return got;
}

}  // namespace

// Leading blank lines, ";" lines and indented ";" lines are skipped. A trailing "; note" is cut
// together with the blanks before it, and at the end of the stream "" comes back.
TEST(Reader, ReadlineSkipsEmptyAndCommentLinesAndCutsComments) {
    auto s = mem("\n; comment\n   ;indented comment\r\nkey = value ; note  \r\n   \nlast");
    EXPECT_EQ(readline(s), "key = value");
    EXPECT_EQ(readline(s), "   ");  // blanks only: returned as they stand
    EXPECT_EQ(readline(s), "last");
    EXPECT_EQ(readline(s), "");
}

// A '\r' is dropped wherever it stands, so "a\rb" reads as "ab". A zero byte ends a line just as
// '\n' does.
TEST(Reader, ReadlineDropsCarriageReturnsAndEndsAtZeroByte) {
    std::string text = "a\rb\r\nc";
    text += '\0';
    text += "d\n";
    auto s = mem(text);
    EXPECT_EQ(readline(s), "ab");
    EXPECT_EQ(readline(s), "c");
    EXPECT_EQ(readline(s), "d");
}

// Case and blanks inside and around the brackets are ignored, and doubled brackets still match. An
// unclosed header, one behind ';' or one that only begins with the name ("[bio]") does not match.
TEST(Reader, FindsectionMatchesHeadersCaseAndBlankInsensitively) {
    struct row {
        const char* file;
        const char* name;
        int32_t found;
    };
    const row rows[] = {
        {"[Biomes]\nx=1\n", "biomes", 1},
        {"  [ biomes ]  \nx=1\n", "BIOMES", 1},
        {"[biomes\nx=1\n", "biomes", 0},
        {"; [biomes]\nx=1\n", "biomes", 0},
        {"[items]\n[bio]\n", "biomes", 0},
        {"[[items]]\n", "items", 1},
        {"", "items", 0},
    };
    for (const row& r : rows) EXPECT_EQ(findsection(mem(r.file), r.name), r.found) << r.file;
}

// Each search starts from the top of the stream, so "a" is still found after "b". A null stream
// gives 0.
TEST(Reader, FindsectionRewindsAndStandsAfterTheHeader) {
    auto s = mem("[a]\nk=1\n[b]\nk=2\n");
    ASSERT_EQ(findsection(s, "b"), 1);
    EXPECT_EQ(readline(s), "k=2");
    ASSERT_EQ(findsection(s, "a"), 1);
    EXPECT_EQ(readline(s), "k=1");
    EXPECT_EQ(findsection(nullptr, "a"), 0);
}

// Keys come out trimmed and lowercased, and values are trimmed with comments cut. A line without
// '=' becomes a key with an empty value. The line is split at the first '=', so "x==y" gives "=y".
TEST(Reader, SectionLoopReadsKeysInOrderAndStopsAtNextHeader) {
    const std::string file =
        "[general]\nold=1\n"
        "[Items]\n"
        "  Name = \"Axe\" ; the tool\n"
        "count\n"
        "count 5\n"
        "  [ indented ]\n"
        "List=[1,2]\n"
        "list=[3]\n"
        "x==y\n"
        "[objects]\nother=1\n"
        "[items]\nrepeat=1\n";
    // An indented bracket line does not end the section, though findsection accepts one as a
    // header. Reading stops at "[objects]", so the second "[items]" is never reached.
    auto got = section(file, "items");
    std::vector<std::pair<std::string, std::string>> want = {
        {"name", "\"Axe\""}, {"count", ""}, {"count 5", ""}, {"[ indented ]", ""},
        {"list", "[1,2]"},   {"list", "[3]"}, {"x", "=y"},
    };
    EXPECT_EQ(got, want);
    // A missing section returns 0 without calling the callback.
    EXPECT_EQ(readsection(mem(file), "missing", [](auto&, auto&) { FAIL(); }), 0);
}

TEST(Reader, SplitkeyAndNextquoted) {
    std::string line = "  Key  =  some value  ";
    std::string value = "old";
    // Both parts are trimmed. Without the separator the whole trimmed line is the key and the old
    // value is replaced by "".
    splitkey(line, value, "=");
    EXPECT_EQ(line, "Key");
    EXPECT_EQ(value, "some value");

    line = "  no separator  ";
    splitkey(line, value, "=");
    EXPECT_EQ(line, "no separator");
    EXPECT_EQ(value, "");

    struct row {
        const char* text;
        char open, close;
        const char* piece;
        const char* rest;
    };
    // nextquoted returns the text between open and close and leaves only what follows the close.
    // An unclosed piece runs to the end, and text without the open character comes back whole,
    // leaving nothing.
    const row rows[] = {
        {"a [1,2] b", '[', ']', "1,2", " b"},
        {"a [1,2", '[', ']', "1,2", ""},
        {"plain", '[', ']', "plain", ""},
        {"\"x\" \"y\"", '"', '"', "x", " \"y\""},
        {"", '"', '"', "", ""},
    };
    for (const row& r : rows) {
        std::string text = r.text;
        EXPECT_EQ(nextquoted(text, r.open, r.close), r.piece) << r.text;
        EXPECT_EQ(text, r.rest) << r.text;
    }
}

TEST(Reader, TextValues) {
    struct row {
        const char* value;
        const char* text;
    };
    // readtext takes the first quoted piece and drops what stands before or after it. An unquoted
    // value comes back whole, an unclosed quote runs to the end, and bytes above 127 pass
    // unchanged.
    const row rows[] = {
        {"\"Hello world\" trailing", "Hello world"},
        {"plain text", "plain text"},
        {"\"unclosed", "unclosed"},
        {"before \"in\" after", "in"},
        {"\"caf\xe9\"", "caf\xe9"},  // Latin-1 bytes pass through
    };
    for (const row& r : rows) EXPECT_EQ(readtext(r.value), r.text) << r.value;

    std::string a, b;
    readtext2("\"first\" , \"second\"", a, b);
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");
    readtext2("only", a, b);
    EXPECT_EQ(a, "only");
    EXPECT_EQ(b, "");
}

TEST(Reader, AQuotedTextHoldingASemicolonIsCutAtIt) {
    // The section loop cuts at the first ';' even inside quotes, leaving "\"Hello". readtext then
    // reads that unclosed quote as "Hello".
    auto got = section("[general]\nmsg = \"Hello; world\"\n", "general");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(readtext(got[0].second), "Hello");
}

TEST(Reader, IntegerValues) {
    struct row {
        const char* value;
        int32_t n;
    };
    // '$' reads hex and '%' reads binary, with leading blanks and a sign allowed before the
    // prefix. Reading stops at the first character the base does not allow, so "%102" is 10b = 2
    // and "1.9" is 1. "$FFFFFFFF" wraps to -1 in 32 bits.
    const row rows[] = {
        {"42", 42},      {"$1F", 31},  {"$ff", 255},     {"%101", 5},    {"-12abc", -12},
        {"", 0},         {"abc", 0},   {"  +7", 7},      {"\t-3", -3},   {"-$10", -16},
        {"%102", 2},     {"$", 0},     {"1.9", 1},       {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
    };
    for (const row& r : rows) EXPECT_EQ(readint(r.value), r.n) << r.value;
}

TEST(Reader, MinutesBecomeTicksHeldWithinRange) {
    const struct {
        const char* value;
        int32_t ticks;
    } rows[] = {
        {"5", 60}, {"0", 0}, {"-2", -24}, {"1410066508", 2147483647}, {"-1410066508", -2147483647 - 1},
    };
    for (const auto& r : rows) EXPECT_EQ(readminutes(r.value), r.ticks) << r.value;
}

TEST(Reader, HoursBecomeTicksHeldWithinZeroAndTheRange) {
    const struct {
        const char* value;
        int32_t ticks;
    } rows[] = {
        {"0.5", 360}, {"3", 2160}, {"-2", 0}, {"1111111100", 2147483647}, {"inf", 2147483647}, {"nan", 0}, {"x", 0},
    };
    for (const auto& r : rows) EXPECT_EQ(readhours(r.value), r.ticks) << r.value;
}

TEST(Reader, FloatBoolAndMaskValues) {
    EXPECT_FLOAT_EQ(readfloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(readfloat(" -0.25xyz"), -0.25f);
    EXPECT_FLOAT_EQ(readfloat("2e2"), 200.0f);
    EXPECT_FLOAT_EQ(readfloat("junk"), 0.0f);

    struct row {
        const char* value;
        int32_t n;
    };
    // Any case of "true" or any nonzero integer reads as 1. Other words such as "yes" read as 0.
    const row bools[] = {{"true", 1}, {"TRUE", 1}, {"True", 1}, {"1", 1},
                         {"-2", 1},   {"0", 0},    {"yes", 0},  {"", 0}};
    for (const row& r : bools) EXPECT_EQ(readbool(r.value), r.n) << r.value;

    // Only '0' and '1' count as bits and other characters are skipped. Each '-' before the first
    // digit flips the sign, so "--11" is 3, but one after a digit is skipped like the rest, so
    // "1-1" is 3.
    const row masks[] = {{"0110", 6}, {"1 0 1", 5}, {"-11", -3}, {"--11", 3},
                         {"", 0},     {"x1y1", 3},  {"1-1", 3}};
    for (const row& r : masks) EXPECT_EQ(binmask(r.value), r.n) << r.value;
}

TEST(Reader, PairsAndIntegerLists) {
    std::string a, b;
    // Both halves are trimmed around the comma, and without one the second half is "".
    readpair(" 12 , 3.5 ", a, b);
    EXPECT_EQ(a, "12");
    EXPECT_EQ(b, "3.5");
    readpair("alone", a, b);
    EXPECT_EQ(a, "alone");
    EXPECT_EQ(b, "");

    struct row {
        const char* value;
        std::vector<int32_t> list;
    };
    // Brackets are optional and several groups append to one list. Numbers follow readint, so $10
    // is 16 and %11 is 3, and an empty slot reads as 0. An empty group "[]" ends reading, so "[2]"
    // after it is lost.
    const std::vector<row> rows = {
        {"[1,2,3]", {1, 2, 3}},
        {"1,2,3", {1, 2, 3}},
        {"[1, 2] [ $10 ,%11]", {1, 2, 16, 3}},
        {"[1,,2]", {1, 0, 2}},
        {"[1][][2]", {1}},
        {"", {}},
    };
    for (const row& r : rows) {
        std::vector<int32_t> list;
        readintlist(r.value, list);
        EXPECT_EQ(list, r.list) << r.value;
    }

    // A list key given twice appends to the same list.
    std::vector<int32_t> list;
    readsection(mem("[s]\nids=[1,2]\nids=[3]\n"), "s",
                [&](const std::string&, const std::string& v) { readintlist(v, list); });
    EXPECT_EQ(list, (std::vector<int32_t>{1, 2, 3}));
}

TEST(Reader, LowercaseTouchesAsciiLettersOnly) {
    EXPECT_EQ(lowercase("AbC xYz 1[]"), "abc xyz 1[]");
    // Bytes above 127 are left as they are.
    EXPECT_EQ(lowercase("\xc9\xe9"), "\xc9\xe9");
}
