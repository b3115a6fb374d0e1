#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace belmora::cli {

// A number from 1 to 43 written in one or two decimal digits, or 0.
int lotteryNumber(std::string_view text);

struct ClosedList {
    std::vector<int> numbers;
    std::string problem; // for the user, when a rule is broken
};

// A comma-separated list of closed numbers, at most 16 (the panel keeps 27 open); an empty text
// closes none.
ClosedList parseClosedList(const std::string& list);

// A path given on the command line, whose bytes are UTF-8 (on Windows too: main converts them).
std::filesystem::path pathFromArgument(const std::string& argument);

// Exactly YYYY-MM-DD: four, two and two digits of a real date.
std::optional<std::chrono::year_month_day> parseIsoDate(const std::string& text);

} // namespace belmora::cli
