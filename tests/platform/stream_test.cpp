// Streams: little-endian numbers, lines, reads past the end, files and directory queries.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/platform.hpp"

namespace {

std::vector<uint8_t> B(std::initializer_list<int> v) { return std::vector<uint8_t>(v.begin(), v.end()); }

TEST(Stream, NumbersAreLittleEndianAndRoundTrip) {
    auto s = tstream::frommemory(std::vector<uint8_t>{});
    s->writebyte(0x1FF);  // only the low byte is kept
    s->writeshort(0x1234);
    s->writeint(-2);
    s->writefloat(1.0f);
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
    EXPECT_EQ(s->readshort(), 65535);
}

TEST(Stream, ReadsPastTheEndGiveZerosAndEof) {
    auto s = tstream::frommemory(B({0x01, 0x02}));
    EXPECT_EQ(s->readint(), 0x0201);  // the missing high bytes read as zero
    EXPECT_TRUE(s->eof());
    EXPECT_EQ(s->readbyte(), 0);
    EXPECT_EQ(s->readline(), "");
    EXPECT_EQ(s->readstring(3), "");
    EXPECT_EQ(s->pos(), 2);
}

TEST(Stream, LinesEndAtLineFeedZeroByteOrEndAndDropCarriageReturns) {
    auto s = tstream::frommemory(std::string("a=1\r\nb\r=2\n\nhalf\0rest\r\nlast", 26));
    const std::vector<std::string> want = {"a=1", "b=2", "", "half", "rest", "last"};
    for (const std::string& line : want) EXPECT_EQ(s->readline(), line);
    EXPECT_TRUE(s->eof());
}

TEST(Stream, StringsAndLinesWrite) {
    auto s = tstream::frommemory(std::vector<uint8_t>{});
    s->writeline("ab");
    s->writestring(std::string("c\xE9", 2));
    EXPECT_EQ(s->bytes(), B({'a', 'b', '\n', 'c', 0xE9}));
    s->seek(0);
    EXPECT_EQ(s->readstring(2), "ab");
    EXPECT_EQ(s->readstring(10), std::string("\nc\xE9", 3));  // cut at the end
}

TEST(Stream, SeekIsClampedAndWritesOverwriteInPlace) {
    auto s = tstream::frommemory(B({1, 2, 3}));
    s->seek(99);
    EXPECT_EQ(s->pos(), 3);
    s->seek(-5);
    EXPECT_EQ(s->pos(), 0);
    s->seek(1);
    s->writeshort(0x0909);
    s->writebyte(7);
    EXPECT_EQ(s->bytes(), B({1, 9, 9, 7}));
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sandreef_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "sub");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(FileTest, WriteCreatesAtOnceAndSavesOnClose) {
    auto w = file_write(at("save.bin"));
    ASSERT_TRUE(w);
    EXPECT_EQ(file_type(at("save.bin")), 1);
    EXPECT_EQ(std::filesystem::file_size(at("save.bin")), 0u);
    w->writeint(123456);
    w->writeline("x");
    file_close(w);
    w->writeint(9);  // ignored after close

    auto r = file_read(at("save.bin"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 6);
    EXPECT_EQ(r->readint(), 123456);
    EXPECT_EQ(r->readline(), "x");
    EXPECT_TRUE(file_eof(r));
}

TEST_F(FileTest, StreamDroppedWithoutCloseStillWrites) {
    file_write(at("late.bin"))->writebyte(42);
    auto r = file_read(at("late.bin"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->readbyte(), 42);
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
    EXPECT_TRUE(file_eof(nullptr));
}

TEST_F(FileTest, BackslashesSeparateDirectories) {
    EXPECT_EQ(file_path("lang\\en\\a.ini"), "lang/en/a.ini");
    auto w = file_write(dir.string() + "\\sub\\b.txt");
    ASSERT_TRUE(w);
    file_close(w);
    EXPECT_EQ(file_type(at("sub/b.txt")), 1);
}

TEST_F(FileTest, TypesDeleteAndListing) {
    file_close(file_write(at("f.txt")));
    EXPECT_EQ(file_type(at("f.txt")), 1);
    EXPECT_EQ(file_type(at("sub")), 2);
    EXPECT_EQ(file_type(at("none")), 0);

    const std::vector<std::string> names = dir_list(dir.string());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "f.txt", "sub"}));
    EXPECT_TRUE(dir_list(at("none")).empty());

    EXPECT_EQ(file_delete(at("sub")), 0);  // directories are never removed
    EXPECT_EQ(file_type(at("sub")), 2);
    EXPECT_EQ(file_delete(at("f.txt")), 1);
    EXPECT_EQ(file_type(at("f.txt")), 0);
    EXPECT_EQ(file_delete(at("f.txt")), 0);
}

}  // namespace
