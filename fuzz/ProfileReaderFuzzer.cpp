// Any bytes as a settings file, with a section and a key also taken from the input: reading gives
// a value of at most 1023 bytes that stands in the text as it is, without a line break or a NUL,
// and the same value whatever the ASCII case of the names and the blanks around them.
#include "member/PrivateProfile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace belmora::member;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "profile reader: %s\n", what);
        std::abort();
    }
}

std::string flippedCase(std::string name)
{
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(32);
    const std::string key = input.ConsumeRandomLengthString(32);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::string value = profileValue(text, section, key);
    require(value.size() <= maxProfileValueBytes, "a value longer than 1023 bytes");
    require(value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
            "a value holding a line break or a NUL");
    require(text.find(value) != std::string::npos, "a value that is not in the text");
    require(profileValue(text, flippedCase(section), flippedCase(key)) == value,
            "names that depend on their case");
    require(profileValue(text, " " + section + "\t", "\t" + key + " ") == value,
            "names that depend on the blanks around them");
    return 0;
}
