#pragma once

#include <QString>

#include <filesystem>
#include <memory>

class QWidget;

namespace belmora::member {
class MailSession;
}

namespace belmora::ui {

class BrowserService;
class MessageService;

// The work behind the Help menu's links to the maker: the logon window, the download corner,
// the sign-up and home pages, and the inquiry mail. Nothing is kept between calls.
class HelpActions {
public:
    // settingsFile: the settings file in effect (app::FilePlaces); owner: the window that
    // dialogs and message boxes belong to. The services must outlive this object.
    HelpActions(std::filesystem::path settingsFile, MessageService& messages,
                BrowserService& browser, member::MailSession& mail, QWidget* owner);

    // The message when no browser could be started; it never shows the address.
    static QString noBrowserText();

    // "ダウロードコーナー会員の方へ": the logon window, modal; returns when it has closed.
    void showLogonWindow();
    // "最新バージョン・分析データアップデート": the credentials are read anew on every call.
    void openDownloadCorner();
    // "ダウンロード会員登録"
    void openSignUpPage();
    // "Orvanelホームページへ"
    void openHomePage();
    // "御問合せ": a mail error is shown with its number, exclamation icon and OK only. Returns
    // while the mail program is being started; a choice made meanwhile is passed over.
    void startInquiryMail();
    bool inquiryRunning() const { return inquiryRunning_; }

private:
    void openPage(const QString& address);

    std::filesystem::path settingsFile_;
    MessageService& messages_;
    BrowserService& browser_;
    member::MailSession& mail_;
    QWidget* owner_;
    bool inquiryRunning_ = false;
    // Answers that arrive after this object has gone find the token expired.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace belmora::ui
