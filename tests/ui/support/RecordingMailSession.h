#pragma once

#include "member/InquiryMail.h"

#include <QMap>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

namespace belmora::test {

// A mail session that records the steps asked of it and fails the ones it is told to.
class RecordingMailSession final : public member::MailSession {
public:
    member::MailStepResult signOn() override;
    member::MailStepResult useSessionId() override;
    member::MailStepResult compose() override;
    member::MailStepResult setRecipient(std::string_view address) override;
    member::MailStepResult setSubject(std::string_view subject) override;
    void sendWithDialog(std::function<void(member::MailStepResult)> done) override;
    member::MailStepResult signOff() override;

    QStringList steps; // step names in the order asked
    QString recipient;
    QString subject;
    QMap<QString, member::MailError> failures;     // step name -> its error, every time
    QQueue<member::MailStepResult> signOffResults; // one per sign-off; success once used up
    bool holdSend = false; // the sending stays open until the test ends it with finishSend()
    void finishSend(member::MailStepResult result);
    bool sending() const { return static_cast<bool>(pendingSend_); }

private:
    member::MailStepResult step(const QString& name);

    std::function<void(member::MailStepResult)> pendingSend_;
};

} // namespace belmora::test
