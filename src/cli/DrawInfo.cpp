/*
 * Turns one draw of the history into the labels and numbers the companion prints, then lays it out
 * as CSV fields or as a JSON object. The commands format a draw through these functions, so CSV
 * and JSON show the same fields in the same order.
 */
#include "cli/DrawInfo.h"

#include "history/DrawCalendar.h"

#include <cstdlib>

namespace belmora::cli {

DrawInfo drawInfo(const history::DrawHistory& draws, int i)
{
    const auto& draw = draws.draw(i);
    // A date code that is no date gives an empty ISO date, which drawJson then writes as null.
    const auto date = history::dateFromCode(draw.dateCode);
    // abs makes the bonus positive, whatever sign draw.bonus carries.
    return {i,
            history::drawNumberLabel(i),
            date ? history::isoDate(*date) : "",
            history::drawDateLabel(draws, i),
            std::vector<int>(draw.main.begin(), draw.main.end()),
            std::abs(draw.bonus)};
}

std::vector<std::string> drawCsvHeader()
{
    return {"draw", "date", "dateLabel", "n1", "n2", "n3", "n4", "n5", "n6", "bonus"};
}

std::vector<std::string> drawCsvFields(const DrawInfo& draw)
{
    std::vector<std::string> fields{std::to_string(draw.draw), draw.date, draw.dateLabel};
    for (const int k : draw.main)
        fields.push_back(std::to_string(k));
    fields.push_back(std::to_string(draw.bonus));
    return fields;
}

nlohmann::ordered_json drawJson(const DrawInfo& draw)
{
    return {{"draw", draw.draw},
            {"label", draw.label},
            {"date", draw.date.empty() ? nlohmann::ordered_json(nullptr)
                                       : nlohmann::ordered_json(draw.date)},
            {"dateLabel", draw.dateLabel},
            {"main", draw.main},
            {"bonus", draw.bonus}};
}

} // namespace belmora::cli
