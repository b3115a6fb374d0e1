#include "cli/HistoryCommands.h"

#include "history/DrawCalendar.h"

#include <cstdlib>

namespace belmora::cli {
namespace {

class SummaryCommand final : public CliCommand {
public:
    const char* name() const override { return "summary"; }
    const char* description() const override
    {
        return "draw count, last and next draw date, age in days, stale or not";
    }
    int run(CliSession& session) override
    {
        const app::AppState* state = session.usableState();
        if (state == nullptr)
            return exitNoHistory;
        const auto& calendar = state->calendar;
        const auto last = *calendar.lastDrawDate;
        char lastText[16];
        std::snprintf(lastText, sizeof lastText, "%04d-%02u-%02u", static_cast<int>(last.year()),
                      static_cast<unsigned>(last.month()), static_cast<unsigned>(last.day()));
        session.out << "draws: " << state->history.drawCount() << '\n'
                    << "last: " << lastText << '\n'
                    << "next: " << history::nextDrawText(calendar) << '\n'
                    << "age: " << calendar.ageDays << '\n'
                    << "stale: " << (calendar.isStale ? "yes" : "no") << '\n';
        return exitOk;
    }
};

class DrawsCommand final : public CliCommand {
public:
    const char* name() const override { return "draws"; }
    const char* description() const override
    {
        return "one line per draw: number, date, six main numbers, bonus";
    }
    int run(CliSession& session) override
    {
        const app::AppState* state = session.usableState();
        if (state == nullptr)
            return exitNoHistory;
        const auto& draws = state->history;
        for (int i = 1; i <= draws.drawCount(); ++i) {
            const auto& draw = draws.draw(i);
            session.out << history::drawNumberLabel(i) << '\t' << history::drawDateLabel(draws, i)
                        << '\t';
            for (std::size_t p = 0; p < draw.main.size(); ++p)
                session.out << (p == 0 ? "" : " ") << draw.main[p];
            session.out << '\t' << std::abs(draw.bonus) << '\n';
        }
        return exitOk;
    }
};

} // namespace

void addHistoryCommands(std::vector<std::unique_ptr<CliCommand>>& commands)
{
    commands.push_back(std::make_unique<SummaryCommand>());
    commands.push_back(std::make_unique<DrawsCommand>());
}

} // namespace belmora::cli
