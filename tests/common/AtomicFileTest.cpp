#include "common/AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using namespace belmora::common;
using belmora::test::readBytes;
using belmora::test::TempDir;
namespace fs = std::filesystem;

namespace {

TEST(AtomicFile, ReplacesTheContentsWholly)
{
    TempDir dir;
    const fs::path file = dir.write("settings.ini", "a much longer old content\r\n");
    ASSERT_FALSE(replaceFileAtomically(file, "new\r\n"));
    EXPECT_EQ(readBytes(file), "new\r\n");
    EXPECT_FALSE(fs::exists(temporaryPathFor(file)));
}

TEST(AtomicFile, CreatesAndReplacesAFileInAJapaneseFolder)
{
    TempDir dir;
    const fs::path file = dir.makeJapaneseFolder() / u8"設定.ini";
    ASSERT_FALSE(replaceFileAtomically(file, "first\r\n"));
    EXPECT_EQ(readBytes(file), "first\r\n");
    ASSERT_FALSE(replaceFileAtomically(file, "second\r\n"));
    EXPECT_EQ(readBytes(file), "second\r\n");
    EXPECT_FALSE(fs::exists(temporaryPathFor(file)));
}

TEST(AtomicFile, TemporaryFileIsBesideTheTarget)
{
    EXPECT_EQ(temporaryPathFor(fs::path("dir") / "orvroto6.ini"),
              fs::path("dir") / "orvroto6.ini.tmp");
}

TEST(AtomicFile, FailedRenameLeavesTargetAndNoTemporaryFile)
{
    TempDir dir;
    // A folder that is not empty cannot be replaced by a file, on any system and for any user.
    const fs::path target = dir.path() / "settings.ini";
    fs::create_directory(target);
    dir.write("settings.ini/keep", "kept");
    const auto error = replaceFileAtomically(target, "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->stage, AtomicWriteStage::Replace);
    EXPECT_TRUE(error->code);
    EXPECT_EQ(readBytes(target / "keep"), "kept");
    EXPECT_FALSE(fs::exists(temporaryPathFor(target)));
}

} // namespace
