/*
 * Drives startInquiryMail through a scripted MailSession to pin down its order of steps, which
 * failures it shows, and how it signs off. ScriptedSession records each step name and returns a
 * configured MailError for a named step. It can also hold the send callback so a test completes
 * the send later. The tests check that a failing step stops the sequence but still signs off, and
 * that a failing sign-off after a clean run is shown and tried once more. They also check that the
 * finished callback runs once and the format of the shown error text.
 */
#include "member/InquiryMail.h"
#include "member/MakerContact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace belmora::member;

namespace {

// A mail session that records the steps asked of it and fails the ones it is told to.
class ScriptedSession final : public MailSession {
public:
    // Every call in order, signOff included, so tests can compare whole sequences.
    std::vector<std::string> steps;
    std::string recipient;
    std::string subject;
    std::map<std::string, MailError> failures; // step name -> its error
    std::deque<MailStepResult> signOffResults; // one per sign-off; success once used up
    bool holdSend = false;                     // keep the sending open until the test ends it
    // The held completion of sendWithDialog; the test invokes it to finish the send.
    std::function<void(MailStepResult)> pendingSend;

    MailStepResult signOn() override { return step("signOn"); }
    MailStepResult useSessionId() override { return step("useSessionId"); }
    MailStepResult compose() override { return step("compose"); }
    MailStepResult setRecipient(std::string_view address) override
    {
        recipient = address;
        return step("setRecipient");
    }
    MailStepResult setSubject(std::string_view text) override
    {
        subject = text;
        return step("setSubject");
    }
    void sendWithDialog(std::function<void(MailStepResult)> done) override
    {
        // The step is recorded and its result fixed now, but with holdSend the callback waits and
        // delivers that result only when the test calls pendingSend.
        const MailStepResult result = step("sendWithDialog");
        if (holdSend)
            pendingSend = std::move(done);
        else
            done(result);
    }
    MailStepResult signOff() override
    {
        // Recorded here rather than through step(), so the failures map never affects sign-off;
        // only signOffResults does.
        steps.emplace_back("signOff");
        if (signOffResults.empty())
            return std::nullopt;
        MailStepResult result = signOffResults.front();
        signOffResults.pop_front();
        return result;
    }

private:
    // Returns std::nullopt, which these tests treat as success, unless failures holds an error for
    // this name.
    MailStepResult step(const char* name)
    {
        steps.emplace_back(name);
        if (const auto failure = failures.find(name); failure != failures.end())
            return failure->second;
        return std::nullopt;
    }
};

// Runs without a finished callback and returns the texts shown; every step completes before the
// return unless holdSend is set.
std::vector<std::string> run(ScriptedSession& session)
{
    std::vector<std::string> shown;
    startInquiryMail(session, [&](const std::string& text) { shown.push_back(text); });
    return shown;
}

// The full sequence of a clean run; FailingStep's range 0 to 5 covers every entry but signOff.
const std::vector<std::string> allSteps{"signOn",     "useSessionId",   "compose", "setRecipient",
                                        "setSubject", "sendWithDialog", "signOff"};

TEST(InquiryMail, CleanRunWritesToSupportAndShowsNothing)
{
    ScriptedSession session;
    EXPECT_TRUE(run(session).empty());
    EXPECT_EQ(session.steps, allSteps);
    EXPECT_EQ(session.recipient, "support@orvanel.example");
    EXPECT_EQ(session.recipient, supportAddress);
    EXPECT_EQ(session.subject, "御問合せ");
}

class FailingStep : public testing::TestWithParam<std::size_t> {};

TEST_P(FailingStep, SkipsTheRestShowsTheErrorAndSignsOff)
{
    const std::size_t failing = GetParam();
    ScriptedSession session;
    // Codes 32000 + index keep each error distinct: failing compose, index 2, must show 32002, a
    // CR and the description.
    session.failures[allSteps[failing]] = MailError{32000 + static_cast<int>(failing), "失敗"};
    const auto shown = run(session);
    // The steps up to and including the failing one, followed by exactly one sign-off.
    std::vector<std::string> expectedSteps(
        allSteps.begin(), allSteps.begin() + static_cast<std::ptrdiff_t>(failing) + 1);
    expectedSteps.emplace_back("signOff");
    EXPECT_EQ(session.steps, expectedSteps);
    EXPECT_EQ(shown, std::vector<std::string>{std::to_string(32000 + failing) + "\r失敗"});
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingStep, testing::Range<std::size_t>(0, 6),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return allSteps[info.param];
                         });

TEST(InquiryMail, FailingSignOffAfterCleanRunIsShownAndTriedOnceMore)
{
    ScriptedSession session;
    // Only the first sign-off fails; the queue is then empty, so the second attempt succeeds.
    session.signOffResults = {MailError{32050, "サインオフ失敗"}};
    EXPECT_EQ(run(session), std::vector<std::string>{"32050\rサインオフ失敗"});
    EXPECT_EQ(std::count(session.steps.begin(), session.steps.end(), "signOff"), 2);
}

TEST(InquiryMail, SecondFailingSignOffIsPassedOver)
{
    ScriptedSession session;
    // Both sign-offs fail, yet only the first error is shown and no third attempt is made.
    session.signOffResults = {MailError{1, "first"}, MailError{2, "second"}};
    EXPECT_EQ(run(session), std::vector<std::string>{"1\rfirst"});
    EXPECT_EQ(std::count(session.steps.begin(), session.steps.end(), "signOff"), 2);
}

TEST(InquiryMail, FailingSignOffAfterAnErrorIsPassedOver)
{
    ScriptedSession session;
    session.failures["signOn"] = MailError{32003, "ログオンに失敗しました。"};
    // After signOn fails, the failing sign-off is neither shown nor tried again.
    session.signOffResults = {MailError{32048, "セッションがありません。"}};
    EXPECT_EQ(run(session), std::vector<std::string>{"32003\rログオンに失敗しました。"});
    EXPECT_EQ(session.steps, (std::vector<std::string>{"signOn", "signOff"}));
}

TEST(InquiryMail, SendingThatEndsLaterIsSignedOffAndFinishedThen)
{
    ScriptedSession session;
    session.holdSend = true;
    std::vector<std::string> shown;
    int finished = 0;
    startInquiryMail(
        session, [&](const std::string& text) { shown.push_back(text); }, [&] { ++finished; });
    // Returned while the mail program is still being started: nothing shown, no sign-off yet.
    ASSERT_TRUE(session.pendingSend);
    // The send step was reached, but signOff has not run yet.
    EXPECT_EQ(session.steps.back(), "sendWithDialog");
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(finished, 0);

    // std::exchange clears pendingSend before the call, so the held callback runs once; its error
    // is then shown, sign-off follows and finished runs.
    std::exchange(session.pendingSend, nullptr)(MailError{32900, "メールソフトがありません"});
    EXPECT_EQ(shown, std::vector<std::string>{"32900\rメールソフトがありません"});
    EXPECT_EQ(session.steps, allSteps);
    EXPECT_EQ(finished, 1);
}

TEST(InquiryMail, FinishedRunsOnceOnEveryPath)
{
    // A clean run, a failure before sending and a failing send must each call finished exactly
    // once.
    for (const char* failing : {"", "signOn", "sendWithDialog"}) {
        ScriptedSession session;
        if (*failing != '\0')
            session.failures[failing] = MailError{1, "x"};
        int finished = 0;
        startInquiryMail(
            session, [](const std::string&) {}, [&] { ++finished; });
        EXPECT_EQ(finished, 1) << "failing: " << failing;
    }
}

TEST(InquiryMail, ErrorTextIsNumberLoneCrAndDescription)
{
    // Code and description are joined by a lone CR without LF; a negative code keeps its sign, and
    // an empty description leaves a trailing CR.
    EXPECT_EQ(mailErrorText({32002, "不明なエラー"}), "32002\r不明なエラー");
    EXPECT_EQ(mailErrorText({-2147467259, "x"}), "-2147467259\rx");
    EXPECT_EQ(mailErrorText({7, ""}), "7\r");
}

} // namespace
