#pragma once

#include "member/InquiryMail.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace belmora::ui {

// The mail session of the desktop: the message is handed to the desktop's mail program as a
// "mailto:" address with its recipient and subject, and written and sent in its own window.
// Signing on and off has nothing to do here and always succeeds.
class DesktopMailSession final : public member::MailSession {
public:
    // The error when no program takes the address; the number is our own.
    static constexpr std::int32_t noMailProgramNumber = 32900;
    static QString noMailProgramDescription();

    // opener hands the address to the desktop and says whether a program took it; by default
    // QDesktopServices::openUrl.
    explicit DesktopMailSession(std::function<bool(const QUrl&)> opener = {});

    member::MailStepResult signOn() override;
    member::MailStepResult useSessionId() override;
    member::MailStepResult compose() override;
    member::MailStepResult setRecipient(std::string_view address) override;
    member::MailStepResult setSubject(std::string_view subject) override;
    member::MailStepResult sendWithDialog() override;
    member::MailStepResult signOff() override;

    // "mailto:" with the recipient and the percent-encoded subject.
    static QString mailtoAddress(const QString& recipient, const QString& subject);

private:
    std::function<bool(const QUrl&)> opener_;
    QString recipient_;
    QString subject_;
};

} // namespace belmora::ui
