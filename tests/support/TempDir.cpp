#include "TempDir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

namespace belmora::test {

TempDir::TempDir()
{
    static std::atomic<unsigned> serial{0};
    std::random_device entropy;
    const auto base = std::filesystem::temp_directory_path();
    do {
        path_ = base / ("belmora-test-" + std::to_string(entropy()) + "-" +
                        std::to_string(serial++));
    } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::filesystem::path& name,
                                     std::string_view bytes) const
{
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::filesystem::path TempDir::makeJapaneseFolder() const
{
    const auto folder = path_ / japaneseFolderName;
    std::filesystem::create_directory(folder);
    return folder;
}

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::set<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(utf8(entry.path().filename()));
    return names;
}

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path testData(const std::string& relative)
{
    return std::filesystem::path(BELMORA_TEST_DATA_DIR) / relative;
}

} // namespace belmora::test
