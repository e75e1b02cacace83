// Definition files that once broke start-up (found by the fuzz target, kept in tests/fuzz/found/definitions/) are read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.hpp"
#include "fixtures/basefixture.hpp"
#include "fixtures/globals.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "support/globals.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/tsndpool.hpp"
#include "support/ttimer2.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

class FoundDefinitions : public tbasefixture {
protected:
    // The game's readers over the file, on the globals the simulation reads them with.
    void readfile(const std::filesystem::path& file) {
        resetglobals();
        startheadlessglobals(1);
        testing::internal::CaptureStderr();  // the skipped entries are reported there
        readgamedefinitions(file_read(file.string()));
        testing::internal::GetCapturedStderr();
    }
};

}  // namespace

// Each file with the item ids the game keeps from it.
TEST_F(FoundDefinitions, EveryFileIsReadWholeAndKeepsOnlyUsablePlans) {
    const std::map<std::string, std::vector<int32_t>> kept = {
        {"plan_after_a_skipped_plan.ini", {1, 2, 30}},
    };
    const std::filesystem::path folder = std::filesystem::path(SANDREEF_SOURCE_DIR) / "tests/fuzz/found/definitions";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(kept.count(name)) << name << " has no row in the table";
        readfile(entry.path());
        std::vector<int32_t> ids;
        for (const auto& d : titem::itemdefs()) {
            ASSERT_TRUE(d) << name;
            ids.push_back(d->id);
        }
        EXPECT_EQ(ids, kept.at(name)) << name;
        for (const auto& d : titem::itemdefs()) {
            const auto p = std::dynamic_pointer_cast<titembuilding>(d);
            if (!p) continue;
            for (size_t k = 0; k < p->material.size(); k += 2) EXPECT_NE(titem::find(p->material[k]), 0) << name;
        }
        ++files;
    }
    EXPECT_EQ(files, kept.size());
}
