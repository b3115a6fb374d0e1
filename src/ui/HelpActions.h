#pragma once

#include <filesystem>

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

    // "ダウロードコーナー会員の方へ": the logon window, modal; returns when it has closed.
    void showLogonWindow();
    // "最新バージョン・分析データアップデート": the credentials are read anew on every call.
    void openDownloadCorner();
    // "ダウンロード会員登録"
    void openSignUpPage();
    // "Orvanelホームページへ"
    void openHomePage();
    // "御問合せ": a mail error is shown with its number, exclamation icon and OK only.
    void startInquiryMail();

private:
    std::filesystem::path settingsFile_;
    MessageService& messages_;
    BrowserService& browser_;
    member::MailSession& mail_;
    QWidget* owner_;
};

} // namespace belmora::ui
