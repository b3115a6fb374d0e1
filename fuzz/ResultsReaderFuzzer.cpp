// Any bytes as a results file to import: reading throws nothing and gives rows or an error with a
// line inside the data; rows that pass the checks make a history that reads back as the same
// draws, and the message of every error says what is wrong.
#include "history/DrawCalendar.h"
#include "history/HistoryReader.h"
#include "update/HistoryUpdate.h"
#include "update/ResultsFile.h"

#include <algorithm>
#include "LineCount.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

using namespace belmora;
using belmora::fuzz::linesIn;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "results reader: %s\n", what);
        std::abort();
    }
}

void checkError(const update::UpdateError& error, std::string_view bytes)
{
    require(error.line >= 0 && error.line <= linesIn(bytes), "an error line outside the data");
    const std::string message = update::updateErrorMessage(error);
    require(!message.empty() && message.ends_with("。"), "an error without its message");
}

void checkHistory(const std::vector<update::DrawResult>& draws)
{
    const std::string text = update::historyText(draws);
    std::istringstream in(text);
    const auto load = history::readHistory(in, "OVL6DB.OVD");
    require(load.hasValue(), "a written history that does not read back");
    require(load->drawCount() == static_cast<int>(draws.size()), "draws lost on writing");
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const auto& record = load->draw(static_cast<int>(i) + 1);
        require(history::dateFromCode(record.dateCode) == draws[i].date, "a date changed on writing");
        require(-record.bonus == draws[i].bonus, "a bonus changed on writing");
        require(std::equal(record.main.begin(), record.main.end(), draws[i].main.begin()),
                "main numbers changed on writing");
    }
    require(!history::checkUsable(load.value(), "OVL6DB.OVD").has_value(),
            "a written history that the program cannot use");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto results = update::readResults(bytes);
    if (!results) {
        checkError(results.error(), bytes);
        return 0;
    }
    for (const auto& row : results.value())
        require(!update::checkResult(row).has_value(), "a row that breaks the rules was taken");
    auto ordered = update::orderResults(std::move(results).value());
    if (!ordered) {
        checkError(ordered.error(), bytes);
        return 0;
    }
    checkHistory(ordered.value());
    return 0;
}
