// Which lines of "general" name a language, and which groups of a sound list value are samples.
#include <gtest/gtest.h>

#include "app/tcontrol.hpp"
#include "fixtures/appfixture.hpp"
#include "environment/tsnd.hpp"

using ValueLists = tappfixture;

TEST_F(ValueLists, TheLastLanguageLineOfGeneralNamesTheFile) {
    struct tcase {
        const char* text;
        const char* want;
    };
    const tcase cases[] = {
        {"[general]\nlanguage=English\nlanguage=Deutsch\n", "Deutsch"},
        {"[general]\nlanguage=English\n[items]\nlanguage=Other\n", "English"},
        {"[items]\nlanguage=Other\n", ""},
    };
    for (const tcase& c : cases)
        EXPECT_EQ(tcontrol::loadlang(tstream::frommemory(std::string(c.text))), c.want) << c.text;
}

TEST_F(ValueLists, SoundListsTakeOnlyBracketedGroups) {
    struct tcase {
        const char* value;
        std::vector<float> volumes;  // one per sample appended
    };
    const tcase cases[] = {
        {"[a.ogg, 0.5] [] [b.ogg, 0.7]", {0.5f, 1.0f, 0.7f}},  // an empty group keeps its place
        {"[]", {1.0f}},
        {"a.ogg, 0.5", {}},                                     // text outside brackets is no group
        {"noise [a.ogg, 0.3] more noise", {0.3f}},
        {"[a.ogg, 0.2][b.ogg", {0.2f, 1.0f}},                   // an unclosed group runs to the end
        {"", {}},
    };
    for (const tcase& c : cases) {
        std::vector<tsmp> list;
        readsoundlist(c.value, list);
        std::vector<float> volumes;
        for (const tsmp& s : list) volumes.push_back(s.vol);
        EXPECT_EQ(volumes, c.volumes) << c.value;
    }
}
