/*
 * Keeps the draws in a vector whose slot 0 is an always-empty record, so draw i is slots_[i], N is
 * the size minus one, and any out-of-range index reads slot 0.
 */
#include "history/DrawHistory.h"

#include <utility>

namespace belmora::history {

DrawHistory::DrawHistory() : slots_(1) {}

std::int16_t DrawHistory::drawCount() const noexcept
{
    return static_cast<std::int16_t>(slots_.size() - 1);
}

const DrawRecord& DrawHistory::draw(int i) const noexcept
{
    if (i < 1 || i > drawCount())
        return slots_.front();
    return slots_[static_cast<std::size_t>(i)];
}

bool DrawHistory::append(DrawRecord record)
{
    if (drawCount() >= capacity)
        return false;
    slots_.push_back(std::move(record));
    return true;
}

} // namespace belmora::history
