#pragma once

#include <filesystem>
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
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes.
std::string readBytes(const std::filesystem::path& path);

// A fixture under tests/data.
std::filesystem::path testData(const std::string& relative);

} // namespace belmora::test
