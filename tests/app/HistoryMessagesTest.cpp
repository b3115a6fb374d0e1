/*
 * Checks that app::historyErrorMessage turns each history load error into its own text. One test
 * pins exact texts for four kinds, where a zero line leaves out the line part. The other requires,
 * for every kind listed, a shared file prefix, no empty detail and distinct wording.
 */
#include "app/HistoryMessages.h"

#include <gtest/gtest.h>

#include <set>

using namespace belmora;
using history::HistoryErrorKind;

namespace {

TEST(HistoryMessages, NameTheFileTheLineAndTheFault)
{
    EXPECT_EQ(app::historyErrorMessage({HistoryErrorKind::NotANumber, 12, "OVL6DB.OVD"}),
              "履歴ファイル OVL6DB.OVD の 12 行目が読めません（数字でない項目があります）。");
    EXPECT_EQ(app::historyErrorMessage({HistoryErrorKind::TooManyDraws, 10000, "OVL6DB.OVD"}),
              "履歴ファイル OVL6DB.OVD の 10000 行目が読めません（抽選データが9999回分を超えています）。");
    EXPECT_EQ(app::historyErrorMessage({HistoryErrorKind::FileNotFound, 0, "x.ovd"}),
              "履歴ファイル x.ovd が見つかりません。");
    EXPECT_EQ(app::historyErrorMessage({HistoryErrorKind::NoDraws, 0, "OVL6DB.OVD"}),
              "履歴ファイル OVL6DB.OVD に抽選データがありません。");
}

TEST(HistoryMessages, EveryKindHasItsOwnText)
{
    // Only the kinds named here are covered, so a kind added to HistoryErrorKind must be added to
    // this list too.
    const HistoryErrorKind kinds[] = {
        HistoryErrorKind::FileNotFound, HistoryErrorKind::CannotOpen,   HistoryErrorKind::Utf16Text,
        HistoryErrorKind::TruncatedDraw, HistoryErrorKind::EmptyField,  HistoryErrorKind::NotANumber,
        HistoryErrorKind::OutOfRange,    HistoryErrorKind::UnclosedQuote, HistoryErrorKind::FieldTooLong,
        HistoryErrorKind::TooManyDraws,  HistoryErrorKind::NoDraws,     HistoryErrorKind::BadLastDate,
        HistoryErrorKind::ReadFailed,    HistoryErrorKind::FileTooLarge};
    std::set<std::string> texts;
    for (const auto kind : kinds) {
        const auto text = app::historyErrorMessage({kind, 3, "OVL6DB.OVD"});
        EXPECT_TRUE(text.starts_with("履歴ファイル OVL6DB.OVD ")) << text;
        // An empty full-width bracket pair would mean a kind reached a message template with no
        // detail filled in.
        EXPECT_EQ(text.find("（）"), std::string::npos) << text;
        texts.insert(text);
    }
    // The set collapses equal texts, so its size matches the array only when no two kinds share a
    // message.
    EXPECT_EQ(texts.size(), std::size(kinds));
}

} // namespace
