/*
 * Provides import and add-draw, the commands that write the history file. import reads a results
 * file, parses and orders its draws, and writes a whole new history to --output or the session's
 * target. add-draw loads the current history, checks it, and appends one draw built from the
 * arguments. It then writes the longer text to the session's target. Both go through writeHistory,
 * which creates a missing folder first. Failures are reported on err, mostly with exitNoHistory.
 */
#include "cli/UpdateCommands.h"

#include "app/PlaceEnvironment.h"
#include "common/RegularFile.h"
#include "cli/Arguments.h"
#include "history/DrawCalendar.h"
#include "history/HistoryReader.h"
#include "update/HistoryUpdate.h"
#include "update/ResultsFile.h"

#include <sstream>

namespace belmora::cli {
namespace {

// Results files are small (the whole history with prize columns is a few hundred KiB); anything
// far larger is not one.
constexpr std::size_t mostSourceBytes = 64 * 1024 * 1024;

constexpr const char* noPlaceToWrite =
    "履歴ファイルを書き込める場所がありません（--history か --output で指定して下さい）。";

// Writes the history where the program will read it, making the user's data folder on first use.
std::optional<std::string> writeHistory(const std::filesystem::path& target, std::string_view bytes)
{
    // A folder that cannot even be looked up is left for the writing to report.
    std::error_code lookUp;
    // The folder is made only when the lookup succeeded and found it absent. An empty parent means
    // a bare file name, so no folder is made.
    if (const auto folder = target.parent_path();
        !folder.empty() && !std::filesystem::exists(folder, lookUp) && !lookUp)
        if (const auto ec = app::createOwnerOnlyFolders(folder))
            return "フォルダ " + common::pathText(folder) + " を作れません（" + ec.message() + "）。";
    // A write fault becomes the update module's message; nullopt means the file was written.
    if (auto fault = update::writeHistoryFile(target, bytes))
        return update::updateErrorMessage(*fault);
    return std::nullopt;
}

class ImportCommand final : public CliCommand {
public:
    const char* name() const override { return "import"; }
    const char* description() const override
    {
        return "write the history from a results file (CSV, UTF-8 or Shift_JIS); the old file "
               "is kept as .bak";
    }
    void addOptions(CLI::App& app) override
    {
        app.add_option("source", source_, "results file (draw,date,n1..n6,bonus or 開催回,日付,…)")
            ->required();
        app.add_option("--output", output_, "history file to write (default: the one the program reads)");
    }
    int run(CliSession& session) override
    {
        // The source is read with a size ceiling. A failed read reports the path as the user typed
        // it.
        const auto bytes = common::readRegularFile(pathFromArgument(source_), mostSourceBytes);
        if (!bytes)
            return session.fail(exitNoHistory, update::updateErrorMessage(
                                                   {update::UpdateErrorKind::CannotReadSource, 0, source_}));
        auto results = update::readResults(*bytes);
        // Ordering runs only on a successful read, so the single check after it covers a failure
        // in either step.
        if (results)
            results = update::orderResults(std::move(results).value());
        if (!results)
            return session.fail(exitNoHistory,
                                source_ + ": " + update::updateErrorMessage(results.error()));
        const auto& draws = results.value();
        const auto target =
            output_.empty() ? session.historyWriteTarget() : pathFromArgument(output_);
        if (!target)
            return session.fail(exitNoHistory, noPlaceToWrite);
        if (auto fault = writeHistory(*target, update::historyText(draws)))
            return session.fail(exitNoHistory, *fault);
        session.out << draws.size() << " draws written to " << common::pathText(*target) << " (last "
                    << history::isoDate(draws.back().date) << ")\n";
        return exitOk;
    }

private:
    std::string source_;
    std::string output_;
};

class AddDrawCommand final : public CliCommand {
public:
    const char* name() const override { return "add-draw"; }
    const char* description() const override
    {
        return "add the next draw to the history: YYYY-MM-DD N1 N2 N3 N4 N5 N6 BONUS";
    }
    void addOptions(CLI::App& app) override
    {
        app.add_option("date", date_, "the draw's date, YYYY-MM-DD")->required();
        app.add_option("numbers", numbers_, "six main numbers in the order drawn, then the bonus")
            ->expected(7)
            ->required();
    }
    std::string validate() const override
    {
        // The date and all seven number texts are checked before result() converts them.
        // checkResult then judges the draw as a whole.
        const auto date = parseIsoDate(date_);
        if (!date)
            return "date: not a date of the form YYYY-MM-DD: " + date_;
        for (const auto& text : numbers_)
            if (lotteryNumber(text) == 0)
                return "\"" + text + "\" is not a number from 1 to 43";
        if (auto fault = update::checkResult(result()))
            return update::updateErrorMessage(*fault);
        return {};
    }
    int run(CliSession& session) override;

private:
    update::DrawResult result() const
    {
        update::DrawResult draw;
        // value_or only matters if parsing failed, and validate has already required a valid date.
        draw.date = parseIsoDate(date_).value_or(std::chrono::year_month_day{});
        for (std::size_t p = 0; p < 6; ++p)
            draw.main[p] = lotteryNumber(numbers_[p]);
        draw.bonus = lotteryNumber(numbers_[6]);
        return draw;
    }

    std::string date_;
    std::vector<std::string> numbers_;
};

int AddDrawCommand::run(CliSession& session)
{
    const auto& file = session.historyFile();
    const auto bytes = history::readHistoryBytes(file);
    if (!bytes)
        return session.fail(exitNoHistory, historyProblem(bytes.error(), file));
    std::istringstream in(*bytes);
    const auto loaded = history::readHistory(in, common::pathText(file));
    if (!loaded)
        return session.fail(exitNoHistory, historyProblem(loaded.error(), file));
    // An empty history skips checkUsable, so a first draw can be added to a file that holds no
    // draws yet.
    if (!loaded->empty())
        if (auto problem = history::checkUsable(loaded.value(), common::pathText(file)))
            return session.fail(exitNoHistory, historyProblem(*problem, file));

    const update::DrawResult draw = result();
    // The draw is appended using both the original bytes and the parsed history. A refusal here
    // counts as wrong arguments, exitUsage.
    const auto appended = update::withDrawAppended(*bytes, loaded.value(), draw);
    if (!appended)
        return session.fail(exitUsage, update::updateErrorMessage(appended.error()));
    // An installed history is read but never written: the longer one goes to the user's folder.
    const auto target = session.historyWriteTarget();
    if (!target)
        return session.fail(exitNoHistory, noPlaceToWrite);
    if (auto fault = writeHistory(*target, appended.value()))
        return session.fail(exitNoHistory, *fault);
    // drawCount() + 1 is the new draw's number; a history of 1800 draws gains draw 1801.
    session.out << "draw " << loaded->drawCount() + 1 << " of " << history::isoDate(draw.date)
                << " added to " << common::pathText(*target) << '\n';
    return exitOk;
}

} // namespace

// import is registered before add-draw.
void addUpdateCommands(std::vector<std::unique_ptr<CliCommand>>& commands)
{
    commands.push_back(std::make_unique<ImportCommand>());
    commands.push_back(std::make_unique<AddDrawCommand>());
}

} // namespace belmora::cli
