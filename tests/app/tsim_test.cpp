// The simulation's command line: what it accepts, and what sends it back with the usage.
#include <gtest/gtest.h>

#include "app/tsim.hpp"

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (char c : line + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

TEST(SimArguments, AllOptionsAreRead) {
    tsimargs a;
    std::string error;
    ASSERT_TRUE(tsim::parse(words("--days 10 --lang deutsch --seed 4294967295 --size 1000 --data /g"), a, error)) << error;
    EXPECT_EQ(a.data, "/g");
    EXPECT_EQ(a.lang, "deutsch");
    EXPECT_EQ(a.size, 1000);
    EXPECT_EQ(a.seed, 4294967295u);
    EXPECT_EQ(a.days, 10);
    tsimargs b;
    ASSERT_TRUE(tsim::parse(words("--size 150 --seed 1 --days 1"), b, error));
    EXPECT_EQ(b.data, ".");
    EXPECT_EQ(b.lang, "english");
}

TEST(SimArguments, BadOrMissingArgumentsAreRefusedWithAReason) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"--seed 1 --days 2", "missing --size"},
        {"--size 40 --days 2", "missing --seed"},
        {"--size 40 --seed 1", "missing --days"},
        {"--size 0 --seed 1 --days 2", "--size 0 is not a number in range"},
        {"--size 1001 --seed 1 --days 2", "--size 1001 is not a number in range"},
        {"--size 4x --seed 1 --days 2", "--size 4x is not a number in range"},
        {"--size 40 --seed -1 --days 2", "--seed -1 is not a number in range"},
        {"--size 40 --seed 1 --days 0", "--days 0 is not a number in range"},
        {"--size 40 --seed 1 --days 99999999999", "--days 99999999999 is not a number in range"},
        {"--size 40 --seed 1 --days 2 --fast 1", "unknown option --fast"},
        {"--size 40 --seed 1 --days", "--days needs a value"},
        {"40 --seed 1 --days 2", "unknown option 40"},
    };
    for (const auto& c : cases) {
        tsimargs a;
        std::string error;
        EXPECT_FALSE(tsim::parse(words(c.line), a, error)) << c.line;
        EXPECT_EQ(error, c.reason) << c.line;
    }
}

}  // namespace
