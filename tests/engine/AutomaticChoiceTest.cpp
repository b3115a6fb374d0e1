/*
 * Table test of engine::automaticChoice. It takes a draw history and returns the numbers to close:
 * main values one to five from each of the three latest draws, in draw order with repeats kept,
 * and with values outside 1 to 43 dropped.
 */
#include "engine/AutomaticChoice.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace belmora;
using belmora::test::draw;

namespace {

struct ChoiceCase {
    const char* name;
    std::vector<history::DrawRecord> draws;
    std::vector<int> closed;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutomaticChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(AutomaticChoice, ClosesMainNumbersOneToFiveOfTheThreeLatestDraws)
{
    history::DrawHistory history;
    for (const auto& record : GetParam().draws)
        history.append(record);
    // Draws are appended oldest first, so the last three appended are used, oldest of them first;
    // a number such as 9 in the first case stays listed twice.
    EXPECT_EQ(engine::automaticChoice(history), GetParam().closed);
}

// In the last case, positions one to five hold 0, 44, -5, 43 and 1; three of them are out of
// range, leaving 43 and 1, and the sixth value, 2, is never looked at.
INSTANTIATE_TEST_SUITE_P(
    Histories, AutomaticChoice,
    testing::Values(
        ChoiceCase{"FourDrawsUseTheLatestThreeInOrder",
                   {draw({40, 41, 42, 43, 39, 38}, -37), draw({9, 1, 2, 3, 4, 20}, -21),
                    draw({5, 6, 7, 8, 9, 22}, -23), draw({15, 14, 13, 12, 11, 24}, -25)},
                   {9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 14, 13, 12, 11}},
        ChoiceCase{"TwoDraws",
                   {draw({1, 2, 3, 4, 5, 6}, -7), draw({8, 9, 10, 11, 12, 13}, -14)},
                   {1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
        ChoiceCase{"OneDraw", {draw({1, 2, 3, 4, 5, 6}, -7)}, {1, 2, 3, 4, 5}},
        ChoiceCase{"NoDraws", {}, {}},
        ChoiceCase{"ValuesOutsideOneTo43AreSkipped", {draw({0, 44, -5, 43, 1, 2}, -3)}, {43, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
