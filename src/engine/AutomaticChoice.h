#pragma once

#include "history/DrawHistory.h"

#include <vector>

namespace belmora::engine {

// The numbers that "おまかせ設定" closes: main numbers 1 to 5 of draws N-2, N-1 and N, in that
// order, repeats kept. Draws that do not exist (fewer than three) and values outside 1..43 are
// skipped.
std::vector<int> automaticChoice(const history::DrawHistory& history);

} // namespace belmora::engine
