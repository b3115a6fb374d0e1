#pragma once

#include "member/InquiryMail.h"

#include <QString>

namespace belmora::ui {

class DesktopOpener;

// The mail session of the desktop: the message is handed to the desktop's mail program as a
// "mailto:" address with its recipient and subject, and written and sent in its own window.
// Signing on and off has nothing to do here and always succeeds.
class DesktopMailSession final : public member::MailSession {
public:
    // The errors when no mail program takes the address; the numbers are our own.
    static constexpr std::int32_t noMailProgramNumber = 32900;
    static constexpr std::int32_t noAnswerNumber = 32901;
    static QString noMailProgramDescription();
    static QString noAnswerDescription();

    // opener must outlive the session.
    explicit DesktopMailSession(DesktopOpener& opener);

    member::MailStepResult signOn() override;
    member::MailStepResult useSessionId() override;
    member::MailStepResult compose() override;
    member::MailStepResult setRecipient(std::string_view address) override;
    member::MailStepResult setSubject(std::string_view subject) override;
    // Ends when the opener has ended: an error unless it took the address.
    void sendWithDialog(std::function<void(member::MailStepResult)> done) override;
    member::MailStepResult signOff() override;

    // "mailto:" with the recipient and the percent-encoded subject.
    static QString mailtoAddress(const QString& recipient, const QString& subject);

private:
    DesktopOpener& opener_;
    QString recipient_;
    QString subject_;
};

} // namespace belmora::ui
