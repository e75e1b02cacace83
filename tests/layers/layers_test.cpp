// Includes run only downward through the layers of src/, and the check says where they do not.
#include <gtest/gtest.h>

#include "layers/layerrule.hpp"

namespace {

// Puts each problem on its own indented line after the failure text.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

}  // namespace

TEST(Layers, NoSourceIncludesAHigherLayer) {
    // Runs the rule over the project's real src/ tree, so any new include that breaks it fails
    // here with the list of problems.
    const auto problems = layerproblems(std::filesystem::path(SANDREEF_SOURCE_DIR) / "src");
    EXPECT_TRUE(problems.empty()) << problems.size() << " includes break the layer rule:" << joined(problems);
}

TEST(Layers, TheRuleFindsEachKindOfBreach) {
    struct tcase {
        const char* file;
        const char* text;
        // A case expects either no problem or exactly one whose text contains expect.
        const char* expect;  // part of the one problem reported, or "" for none
    };
    const tcase cases[] = {
        {"world/a.cpp", "#include \"app/tcontrol.hpp\"\n", "app is a higher layer than world"},
        {"support/a.hpp", "#include <string>\n\n  #  include \"world/tgame.hpp\"\n", "a.hpp:3: world/tgame.hpp"},
        {"environment/a.cpp", "#include \"items/thover.hpp\"\n", "higher layer"},
        {"platform/a.cpp", "#include \"support/globals.hpp\"\n", "higher layer"},
        {"app/a.cpp", "#include \"app/tcontrol.hpp\"\n#include \"world/tgame.hpp\"\n#include \"platform/platform.hpp\"\n", ""},
        {"world/a.cpp", "#include \"items/tmeth.hpp\"\n#include \"objects/tobj.hpp\"\n#include \"creatures/b.hpp\"\n", ""},
        {"main.cpp", "#include \"app/startup.hpp\"\n", ""},
        {"world/a.cpp", "#include \"../app/tcontrol.hpp\"\n", "names its folder"},
        {"world/a.cpp", "#include \"tgame.hpp\"\n", "names its folder"},
        {"objects/a.cpp", "#include <SDL.h>\n", "only platform/"},
        {"items/a.cpp", "#include <GL/gl.h>\n", "only platform/"},
        {"platform/a.cpp", "#include <SDL.h>\n#include <png.h>\n#include <gtk/gtk.h>\n", ""},
        {"support/a.cpp", "#include <zlib.h>\n", "only platform/"},
        {"platform/a.hpp", "#include <vorbis/vorbisfile.h>\n", "hand the library"},
        {"platform/glfuncs.hpp", "#include <GL/gl.h>\n", ""},
        {"gadgets/a.cpp", "", "has no layer"},
        {"world/a.cpp", "// #include \"app/tcontrol.hpp\" was here once\n", ""},
    };
    for (const tcase& c : cases) {
        const auto problems = layerproblems(c.file, c.text);
        if (*c.expect == 0) {
            EXPECT_TRUE(problems.empty()) << c.file << joined(problems);
            continue;
        }
        // ASSERT ends the test at a wrong count, because the next check reads problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.file << " " << c.text << joined(problems);
        EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
    }
}
