#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <vector>

namespace belmora::cli {

// How a command prints its result: as text for people, CSV with a header row, or JSON.
enum class OutputFormat { Text, Csv, Json };

// One CSV line ending in LF; a field holding a comma, a double quote or a line end is quoted.
void writeCsvRow(std::ostream& out, const std::vector<std::string>& fields);

// The value as JSON, indented, UTF-8 as it is (bytes that are not UTF-8 become U+FFFD).
void writeJson(std::ostream& out, const nlohmann::ordered_json& value);

// Numbers with one space between them.
std::string spaced(const std::vector<int>& numbers);

} // namespace belmora::cli
