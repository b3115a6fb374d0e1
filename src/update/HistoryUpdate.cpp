/*
 * Turns draw results into the history file's CSV lines and writes them to disk. historyLine
 * formats one draw, historyText numbers a whole ordered list from 1, and withDrawAppended checks
 * one new draw against the loaded history and adds its line to the old bytes. writeHistoryFile
 * then stores the bytes, first copying any existing file to its .bak, and reasonOf turns file
 * errors into user-facing text for the UpdateError it returns.
 */
#include "update/HistoryUpdate.h"

#include "common/AtomicFile.h"
#include "common/PathText.h"
#include "common/RegularFile.h"
#include "history/DrawCalendar.h"
#include "history/HistoryReader.h"

#include <chrono>

namespace belmora::update {
namespace {

// Why a file could not be written, in the user's words.
std::string reasonOf(const common::FileError& error)
{
    std::string reason = [&] {
        switch (error.kind) {
        case common::FileErrorKind::NotFound: return "フォルダがありません";
        case common::FileErrorKind::IsFolder: return "同じ名前のフォルダがあります";
        case common::FileErrorKind::SpecialFile: return "同じ名前の特殊なファイルがあります";
        case common::FileErrorKind::NoPermission: return "書き込む権限がありません";
        case common::FileErrorKind::FolderNotWritable: return "フォルダに書き込む権限がありません";
        case common::FileErrorKind::TooLarge: return "ファイルが大きすぎます";
        case common::FileErrorKind::IoError: return "読み書きに失敗しました";
        case common::FileErrorKind::LinkNotOwned: return "他の利用者が作ったリンクです";
        case common::FileErrorKind::Busy: return "使用中です";
        }
        return "";
    }();
    // The system's own message follows the text when the error carries a code; an unlisted kind
    // leaves only that message, or nothing.
    if (error.code)
        reason += ": " + error.code.message();
    return reason;
}

} // namespace

std::string historyLine(int position, const DrawResult& draw)
{
    // Appended piece by piece: GCC 12 warns falsely about "," + std::string (its bug 105329).
    std::string line = std::to_string(position);
    // value() needs a date that has a code, which checkResult tests.
    line.append(",\"").append(history::codeFromDate(draw.date).value()).append("\"");
    for (const int number : draw.main)
        line.append(",").append(std::to_string(number));
    // Example: position 5 with mains 3, 11, 19, 24, 30, 42 and bonus 7 gives 5, the quoted date
    // code, 3,11,19,24,30,42,-7 and CR LF.
    return line.append(",-").append(std::to_string(draw.bonus)).append("\r\n");
}

std::string historyText(const std::vector<DrawResult>& draws)
{
    std::string text;
    for (std::size_t i = 0; i < draws.size(); ++i)
        text += historyLine(static_cast<int>(i) + 1, draws[i]);
    return text;
}

Expected<std::string, UpdateError> withDrawAppended(std::string_view oldBytes,
                                                    const history::DrawHistory& history,
                                                    const DrawResult& next)
{
    if (auto fault = checkResult(next))
        return unexpected(*fault);
    const int position = history.drawCount() + 1;
    if (position > history::DrawHistory::capacity)
        return unexpected(UpdateError{UpdateErrorKind::TooManyDraws});
    // If the last draw's code does not decode, no date comparison is made.
    const auto last = history::dateFromCode(history.draw(history.drawCount()).dateCode);
    if (last && std::chrono::sys_days{next.date} <= std::chrono::sys_days{*last})
        return unexpected(UpdateError{UpdateErrorKind::DateNotAfterPrevious, 0,
                                      history::isoDate(next.date), position});

    std::string bytes(oldBytes);
    // An end-of-file byte marks the end; what is added must come before it, so it goes.
    if (bytes.ends_with('\x1A'))
        bytes.pop_back();
    // Ends an unterminated last line so the new draw starts on its own line; empty bytes get no
    // leading break.
    if (!bytes.empty() && !bytes.ends_with('\n') && !bytes.ends_with('\r'))
        bytes += "\r\n";
    bytes += historyLine(position, next);
    return bytes;
}

std::filesystem::path backupPathFor(const std::filesystem::path& file)
{
    auto backup = file;
    backup += ".bak";
    return backup;
}

std::optional<UpdateError> writeHistoryFile(const std::filesystem::path& file,
                                            std::string_view bytes)
{
    using common::FilePermissions;
    const auto shown = common::pathText;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        const auto backup = backupPathFor(file);
        const auto old = common::readRegularFile(file, history::maxHistoryFileBytes);
        // A backup that cannot be made stops the update before the history file itself is touched.
        if (!old)
            return UpdateError{UpdateErrorKind::CannotBackUp, 0, shown(backup), 0, 0,
                               "元の履歴ファイルを読めません（" + reasonOf(old.error()) + "）"};
        if (auto fault = common::replaceFileAtomically(backup, *old, FilePermissions::LikeTheOldFile))
            return UpdateError{UpdateErrorKind::CannotBackUp, 0, shown(backup), 0, 0,
                               reasonOf(*fault)};
    }
    if (auto fault = common::replaceFileAtomically(file, bytes, FilePermissions::LikeTheOldFile))
        return UpdateError{UpdateErrorKind::CannotWrite, 0, shown(file), 0, 0, reasonOf(*fault)};
    return std::nullopt;
}

} // namespace belmora::update
