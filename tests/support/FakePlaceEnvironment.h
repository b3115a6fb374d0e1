#pragma once

#include "app/PlaceEnvironment.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace belmora::test {

// An environment the test sets: variables, the home folders the system would give, and the
// folders that may be written (every other folder is read-only, whoever runs the test).
class FakePlaceEnvironment final : public app::PlaceEnvironment {
public:
    std::optional<std::filesystem::path> variable(std::string_view name) const override
    {
        const auto found = variables.find(std::string(name));
        if (found == variables.end() || found->second.empty())
            return std::nullopt;
        return std::filesystem::path(found->second);
    }
    std::optional<std::filesystem::path> homeFolder() const override { return systemHome; }
    std::optional<std::filesystem::path> roamingAppDataFolder() const override
    {
        return systemAppData;
    }
    bool canWriteIn(const std::filesystem::path& folder) const override
    {
        return std::find(writable.begin(), writable.end(), folder) != writable.end();
    }

    std::map<std::string, std::string> variables;
    std::optional<std::filesystem::path> systemHome;
    std::optional<std::filesystem::path> systemAppData;
    std::vector<std::filesystem::path> writable;
};

} // namespace belmora::test
