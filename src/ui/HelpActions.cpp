/*
 * Carries out the help links. Each page opens through the browser service, and a failure callback
 * shows a warning owned by the owner window. The inquiry mail runs through the mail session with
 * two callbacks, one for an error text and one for the end, while inquiryRunning_ stops a second
 * start. Each callback holds a weak copy of alive_ and does nothing once this object is destroyed.
 */
#include "ui/HelpActions.h"

#include "member/InquiryMail.h"
#include "member/WebLinks.h"
#include "ui/BrowserService.h"
#include "ui/LoginWindow.h"
#include "ui/Look.h"
#include "ui/MessageService.h"

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {

HelpActions::HelpActions(std::filesystem::path settingsFile, MessageService& messages,
                         BrowserService& browser, member::MailSession& mail, QWidget* owner)
    : settingsFile_(std::move(settingsFile)), messages_(messages), browser_(browser), mail_(mail),
      owner_(owner)
{}

void HelpActions::showLogonWindow()
{
    LoginWindow window(settingsFile_, messages_, owner_);
    window.exec();
}

QString HelpActions::noBrowserText()
{
    return u"ブラウザを起動できませんでした。既定のブラウザが設定されているか確認して下さい。"_s;
}

void HelpActions::openPage(const QString& address)
{
    // Whenever the service calls back, the no-browser warning is shown, unless this object is
    // gone.
    browser_.openAddress(address, [this, alive = std::weak_ptr(alive_)] {
        if (!alive.expired())
            messages_.showMessage(owner_, noBrowserText(), applicationTitle(),
                                  MessageIcon::Warning);
    });
}

void HelpActions::openDownloadCorner()
{
    const auto credentials = member::loadMemberCredentials(settingsFile_);
    openPage(QString::fromStdString(member::downloadCornerAddressFor(credentials)));
}

void HelpActions::openSignUpPage()
{
    openPage(QString::fromStdString(member::signUpPageAddress()));
}

void HelpActions::openHomePage()
{
    openPage(QString::fromStdString(member::homePageAddress()));
}

void HelpActions::startInquiryMail()
{
    if (inquiryRunning_)
        return;
    inquiryRunning_ = true;
    const std::weak_ptr alive(alive_);
    member::startInquiryMail(
        mail_,
        [this, alive](const std::string& text) {
            if (alive.expired())
                return;
            // The number and the description stand on two lines; Qt breaks lines at LF only.
            QString shown = QString::fromStdString(text);
            // For example, "12\rtext" becomes "12" and "text" on separate lines.
            shown.replace(u'\r', u'\n');
            messages_.showMessage(owner_, shown, applicationTitle(), MessageIcon::Warning);
        },
        [this, alive] {
            // The flag is cleared only while this object lives.
            if (!alive.expired())
                inquiryRunning_ = false;
        });
}

} // namespace belmora::ui
