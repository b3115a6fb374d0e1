#include "ui/DesktopMailSession.h"

#include "ui/BrowserService.h"

#include <QDesktopServices>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

DesktopMailSession::DesktopMailSession(std::function<bool(const QUrl&)> opener)
    : opener_(opener ? std::move(opener)
                     : [](const QUrl& url) { return QDesktopServices::openUrl(url); })
{}

QString DesktopMailSession::noMailProgramDescription()
{
    return u"メールソフトを起動できませんでした。既定のメールソフトが設定されているか確認して下さい。"_s;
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

member::MailStepResult DesktopMailSession::sendWithDialog()
{
    if (opener_(browserUrl(mailtoAddress(recipient_, subject_))))
        return std::nullopt;
    return member::MailError{noMailProgramNumber, noMailProgramDescription().toStdString()};
}

member::MailStepResult DesktopMailSession::signOff()
{
    return std::nullopt;
}

QString DesktopMailSession::mailtoAddress(const QString& recipient, const QString& subject)
{
    return u"mailto:"_s + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@")) +
           u"?subject="_s + QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

} // namespace belmora::ui
