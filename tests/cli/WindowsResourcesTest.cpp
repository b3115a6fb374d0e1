// The companion's icon and version information, read back as Windows reads them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The path comes from the BELMORA_CLI_EXECUTABLE macro, which is not defined in this file; every
// test here reads this one executable.
const std::filesystem::path companion = BELMORA_CLI_EXECUTABLE;

// Returns the whole version resource block, or an empty vector when the executable has none or the
// second call fails, so callers check empty() before any query.
std::vector<std::byte> versionInfo()
{
    DWORD ignored = 0;
    // A size of 0 means there is no version resource; the second argument receives nothing the
    // test needs.
    const DWORD size = GetFileVersionInfoSizeW(companion.c_str(), &ignored);
    std::vector<std::byte> info(size);
    if (size == 0 || !GetFileVersionInfoW(companion.c_str(), 0, size, info.data()))
        info.clear();
    return info;
}

// Looks up one string under a single fixed language and code page block. A key absent there, or an
// empty value, reads as "(missing)", so a failed EXPECT shows that word instead of touching a null
// pointer.
std::wstring versionString(std::vector<std::byte>& info, const std::wstring& name)
{
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\041104B0\\" + name;
    if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0)
        return L"(missing)";
    // The length counts wide characters including the terminator, e.g. "1.2.3" gives 6, and 6 - 1
    // = 5 characters are kept.
    return std::wstring(value, length - 1); // without the closing zero
}

// Widens each char to one wchar_t, which keeps ASCII text such as the version string unchanged.
std::wstring wide(const char* ascii)
{
    return std::wstring(ascii, ascii + std::strlen(ascii));
}

TEST(WindowsResources, VersionIsTheProjectsAndTheProductIsBelmora)
{
    auto info = versionInfo();
    ASSERT_FALSE(info.empty()) << "no version information in " << companion.string();

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root key "\\" yields the fixed-size binary block rather than a string.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    // Major sits in the high 16 bits and minor in the low 16, e.g. version 2.5 gives 0x00020005.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD(BELMORA_VERSION_MAJOR << 16 | BELMORA_VERSION_MINOR));
    // The patch number fills the high half of the low word, and the fourth field must be zero.
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD(BELMORA_VERSION_PATCH << 16));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    EXPECT_EQ(versionString(info, L"ProductName"), L"ベルモラ");
    EXPECT_EQ(versionString(info, L"FileVersion"), wide(BELMORA_VERSION));
    EXPECT_EQ(versionString(info, L"ProductVersion"), wide(BELMORA_VERSION));
    EXPECT_EQ(versionString(info, L"OriginalFilename"), L"belmora-cli.exe");
}

// Explorer shows the first icon group: the 32, 64 and 256 pixel images, each a PNG.
TEST(WindowsResources, IconGroupHoldsThreePngImages)
{
    const HMODULE module = LoadLibraryExW(
        companion.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << GetLastError();
    // The group is looked up by integer id 1, not by name.
    const HRSRC groupResource = FindResourceA(module, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
    ASSERT_NE(groupResource, nullptr);
    const auto* group =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, groupResource)));
    ASSERT_NE(group, nullptr);

    // The group: reserved, type, count, then 14 bytes per image (width, height, ..., id).
    WORD count = 0;
    // The count sits at byte offset 4, after two 2-byte fields; memcpy avoids an unaligned WORD
    // read.
    std::memcpy(&count, group + 4, sizeof count);
    ASSERT_EQ(count, 3);
    std::vector<int> sides;
    for (int i = 0; i < count; ++i) {
        // Entries start after the 6-byte header, so entry 2 begins at 6 + 28 = 34.
        const unsigned char* entry = group + 6 + 14 * i;
        // A stored width of 0 stands for 256, since one byte cannot hold 256.
        sides.push_back(entry[0] == 0 ? 256 : entry[0]);
        WORD id = 0;
        // Bytes 12 and 13 of the entry hold the id of the RT_ICON resource with that image's data.
        std::memcpy(&id, entry + 12, sizeof id);
        const HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), RT_ICON);
        ASSERT_NE(image, nullptr) << "image " << id;
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, image)));
        ASSERT_GE(SizeofResource(module, image), 8u);
        EXPECT_EQ(std::string(bytes, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "image " << id;
    }
    // The images must be listed in this order, smallest first.
    EXPECT_EQ(sides, (std::vector<int>{32, 64, 256}));
    FreeLibrary(module);
}

} // namespace
