#include "member/InquiryMail.h"

#include "member/MakerContact.h"

namespace belmora::member {
namespace {

// Everything up to the sending, stopping at the first error.
MailStepResult composeAndSend(MailSession& session)
{
    if (auto error = session.signOn())
        return error;
    if (auto error = session.useSessionId())
        return error;
    if (auto error = session.compose())
        return error;
    if (auto error = session.setRecipient(supportAddress))
        return error;
    if (auto error = session.setSubject(inquirySubject))
        return error;
    return session.sendWithDialog();
}

} // namespace

std::string mailErrorText(const MailError& error)
{
    return std::to_string(error.number) + '\r' + error.description;
}

void startInquiryMail(MailSession& session,
                      const std::function<void(const std::string& text)>& showError)
{
    if (const auto error = composeAndSend(session)) {
        showError(mailErrorText(*error));
        // The error has been shown; a failing sign-off now has nothing more to tell.
        (void)session.signOff();
        return;
    }
    if (const auto error = session.signOff()) {
        showError(mailErrorText(*error));
        (void)session.signOff();
    }
}

} // namespace belmora::member
