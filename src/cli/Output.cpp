/*
 * Writes command results as CSV rows, indented JSON or space-separated numbers; the render
 * functions print through these.
 */
#include "cli/Output.h"

#include <ostream>

namespace belmora::cli {

void writeCsvRow(std::ostream& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        out << (i == 0 ? "" : ",");
        // A field is quoted only when it holds a comma, a double quote, CR or LF. Inside the
        // quotes each quote is doubled, so a"b becomes "a""b".
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            out << field;
            continue;
        }
        out << '"';
        for (const char c : field)
            out << (c == '"' ? "\"\"" : std::string(1, c));
        out << '"';
    }
    out << '\n';
}

void writeJson(std::ostream& out, const nlohmann::ordered_json& value)
{
    out << value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

std::string spaced(const std::vector<int>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text.append(i == 0 ? "" : " ").append(std::to_string(numbers[i]));
    return text;
}

} // namespace belmora::cli
