/*
 * Turns a HistoryError into one Japanese sentence that names the file. Errors about the whole file
 * get their own sentence. Any other kind is reported as an unreadable line, with lineFault giving
 * the reason in parentheses.
 */
#include "app/HistoryMessages.h"

namespace belmora::app {

using history::HistoryErrorKind;

namespace {

const char* lineFault(HistoryErrorKind kind)
{
    switch (kind) {
    case HistoryErrorKind::TruncatedDraw: return "抽選データの途中でファイルが終わっています";
    case HistoryErrorKind::EmptyField: return "空の項目があります";
    case HistoryErrorKind::NotANumber: return "数字でない項目があります";
    case HistoryErrorKind::OutOfRange: return "数値が範囲外の項目があります";
    case HistoryErrorKind::UnclosedQuote: return "引用符が閉じていません";
    case HistoryErrorKind::FieldTooLong: return "長すぎる項目があります";
    case HistoryErrorKind::TooManyDraws: return "抽選データが9999回分を超えています";
    case HistoryErrorKind::Utf16Text: return "UTF-16 の文字コードには対応していません";
    // Kinds handled by historyErrorMessage's own cases give an empty reason here.
    default: return "";
    }
}

} // namespace

std::string historyErrorMessage(const history::HistoryError& error)
{
    const std::string file = "履歴ファイル " + error.file;
    switch (error.kind) {
    case HistoryErrorKind::FileNotFound: return file + " が見つかりません。";
    case HistoryErrorKind::CannotOpen: return file + " を開けません。";
    case HistoryErrorKind::ReadFailed: return file + " を読み込めませんでした（読み取りエラー）。";
    case HistoryErrorKind::FileTooLarge:
        // The limit is shown in whole MiB; integer division drops any remainder.
        return file + " が大きすぎます（" +
               std::to_string(history::maxHistoryFileBytes / (1024 * 1024)) +
               " MiB まで）。正しい履歴ファイルに置き換えて下さい。";
    case HistoryErrorKind::NoDraws: return file + " に抽選データがありません。";
    case HistoryErrorKind::BadLastDate:
        return file + " の最新の抽選データの日付が正しくありません。";
    default:
        // Every kind not handled above is treated as a fault on a given line, using error.line.
        return file + " の " + std::to_string(error.line) + " 行目が読めません（" +
               lineFault(error.kind) + "）。";
    }
}

} // namespace belmora::app
