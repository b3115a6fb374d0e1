/*
 * Provides the summary and draws commands, which print the loaded history and its calendar.
 * summary condenses the calendar into one record of draw count, dates, age and staleness. draws
 * turns every draw into a DrawInfo and lists them. Each command returns exitNoHistory when the
 * session finds the history unusable. Otherwise it hands its record to the render overload for the
 * session's output format.
 */
#include "cli/HistoryCommands.h"

#include "cli/DrawInfo.h"
#include "history/DrawCalendar.h"

namespace belmora::cli {
namespace {

using nlohmann::ordered_json;

struct Summary {
    int draws = 0;
    std::string last; // YYYY-MM-DD
    std::string next; // YYYY-MM-DD
    // Kept beside next because text output uses this form, while CSV and JSON use the ISO date.
    std::string nextText; // yyyy/MM/dd, as the windows show it
    int ageDays = 0;
    bool stale = false;
};

// Text shows the next date as the windows write it, while CSV and JSON give the ISO date. stale is
// yes or no in text and CSV, but a boolean in JSON.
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
        // The next draw date goes into the summary twice, as ISO and as the windows' text, because
        // render picks one per format.
        render(session, Summary{state->history.drawCount(), history::isoDate(*calendar.lastDrawDate),
                                history::isoDate(*calendar.nextDrawDate),
                                history::nextDrawText(calendar), calendar.ageDays,
                                calendar.isStale});
        return exitOk;
    }
};

// Text separates label, date label, main numbers and bonus with tabs. CSV and JSON use the shared
// DrawInfo layout, so they match other draw listings.
void render(CliSession& session, const std::vector<DrawInfo>& lines)
{
    switch (session.format) {
    case OutputFormat::Text:
        for (const auto& d : lines)
            session.out << d.label << '\t' << d.dateLabel << '\t' << spaced(d.main) << '\t'
                        << d.bonus << '\n';
        return;
    case OutputFormat::Csv:
        writeCsvRow(session.out, drawCsvHeader());
        for (const auto& d : lines)
            writeCsvRow(session.out, drawCsvFields(d));
        return;
    case OutputFormat::Json: {
        ordered_json list = ordered_json::array();
        for (const auto& d : lines)
            list.push_back(drawJson(d));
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
        std::vector<DrawInfo> lines;
        // Draw positions are 1-based here, running from 1 to drawCount inclusive, in history
        // order.
        for (int i = 1; i <= state->history.drawCount(); ++i)
            lines.push_back(drawInfo(state->history, i));
        render(session, lines);
        return exitOk;
    }
};

} // namespace

// Registers summary before draws; this order is the order of registration.
void addHistoryCommands(std::vector<std::unique_ptr<CliCommand>>& commands)
{
    commands.push_back(std::make_unique<SummaryCommand>());
    commands.push_back(std::make_unique<DrawsCommand>());
}

} // namespace belmora::cli
