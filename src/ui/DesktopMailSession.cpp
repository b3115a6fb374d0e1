/*
 * Hands a message to the desktop mail program. The session steps only record or clear the
 * recipient and subject. sendWithDialog builds a mailto address from them and turns the opener's
 * outcome into a MailStepResult.
 */
#include "ui/DesktopMailSession.h"

#include "ui/BrowserService.h"
#include "ui/DesktopOpener.h"

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

DesktopMailSession::DesktopMailSession(DesktopOpener& opener) : opener_(opener) {}

QString DesktopMailSession::noMailProgramDescription()
{
    return u"メールソフトを起動できませんでした。既定のメールソフトが設定されているか確認して下さい。"_s;
}

QString DesktopMailSession::noAnswerDescription()
{
    return u"メールソフトが10秒たっても応答しませんでした。既定のメールソフトが設定されているか確認して下さい。"_s;
}

member::MailStepResult DesktopMailSession::signOn()
{
    return std::nullopt;
}

member::MailStepResult DesktopMailSession::useSessionId()
{
    return std::nullopt;
}

member::MailStepResult DesktopMailSession::compose()
{
    // This clears the previous recipient and subject so a new message does not carry them over.
    recipient_.clear();
    subject_.clear();
    return std::nullopt;
}

member::MailStepResult DesktopMailSession::setRecipient(std::string_view address)
{
    recipient_ = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
    return std::nullopt;
}

member::MailStepResult DesktopMailSession::setSubject(std::string_view subject)
{
    subject_ = QString::fromUtf8(subject.data(), static_cast<qsizetype>(subject.size()));
    return std::nullopt;
}

void DesktopMailSession::sendWithDialog(std::function<void(member::MailStepResult)> done)
{
    opener_.open(
        browserUrl(mailtoAddress(recipient_, subject_)),
        [done = std::move(done)](DesktopOpener::Outcome outcome) {
            // Opened succeeds and NoAnswer reports error 32901. NotStarted, Failed and any other
            // outcome fall out of the switch to error 32900.
            switch (outcome) {
            case DesktopOpener::Outcome::Opened: done(std::nullopt); return;
            case DesktopOpener::Outcome::NoAnswer:
                done(member::MailError{noAnswerNumber, noAnswerDescription().toStdString()});
                return;
            case DesktopOpener::Outcome::NotStarted:
            case DesktopOpener::Outcome::Failed: break;
            }
            done(member::MailError{noMailProgramNumber, noMailProgramDescription().toStdString()});
        });
}

member::MailStepResult DesktopMailSession::signOff()
{
    return std::nullopt;
}

QString DesktopMailSession::mailtoAddress(const QString& recipient, const QString& subject)
{
    // "@" stays literal in the recipient and every other non-unreserved UTF-8 byte is encoded, so
    // "a b" becomes "a%20b". The result is ASCII, which fromLatin1 carries over unchanged.
    return u"mailto:"_s + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@")) +
           u"?subject="_s + QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

} // namespace belmora::ui
