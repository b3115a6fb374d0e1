#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace belmora::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes bytes exactly as given (no line-end translation) and returns the file's path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;

    // A new folder named japaneseFolderName in this one.
    std::filesystem::path makeJapaneseFolder() const;

private:
    std::filesystem::path path_;
};

// A folder name in Japanese with a full-width digit, outside the ANSI code page of Wine and of a
// Windows that is not Japanese: there it reaches the file system only through the wide calls.
inline const std::filesystem::path japaneseFolderName{u8"ロト６データ"};

// The path as UTF-8 text, as belmora-cli takes its arguments and shows paths.
std::string utf8(const std::filesystem::path& path);

// The names in a folder (UTF-8), for checking that nothing was left behind.
std::set<std::string> entriesOf(const std::filesystem::path& folder);

// Reads a whole file as bytes.
std::string readBytes(const std::filesystem::path& path);

// A fixture under tests/data.
std::filesystem::path testData(const std::string& relative);

} // namespace belmora::test
