// Every picture and sound an object kind loads moves the start-up loading bar on by one step.
#include "fixtures/worldfixture.hpp"
#include "environment/tstatus.hpp"

namespace {

class ObjectLoading : public tworldtest {
protected:
    void SetUp() override {
        tworldtest::SetUp();
        // A fresh status object for each test starts the step count from zero, and TearDown drops
        // it before the world fixture is torn down.
        status = std::make_shared<tstatus>();
    }
    void TearDown() override {
        status.reset();
        tworldtest::TearDown();
    }
};

}  // namespace

TEST_F(ObjectLoading, EachFileOfAKindIsOneStep) {
    const std::string rock = picture("rock.png", 90, 90, 90);
    const std::string river = picture("river.png", 0, 90, 200);
    struct tcase {
        const char* what;
        std::string objects;
    };
    const tcase cases[] = {
        {"a rock's picture", "new=rock\nid=104\nfile=\"" + rock + "\"\ncenter=0.5, 0.5\n"},
        {"a river's picture and murmur",
         "new=river\nid=20\nfile=\"" + river + "\"\nsound=missing.ogg\ndirection=1\n"},
        {"missing files count too", "new=rock\nid=104\nfile=none.png\nnew=river\nid=20\nfile=none.png\n"},
    };
    for (const tcase& c : cases) {
        // Definitions from the previous case are cleared, so init counts only this case's files.
        tobj::defs().clear();
        const tstreamref def = text("[objects]\n" + c.objects);
        // Files are counted from the same text before init reads it; a count of zero would make
        // the step check pass without anything loading.
        const int32_t files = tstatus::countfiles(def);
        ASSERT_GT(files, 0) << c.what;
        // The bar's end is set five above the count, leaving room for pos to pass files if init
        // stepped more often than countfiles counted.
        status->reset("", files + 5);
        tobj::init(def);
        EXPECT_EQ(status->pos, files) << c.what;
    }
}
