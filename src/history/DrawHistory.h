#pragma once

#include "history/DrawRecord.h"

#include <cstdint>
#include <vector>

namespace belmora::history {

// The draws of the history file in file order: draw i is the i-th draw of the file.
class DrawHistory {
public:
    // Draw numbers and N stay 16-bit; the whole real history (two draws a week) fits many times.
    static constexpr int capacity = 9999;

    DrawHistory();

    // N, the number of draws held, 0 to capacity.
    std::int16_t drawCount() const noexcept;
    bool empty() const noexcept { return drawCount() == 0; }

    // Draw i for 1 <= i <= N. Slot 0, and any index outside 1..N, reads as the empty record
    // (zeros and an empty date code).
    const DrawRecord& draw(int i) const noexcept;

    // Adds the next draw; false, and nothing added, when the history is full.
    bool append(DrawRecord record);

    bool operator==(const DrawHistory&) const = default;

private:
    std::vector<DrawRecord> slots_; // slot 0 stays empty
};

} // namespace belmora::history
