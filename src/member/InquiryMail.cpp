/*
 * Runs the steps of an inquiry mail on a MailSession in a fixed order: sign-on, session ID,
 * compose, recipient, subject, then the send dialog. prepare stops at the first failing step, and
 * signOffAfter shows that error or a sign-off failure through the callback before finished runs.
 */
#include "member/InquiryMail.h"

#include "member/MakerContact.h"

namespace belmora::member {
namespace {

// Everything up to the sending, stopping at the first error.
MailStepResult prepare(MailSession& session)
{
    if (auto error = session.signOn())
        return error;
    if (auto error = session.useSessionId())
        return error;
    if (auto error = session.compose())
        return error;
    if (auto error = session.setRecipient(supportAddress))
        return error;
    return session.setSubject(inquirySubject);
}

void signOffAfter(MailSession& session, const MailStepResult& error,
                  const std::function<void(const std::string& text)>& showError)
{
    if (error) {
        showError(mailErrorText(*error));
        // The error has been shown; a failing sign-off now has nothing more to tell.
        (void)session.signOff();
        return;
    }
    if (const auto signOffError = session.signOff()) {
        showError(mailErrorText(*signOffError));
        (void)session.signOff();
    }
}

} // namespace

std::string mailErrorText(const MailError& error)
{
    return std::to_string(error.number) + '\r' + error.description;
}

void startInquiryMail(MailSession& session, std::function<void(const std::string& text)> showError,
                      std::function<void()> finished)
{
    // The session is held by reference, so it must outlive the dialog when done runs later.
    auto end = [&session, showError = std::move(showError),
                finished = std::move(finished)](const MailStepResult& error) {
        signOffAfter(session, error, showError);
        if (finished)
            finished();
    };
    // A failure before sending ends at once, without opening the dialog.
    if (auto error = prepare(session)) {
        end(error);
        return;
    }
    session.sendWithDialog(std::move(end));
}

} // namespace belmora::member
