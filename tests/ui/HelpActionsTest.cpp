#include "ui/HelpActions.h"
#include "member/MemberCredentials.h"
#include "member/WebLinks.h"
#include "ui/BrowserService.h"
#include "ui/DesktopMailSession.h"
#include "ui/LoginWindow.h"
#include "ui/Look.h"

#include "ModalWatcher.h"
#include "RecordingBrowserService.h"
#include "RecordingMailSession.h"
#include "RecordingMessageService.h"
#include "TempDir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;
namespace fs = std::filesystem;

namespace {

const QString plainCorner = u"http://www.orvanel.example/dlcn/orv-dlcn.shtml"_s;

// A program folder of its own, an owner window and every desktop seam recorded.
struct Program {
    test::TempDir folder;
    QWidget owner;
    test::RecordingMessageService messages;
    test::RecordingBrowserService browser;
    test::RecordingMailSession mail;
    ui::HelpActions help{settings(), messages, browser, mail, &owner};

    fs::path settings() const { return folder.path() / member::settingsFileName; }
    void store(const std::string& bytes) const
    {
        folder.write(std::string(member::settingsFileName), bytes);
    }
};

} // namespace

class HelpActionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::registerFontSubstitutions(); }

    void pagesOpenOnTheMakersHost()
    {
        Program program;
        program.help.openHomePage();
        program.help.openSignUpPage();
        QCOMPARE(program.browser.opened,
                 (QStringList{u"http://www.orvanel.example/index.htm"_s,
                              u"http://www.orvanel.example/orv-member.htm"_s}));
    }

    void downloadCornerFollowsTheStoredCredentials_data()
    {
        QTest::addColumn<QByteArray>("stored"); // "-" for no settings file
        QTest::addColumn<QString>("address");
        QTest::addRow("no settings file") << QByteArray("-") << plainCorner;
        QTest::addRow("both stored")
            << QByteArray("[USER]\r\nIDNM=1234\r\nPSWD=pass\r\n")
            << u"http://1234:pass@www.orvanel.example/dlcn/orv-dlcn.shtml"_s;
        QTest::addRow("member id only")
            << QByteArray("[USER]\r\nIDNM=1234\r\nPSWD=\r\n") << plainCorner;
        QTest::addRow("password only") << QByteArray("[USER]\r\nPSWD=pass\r\n") << plainCorner;
        QTest::addRow("password naming another host")
            << QByteArray("[USER]\r\nIDNM=1234\r\nPSWD=x@evil.example/\r\n")
            << u"http://1234:x%40evil.example%2F@www.orvanel.example/dlcn/orv-dlcn.shtml"_s;
    }
    void downloadCornerFollowsTheStoredCredentials()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, address);
        Program program;
        if (stored != "-")
            program.store(stored.toStdString());
        program.help.openDownloadCorner();
        QCOMPARE(program.browser.opened, QStringList{address});
        QVERIFY(program.messages.shown.isEmpty());
    }

    void downloadCornerReadsTheFileAnewEachTime()
    {
        Program program;
        program.help.openDownloadCorner();
        program.store("[USER]\r\nIDNM=1\r\nPSWD=a\r\n");
        program.help.openDownloadCorner();
        program.store("[USER]\r\nIDNM=2\r\nPSWD=b\r\n");
        program.help.openDownloadCorner();
        QCOMPARE(program.browser.opened,
                 (QStringList{plainCorner, u"http://1:a@www.orvanel.example/dlcn/orv-dlcn.shtml"_s,
                              u"http://2:b@www.orvanel.example/dlcn/orv-dlcn.shtml"_s}));
    }

    void logonWindowOpensModallyAndItsSaveTakesEffectAtOnce()
    {
        Program program;
        bool modal = false;
        QWidget* parent = nullptr;
        test::ModalWatcher watcher(u"frmLogin"_s, [&](QWidget* window) {
            modal = window->isModal();
            parent = window->parentWidget();
            window->findChild<QLineEdit*>(u"txtUserName"_s)->setText(u"1234"_s);
            window->findChild<QLineEdit*>(u"txtPassword"_s)->setText(u"p@ss"_s);
            window->findChild<QPushButton*>(u"cmdOK"_s)->click();
        });
        program.help.showLogonWindow();
        QVERIFY(watcher.seen());
        QVERIFY(modal);
        QCOMPARE(parent, &program.owner);
        program.help.openDownloadCorner();
        QCOMPARE(program.browser.opened,
                 QStringList{u"http://1234:p%40ss@www.orvanel.example/dlcn/orv-dlcn.shtml"_s});
    }

    void logonWindowCancelledWritesNothing()
    {
        Program program;
        test::ModalWatcher watcher(u"frmLogin"_s, [](QWidget* window) {
            window->findChild<QLineEdit*>(u"txtUserName"_s)->setText(u"1234"_s);
            test::closeWindow(window);
        });
        program.help.showLogonWindow();
        QVERIFY(watcher.seen());
        QVERIFY(!fs::exists(program.settings()));
    }

    void addressesReachTheBrowserEncodedAsBuilt_data()
    {
        QTest::addColumn<QString>("memberId");
        QTest::addColumn<QString>("password");
        QTest::addRow("plain") << u"1234"_s << u"pass"_s;
        QTest::addRow("colon at slash percent") << u"id:1"_s << u"p@s/s%w"_s;
        QTest::addRow("other host") << u"1234"_s << u"x@evil.example/"_s;
        QTest::addRow("query and fragment signs") << u"a b"_s << u"?#+&=!'()*;,$"_s;
        QTest::addRow("Japanese") << u"山田"_s << u"ﾊﾟｽﾜｰﾄﾞ"_s;
    }
    void addressesReachTheBrowserEncodedAsBuilt()
    {
        QFETCH(QString, memberId);
        QFETCH(QString, password);
        const QString address = QString::fromStdString(
            member::downloadCornerAddressFor({memberId.toStdString(), password.toStdString()}));
        const QUrl url = ui::browserUrl(address);
        QVERIFY(url.isValid());
        QCOMPARE(QString::fromLatin1(url.toEncoded()), address);
        QCOMPARE(url.host(), u"www.orvanel.example"_s);
        QCOMPARE(url.path(), u"/dlcn/orv-dlcn.shtml"_s);
        QCOMPARE(url.userName(), memberId);
        QCOMPARE(url.password(), password);
    }

    void inquiryMailGoesToSupportWithItsSubject()
    {
        Program program;
        program.help.startInquiryMail();
        QCOMPARE(program.mail.steps,
                 (QStringList{u"signOn"_s, u"useSessionId"_s, u"compose"_s, u"setRecipient"_s,
                              u"setSubject"_s, u"sendWithDialog"_s, u"signOff"_s}));
        QCOMPARE(program.mail.recipient, u"support@orvanel.example"_s);
        QCOMPARE(program.mail.subject, u"御問合せ"_s);
        QVERIFY(program.messages.shown.isEmpty());
    }

    void mailErrorShowsNumberAndDescription_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("steps");
        QTest::addRow("sign-on") << u"signOn"_s << 32003 << QStringList{u"signOn"_s, u"signOff"_s};
        QTest::addRow("compose") << u"compose"_s << 32002
                                 << QStringList{u"signOn"_s, u"useSessionId"_s, u"compose"_s,
                                                u"signOff"_s};
        QTest::addRow("send") << u"sendWithDialog"_s << 32001
                              << QStringList{u"signOn"_s,     u"useSessionId"_s,
                                             u"compose"_s,    u"setRecipient"_s,
                                             u"setSubject"_s, u"sendWithDialog"_s,
                                             u"signOff"_s};
    }
    void mailErrorShowsNumberAndDescription()
    {
        QFETCH(QString, step);
        QFETCH(int, number);
        QFETCH(QStringList, steps);
        Program program;
        program.mail.failures.insert(step, member::MailError{number, "メールの失敗"});
        // A sign-off failing after the error has been shown is passed over.
        program.mail.signOffResults.enqueue(member::MailError{32048, "セッションがありません"});
        program.help.startInquiryMail();
        QCOMPARE(program.mail.steps, steps);
        QCOMPARE(program.messages.shown.size(), 1);
        const auto& shown = program.messages.shown.first();
        QCOMPARE(shown.text, QString::number(number) + u"\nメールの失敗"_s);
        QCOMPARE(shown.title, u"ベルモラ"_s);
        QCOMPARE(shown.icon, ui::MessageIcon::Warning);
        QVERIFY(!shown.question);
    }

    void failingSignOffIsShownAndTriedOnceMore()
    {
        Program program;
        program.mail.signOffResults.enqueue(member::MailError{32050, "サインオフ失敗"});
        program.mail.signOffResults.enqueue(member::MailError{32050, "サインオフ失敗"});
        program.help.startInquiryMail();
        QCOMPARE(program.mail.steps.count(u"signOff"_s), 2);
        QCOMPARE(program.messages.shown.size(), 1);
        QCOMPARE(program.messages.shown.first().text, u"32050\nサインオフ失敗"_s);
    }

    void desktopMailHandsAMailtoAddressToTheDesktop()
    {
        QList<QUrl> handed;
        ui::DesktopMailSession session([&](const QUrl& url) {
            handed.append(url);
            return true;
        });
        test::TempDir folder;
        QWidget owner;
        test::RecordingMessageService messages;
        test::RecordingBrowserService browser;
        ui::HelpActions help(folder.path() / member::settingsFileName, messages, browser, session,
                             &owner);
        help.startInquiryMail();
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().toEncoded(),
                 QByteArray("mailto:support@orvanel.example"
                            "?subject=%E5%BE%A1%E5%95%8F%E5%90%88%E3%81%9B"));
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(browser.opened.isEmpty());
    }

    void desktopMailWithoutAMailProgramIsAnError()
    {
        int attempts = 0;
        ui::DesktopMailSession session([&](const QUrl&) {
            ++attempts;
            return false;
        });
        test::TempDir folder;
        QWidget owner;
        test::RecordingMessageService messages;
        test::RecordingBrowserService browser;
        ui::HelpActions help(folder.path() / member::settingsFileName, messages, browser, session,
                             &owner);
        help.startInquiryMail();
        QCOMPARE(attempts, 1);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().text,
                 u"32900\nメールソフトを起動できませんでした。"
                 u"既定のメールソフトが設定されているか確認して下さい。"_s);
        QCOMPARE(messages.shown.first().icon, ui::MessageIcon::Warning);
    }
};

QTEST_MAIN(HelpActionsTest)
#include "HelpActionsTest.moc"
