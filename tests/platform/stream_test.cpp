// Streams: little-endian numbers, lines, reads past the end, safe file writes, directories.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "fixtures/basefixture.hpp"
#include "platform/platform.hpp"

namespace {

// Builds a byte vector from int literals so the expected bytes read as plain numbers; values
// outside 0–255 would wrap.
std::vector<uint8_t> B(std::initializer_list<int> v) { return std::vector<uint8_t>(v.begin(), v.end()); }

TEST(Stream, NumbersAreLittleEndianAndRoundTrip) {
    auto s = tstream::frommemory(std::vector<uint8_t>{});
    s->writebyte(0x1FF);  // only the low byte is kept
    s->writeshort(0x1234);
    s->writeint(-2);
    s->writefloat(1.0f);
    // Traced: 0x1234 gives 34 12, −2 gives FE FF FF FF in two's complement, and 1.0f, with the
    // bits 0x3F800000, gives 00 00 80 3F, 11 bytes in all.
    EXPECT_EQ(s->bytes(), B({0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F}));

    s->seek(0);
    EXPECT_EQ(s->readbyte(), 0xFF);
    EXPECT_EQ(s->readshort(), 0x1234);
    EXPECT_EQ(s->readint(), -2);
    EXPECT_EQ(s->readfloat(), 1.0f);
    EXPECT_TRUE(s->eof());
}

TEST(Stream, ShortIsUnsigned) {
    auto s = tstream::frommemory(B({0xFF, 0xFF}));
    // Two 0xFF bytes would read as −1 if the short were signed.
    EXPECT_EQ(s->readshort(), 65535);
}

TEST(Stream, ReadsPastTheEndGiveZerosAndEof) {
    auto s = tstream::frommemory(B({0x01, 0x02}));
    // Only 2 of the 4 bytes exist, so 01 02 form 0x0201 and the read still moves to the end.
    EXPECT_EQ(s->readint(), 0x0201);  // the missing high bytes read as zero
    EXPECT_TRUE(s->eof());
    EXPECT_EQ(s->readbyte(), 0);
    EXPECT_EQ(s->readline(), "");
    EXPECT_EQ(s->readstring(3), "");
    // Reads at the end return zero or empty values and leave the position at the size, 2.
    EXPECT_EQ(s->pos(), 2);
}

TEST(Stream, LinesEndAtLineFeedZeroByteOrEndAndDropCarriageReturns) {
    // The length 26 is passed because the literal holds a zero byte that would otherwise end the
    // string; the lone carriage return in "b\r=2" is dropped too, giving "b=2".
    auto s = tstream::frommemory(std::string("a=1\r\nb\r=2\n\nhalf\0rest\r\nlast", 26));
    const std::vector<std::string> want = {"a=1", "b=2", "", "half", "rest", "last"};
    for (const std::string& line : want) EXPECT_EQ(s->readline(), line);
    EXPECT_TRUE(s->eof());
}

TEST(Stream, StringsAndLinesWriteTheirBytes) {
    auto s = tstream::frommemory(std::vector<uint8_t>{});
    // writeline adds only a line feed, no carriage return.
    s->writeline("ab");
    // writestring writes the raw bytes with no length or terminator.
    s->writestring(std::string("c\xE9", 2));
    EXPECT_EQ(s->bytes(), B({'a', 'b', '\n', 'c', 0xE9}));
    s->seek(0);
    EXPECT_EQ(s->readstring(2), "ab");
    EXPECT_EQ(s->readstring(10), std::string("\nc\xE9", 3));  // cut at the end
}

TEST(Stream, SeekIsClampedAndWritesOverwriteInPlace) {
    auto s = tstream::frommemory(B({1, 2, 3}));
    // Seeking is clamped to 0 through the size, here 3.
    s->seek(99);
    EXPECT_EQ(s->pos(), 3);
    s->seek(-5);
    EXPECT_EQ(s->pos(), 0);
    s->seek(1);
    // Writing at position 1 overwrites 2 and 3, and the next byte goes past the end, growing the
    // data to 4 bytes.
    s->writeshort(0x0909);
    s->writebyte(7);
    EXPECT_EQ(s->bytes(), B({1, 9, 9, 7}));
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name give each test its own folder.
        dir = std::filesystem::temp_directory_path() /
              ("sandreef_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes what an earlier, aborted run may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "sub");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string content(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names in the folder besides "." and "..": no temporary file may be left behind.
    std::vector<std::string> names() const {
        // dir_list also names "." and "..", which are removed so the expected lists hold only real
        // entries.
        std::vector<std::string> n = dir_list(dir.string());
        std::erase_if(n, [](const std::string& s) { return s == "." || s == ".."; });
        return n;
    }
    std::filesystem::path dir;
};

std::vector<uint8_t> bytesof(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST_F(FileTest, WriteLeavesTheFileAloneUntilCloseReplacesIt) {
    put(at("save.bin"), "old");
    auto w = file_write(at("save.bin"));
    ASSERT_TRUE(w);
    // Until close the old file keeps its content, so the writes are held apart from it.
    EXPECT_EQ(content(at("save.bin")), "old");
    w->writeint(123456);
    w->writeline("x");
    EXPECT_TRUE(file_close(w));
    // The file ends up 6 bytes, the 4 of the int and "x\n", so this 9 never lands; a second close
    // still reports success.
    w->writeint(9);  // ignored after close
    EXPECT_TRUE(file_close(w));

    auto r = file_read(at("save.bin"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 6);
    EXPECT_EQ(r->readint(), 123456);
    EXPECT_EQ(r->readline(), "x");
    EXPECT_TRUE(file_eof(r));
    // Only save.bin and sub remain, so nothing used on the way to the final file is left.
    EXPECT_EQ(names(), (std::vector<std::string>{"save.bin", "sub"}));
}

TEST_F(FileTest, StreamDroppedWithoutCloseWritesNothing) {
    put(at("late.bin"), "old");
    // Each stream is dropped at the end of its statement without file_close: late.bin keeps "old"
    // and new.bin is never made, type 0.
    file_write(at("late.bin"))->writebyte(42);
    file_write(at("new.bin"))->writebyte(42);
    EXPECT_EQ(content(at("late.bin")), "old");
    EXPECT_EQ(file_type(at("new.bin")), 0);
}

TEST_F(FileTest, ReadStreamIgnoresWrites) {
    file_close(file_write(at("a.txt")));
    auto r = file_read(at("a.txt"));
    ASSERT_TRUE(r);
    r->writeint(5);
    EXPECT_EQ(r->size(), 0);
}

TEST_F(FileTest, FailuresGiveNull) {
    EXPECT_FALSE(file_read(at("missing")));
    EXPECT_FALSE(file_read(at("sub")));   // a directory is no file
    EXPECT_FALSE(file_write(at("sub")));
    EXPECT_FALSE(file_write(at("nodir/x.bin")));
    // A null stream fails to close and counts as at its end.
    EXPECT_FALSE(file_close(nullptr));
    EXPECT_TRUE(file_eof(nullptr));
}

TEST_F(FileTest, SafeWriteReplacesTheFileKeepingItsPermissionsAndLinks) {
    put(at("cfg"), "old");
    ::chmod(at("cfg").c_str(), 0640);
    std::filesystem::create_symlink(at("cfg"), at("link"));
    // Writing through the link changes the file it points to, keeps the link a link and keeps the
    // 0640 mode.
    EXPECT_TRUE(file_writesafe(at("link"), bytesof("new")));
    EXPECT_EQ(content(at("cfg")), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(at("link")));
    struct stat st {};
    ASSERT_EQ(::stat(at("cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Empty data still makes an empty regular file, type 1.
    EXPECT_TRUE(file_writesafe(at("fresh"), {}));
    EXPECT_EQ(file_type(at("fresh")), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"cfg", "fresh", "link", "sub"}));
}

// Each way a write can fail, run as root too (which ignores folder permissions): the old
// file stays as it was, no temporary file is left, and the caller hears of it.
TEST_F(FileTest, FailedSafeWritesKeepTheOldFileAndSaySo) {
    put(at("save.gam"), "the old save");
    put(at("plain"), "a file");
    const std::vector<uint8_t> big(64 * 1024, 'x');
    // Each case returns whether the write succeeded; the last two make their call inside
    // ondiskfull.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"folder missing", [&] { return file_writesafe(at("gone/save.gam"), big); }},
        {"folder is a file", [&] { return file_writesafe(at("plain/save.gam"), big); }},
        {"target is a folder", [&] { return file_writesafe(at("sub"), big); }},
        {"disk full", [&] { return ondiskfull([&] { return file_writesafe(at("save.gam"), big); }); }},
        {"stream closed on a full disk", [&] {
             auto w = file_write(at("save.gam"));
             // w is checked before use; the 64 KiB held in the stream is written out by file_close
             // inside ondiskfull.
             if (w) w->writestring(std::string(big.begin(), big.end()));
             return ondiskfull([&] { return file_close(w); });
         }},
    };
    // After every case the same checks run: both contents, sub still a folder (type 2) and no
    // other names in the folder.
    for (const auto& [what, write] : cases) {
        EXPECT_FALSE(write()) << what;
        EXPECT_EQ(content(at("save.gam")), "the old save") << what;
        EXPECT_EQ(content(at("plain")), "a file") << what;
        EXPECT_EQ(file_type(at("sub")), 2) << what;
        EXPECT_EQ(names(), (std::vector<std::string>{"plain", "save.gam", "sub"})) << what;
    }
}

// A device is written where it is: closing a stream on /dev/full reports the full disk and
// leaves the device in place.
TEST(FileWrite, CloseOnAFullDeviceReportsFailure) {
    struct stat st {};
    // The test needs /dev/full as a character device and is skipped elsewhere.
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full";
    auto w = file_write("/dev/full");
    ASSERT_TRUE(w);
    w->writestring("a save that does not fit");
    EXPECT_FALSE(file_close(w));
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    // The device is still a character device after the failed close, so the close did not put a
    // regular file in its place.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_FALSE(file_writesafe("/dev/full", bytesof("x")));
}

TEST_F(FileTest, BackslashesSeparateDirectories) {
    // Backslashes become slashes, and a bare file name has the folder ".".
    EXPECT_EQ(file_path("lang\\en\\a.ini"), "lang/en/a.ini");
    EXPECT_EQ(file_folder("lang\\en\\a.ini"), "lang/en");
    EXPECT_EQ(file_folder("a.ini"), ".");
    // A path mixing both separators opens dir/sub/b.txt.
    auto w = file_write(dir.string() + "\\sub\\b.txt");
    ASSERT_TRUE(w);
    EXPECT_TRUE(file_close(w));
    EXPECT_EQ(file_type(at("sub/b.txt")), 1);
}

TEST_F(FileTest, TypesDeletionAndListingsFollowTheDisk) {
    file_close(file_write(at("f.txt")));
    EXPECT_EQ(file_type(at("f.txt")), 1);
    EXPECT_EQ(file_type(at("sub")), 2);
    // file_type gives 1 for a file, 2 for a folder and 0 for nothing.
    EXPECT_EQ(file_type(at("none")), 0);

    const std::vector<std::string> names = dir_list(dir.string());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "f.txt", "sub"}));
    // A missing folder lists as empty, without "." and "..".
    EXPECT_TRUE(dir_list(at("none")).empty());

    EXPECT_EQ(file_delete(at("sub")), 0);  // directories are never removed
    EXPECT_EQ(file_type(at("sub")), 2);
    // file_delete gives 1 when it removed a file and 0 when there was nothing, or only a folder,
    // to remove.
    EXPECT_EQ(file_delete(at("f.txt")), 1);
    EXPECT_EQ(file_type(at("f.txt")), 0);
    EXPECT_EQ(file_delete(at("f.txt")), 0);
}

}  // namespace
