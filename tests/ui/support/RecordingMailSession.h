#pragma once

#include "member/InquiryMail.h"

#include <QMap>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace belmora::test {

// A mail session that records the steps asked of it and fails the ones it is told to.
class RecordingMailSession final : public member::MailSession {
public:
    member::MailStepResult signOn() override;
    member::MailStepResult useSessionId() override;
    member::MailStepResult compose() override;
    member::MailStepResult setRecipient(std::string_view address) override;
    member::MailStepResult setSubject(std::string_view subject) override;
    member::MailStepResult sendWithDialog() override;
    member::MailStepResult signOff() override;

    QStringList steps; // step names in the order asked
    QString recipient;
    QString subject;
    QMap<QString, member::MailError> failures;     // step name -> its error, every time
    QQueue<member::MailStepResult> signOffResults; // one per sign-off; success once used up

private:
    member::MailStepResult step(const QString& name);
};

} // namespace belmora::test
