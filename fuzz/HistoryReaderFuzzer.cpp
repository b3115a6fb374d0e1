// Any bytes as a history file: the reader gives at most 9,999 draws or an error with a kind and a
// line inside the data, throws nothing, and the draws it gives read back the same once written
// out again. The calendar and the labels then take whatever date codes it stored.
#include "app/HistoryMessages.h"
#include "history/DrawCalendar.h"
#include "history/HistoryReader.h"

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
using history::HistoryErrorKind;

namespace {

// Passed to the reader and expected back in every error's file field.
const std::string fileName = "OVL6DB.OVD";

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "history reader: %s\n", what);
        std::abort();
    }
}

// Kinds the reader gives line by line; any other kind comes from checks over the whole file and
// counts as a failure here.
bool isReaderKind(HistoryErrorKind kind)
{
    switch (kind) {
    case HistoryErrorKind::Utf16Text:
    case HistoryErrorKind::TruncatedDraw:
    case HistoryErrorKind::EmptyField:
    case HistoryErrorKind::NotANumber:
    case HistoryErrorKind::OutOfRange:
    case HistoryErrorKind::UnclosedQuote:
    case HistoryErrorKind::FieldTooLong:
    case HistoryErrorKind::TooManyDraws: return true;
    default: return false;
    }
}

history::HistoryLoad read(std::string bytes)
{
    std::istringstream in(std::move(bytes));
    return history::readHistory(in, fileName);
}

// One draw per line with quoted date codes: a layout the reader must read back unchanged.
std::string written(const history::DrawHistory& draws)
{
    std::string text;
    // Draws are numbered from 1 to drawCount, so the loop includes drawCount itself.
    for (int i = 1; i <= draws.drawCount(); ++i) {
        const auto& draw = draws.draw(i);
        text += std::to_string(draw.drawNumber) + ",\"" + draw.dateCode + "\"";
        for (const auto number : draw.main)
            text += "," + std::to_string(number);
        text += "," + std::to_string(draw.bonus) + "\r\n";
    }
    return text;
}

void checkError(const history::HistoryError& error, std::string_view bytes)
{
    require(isReaderKind(error.kind), "an error kind that only whole-file checks give");
    require(error.line >= 1 && error.line <= linesIn(bytes), "an error line outside the data");
    require(error.file == fileName, "an error without the file's name");
    const std::string message = app::historyErrorMessage(error);
    // The message must begin with the fixed prefix naming the file and line, and its parentheses
    // must not be empty.
    require(message.starts_with("履歴ファイル " + fileName + " の " + std::to_string(error.line) +
                                " 行目が読めません（") &&
                message.find("（）") == std::string::npos,
            "an error without its message");
}

void checkDraws(const history::DrawHistory& draws)
{
    require(draws.drawCount() >= 0 && draws.drawCount() <= history::DrawHistory::capacity,
            "more draws than a history holds");
    // Writing the draws out and reading them again must give a history equal to the first one.
    const auto again = read(written(draws));
    require(again.hasValue() && again.value() == draws, "draws that do not read back the same");

    // The same fixed day on every run keeps the calendar, and any failure it causes, repeatable.
    const auto calendar = history::deriveCalendar(draws, std::chrono::year{2006} / 7 / 27);
    const bool usable = !history::checkUsable(draws, fileName).has_value();
    // The history passes checkUsable exactly when the calendar finds a last draw date.
    require(usable == calendar.lastDrawDate.has_value(), "usable without a last draw date");
    // Starts at 0, so the label for index 0 is checked as well as one for each draw.
    for (int i = 0; i <= draws.drawCount(); ++i) {
        const std::string label = history::drawDateLabel(draws, i);
        require(label.starts_with("平成") || label.starts_with("令和"), "a date label without its era");
        // The cast to unsigned char lets UTF-8 bytes above 0x7F pass, while C0 control bytes and
        // DEL fail.
        require(std::none_of(label.begin(), label.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
                "a control character in a date label");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes are copied into a string so that read can build a stream over them.
    const auto load = read(std::string(bytes));
    if (load.hasValue())
        checkDraws(load.value());
    else
        checkError(load.error(), bytes);
    return 0;
}
