#include "cli/HistoryCommands.h"

#include "history/DrawCalendar.h"

#include <cstdlib>

namespace belmora::cli {
namespace {

using nlohmann::ordered_json;

struct Summary {
    int draws = 0;
    std::string last; // YYYY-MM-DD
    std::string next; // YYYY-MM-DD
    std::string nextText; // yyyy/MM/dd, as the windows show it
    int ageDays = 0;
    bool stale = false;
};

void render(CliSession& session, const Summary& s)
{
    switch (session.format) {
    case OutputFormat::Text:
        session.out << "draws: " << s.draws << '\n'
                    << "last: " << s.last << '\n'
                    << "next: " << s.nextText << '\n'
                    << "age: " << s.ageDays << '\n'
                    << "stale: " << (s.stale ? "yes" : "no") << '\n';
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out, {"draws", "last", "next", "age", "stale"});
        writeCsvRow(session.out, {std::to_string(s.draws), s.last, s.next,
                                  std::to_string(s.ageDays), s.stale ? "yes" : "no"});
        return;
    case OutputFormat::Json:
        writeJson(session.out, ordered_json{{"draws", s.draws},
                                            {"last", s.last},
                                            {"next", s.next},
                                            {"age", s.ageDays},
                                            {"stale", s.stale}});
        return;
    }
}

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
        render(session, Summary{state->history.drawCount(), history::isoDate(*calendar.lastDrawDate),
                                history::isoDate(*calendar.nextDrawDate),
                                history::nextDrawText(calendar), calendar.ageDays,
                                calendar.isStale});
        return exitOk;
    }
};

struct DrawLine {
    int draw = 0;      // the position in the history
    std::string label; // 第12回
    std::string date;  // YYYY-MM-DD, empty when the date code is no date
    std::string dateLabel;
    std::vector<int> main;
    int bonus = 0;
};

void render(CliSession& session, const std::vector<DrawLine>& lines)
{
    switch (session.format) {
    case OutputFormat::Text:
        for (const auto& d : lines)
            session.out << d.label << '\t' << d.dateLabel << '\t' << spaced(d.main) << '\t'
                        << d.bonus << '\n';
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out,
                    {"draw", "date", "dateLabel", "n1", "n2", "n3", "n4", "n5", "n6", "bonus"});
        for (const auto& d : lines) {
            std::vector<std::string> row{std::to_string(d.draw), d.date, d.dateLabel};
            for (const int k : d.main)
                row.push_back(std::to_string(k));
            row.push_back(std::to_string(d.bonus));
            writeCsvRow(session.out, row);
        }
        return;
    case OutputFormat::Json: {
        ordered_json list = ordered_json::array();
        for (const auto& d : lines)
            list.push_back({{"draw", d.draw},
                            {"label", d.label},
                            {"date", d.date.empty() ? ordered_json(nullptr) : ordered_json(d.date)},
                            {"dateLabel", d.dateLabel},
                            {"main", d.main},
                            {"bonus", d.bonus}});
        writeJson(session.out, list);
        return;
    }
    }
}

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
        std::vector<DrawLine> lines;
        for (int i = 1; i <= draws.drawCount(); ++i) {
            const auto& draw = draws.draw(i);
            const auto date = history::dateFromCode(draw.dateCode);
            lines.push_back({i, history::drawNumberLabel(i), date ? history::isoDate(*date) : "",
                             history::drawDateLabel(draws, i),
                             std::vector<int>(draw.main.begin(), draw.main.end()),
                             std::abs(draw.bonus)});
        }
        render(session, lines);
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
