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

void HelpActions::openDownloadCorner()
{
    const auto credentials = member::loadMemberCredentials(settingsFile_);
    browser_.openAddress(QString::fromStdString(member::downloadCornerAddressFor(credentials)));
}

void HelpActions::openSignUpPage()
{
    browser_.openAddress(QString::fromStdString(member::signUpPageAddress()));
}

void HelpActions::openHomePage()
{
    browser_.openAddress(QString::fromStdString(member::homePageAddress()));
}

void HelpActions::startInquiryMail()
{
    member::startInquiryMail(mail_, [this](const std::string& text) {
        // The number and the description stand on two lines; Qt breaks lines at LF only.
        QString shown = QString::fromStdString(text);
        shown.replace(u'\r', u'\n');
        messages_.showMessage(owner_, shown, applicationTitle(), MessageIcon::Warning);
    });
}

} // namespace belmora::ui
