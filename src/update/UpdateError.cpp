/*
 * Turns an UpdateError into the Japanese sentence shown to the user. describe picks the wording by
 * kind and fills in whichever of subject, number, otherLine and detail that kind carries.
 * updateErrorMessage then closes the sentence with a full stop. It also puts the row's line in
 * front when the error belongs to one row.
 */
#include "update/UpdateError.h"

#include "history/DrawHistory.h"

namespace belmora::update {
namespace {

std::string quoted(const std::string& text)
{
    // Wraps a field in Japanese corner brackets so its bounds show in the message, even when the
    // field is empty.
    return "「" + text + "」";
}

std::string describe(const UpdateError& e)
{
    switch (e.kind) {
    case UpdateErrorKind::CannotReadSource:
        return "抽選結果のファイル " + e.subject + " を読めません";
    case UpdateErrorKind::UnknownEncoding:
        return "文字コードが UTF-8 でも Shift_JIS でもありません";
    case UpdateErrorKind::NoHeader:
        return "見出し行（draw,date,n1,…,n6,bonus または 開催回,日付,第1数字,…,第6数字,BONUS数字）が"
               "ありません";
    case UpdateErrorKind::MissingField: return "項目が足りません";
    case UpdateErrorKind::BadDrawNumber: return "回号" + quoted(e.subject) + "が読めません";
    case UpdateErrorKind::BadDate:
        return "日付" + quoted(e.subject) +
               "が読めません（2026-09-14、2026/9/14、2026年9月14日のように書いて下さい）";
    case UpdateErrorKind::DateOutOfRange:
        return "日付 " + e.subject + " は扱える範囲（2000年〜2087年）の外です";
    case UpdateErrorKind::BadNumber:
        return "数字" + quoted(e.subject) + "が 1〜43 の数ではありません";
    case UpdateErrorKind::RepeatedNumber: return "本数字 " + e.subject + " が重複しています";
    case UpdateErrorKind::BonusAmongMains:
        return "ボーナス数字 " + e.subject + " が本数字と重なっています";
    case UpdateErrorKind::NoResults: return "抽選結果がありません";
    case UpdateErrorKind::MissingDraw:
        // MissingDraw names the draw expected (number) and the one found in its place (subject):
        // number 5 with subject 7 reads 第5回がありません（この行は第7回です…）.
        return "第" + std::to_string(e.number) + "回がありません（この行は第" + e.subject +
               "回です。回号は 1 から抜けなく続く必要があります）";
    case UpdateErrorKind::RepeatedDraw:
        return "第" + std::to_string(e.number) + "回が " + std::to_string(e.otherLine) +
               " 行目と重複しています";
    case UpdateErrorKind::DateNotAfterPrevious:
        return "第" + std::to_string(e.number) + "回の日付 " + e.subject +
               " が前の回の日付より後ではありません";
    case UpdateErrorKind::TooManyDraws:
        // The limit in the text comes from DrawHistory::capacity, so the message follows that
        // constant.
        return "抽選結果が" + std::to_string(history::DrawHistory::capacity) + "回分を超えています";
    case UpdateErrorKind::CannotBackUp:
        return "バックアップ " + e.subject + " を作れません（" + e.detail + "）。履歴ファイルは変更していません";
    case UpdateErrorKind::CannotWrite:
        return "履歴ファイル " + e.subject + " に書き込めません（" + e.detail + "）。履歴ファイルは変更していません";
    }
    // Reached only for a value outside the enumerators; it gives an empty description, which
    // leaves just the full stop.
    return {};
}

} // namespace

std::string updateErrorMessage(const UpdateError& error)
{
    const std::string text = describe(error) + "。";
    if (error.line <= 0)
        return text;
    return std::to_string(error.line) + " 行目: " + text;
}

} // namespace belmora::update
