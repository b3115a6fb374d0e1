#pragma once

#include "history/DrawHistory.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace belmora::cli {

// A draw as the companion shows it: its labels and numbers.
struct DrawInfo {
    int draw = 0;          // the position in the history
    std::string label;     // 第12回
    std::string date;      // YYYY-MM-DD, empty when the date code is no date
    std::string dateLabel; // 平成15年1月9日, 令和8年9月14日
    std::vector<int> main;
    int bonus = 0; // as published, positive
};

DrawInfo drawInfo(const history::DrawHistory& draws, int i);

// draw, date, dateLabel, n1 to n6, bonus: the CSV columns of a draw, and its fields.
std::vector<std::string> drawCsvHeader();
std::vector<std::string> drawCsvFields(const DrawInfo& draw);

// {"draw", "label", "date" (null for no date), "dateLabel", "main", "bonus"}
nlohmann::ordered_json drawJson(const DrawInfo& draw);

} // namespace belmora::cli
