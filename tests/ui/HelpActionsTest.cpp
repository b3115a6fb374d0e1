#include "ui/HelpActions.h"
#include "member/MemberCredentials.h"
#include "member/WebLinks.h"
#include "ui/BrowserService.h"
#include "ui/DesktopMailSession.h"
#include "ui/DesktopOpener.h"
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

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;
namespace fs = std::filesystem;

namespace {

const QString plainCorner = u"http://www.orvanel.example/dlcn/orv-dlcn.shtml"_s;

// A stand-in for xdg-open: writes the address it was given to its log, says on both of its
// outputs that it cannot open it (as xdg-open does), and ends with the given status; -1 gives a
// program that does not exist, -2 one that does not end in time.
struct FakeOpener {
    FakeOpener(const test::TempDir& folder, int exitCode)
        : log(folder.path() / "opener.log"),
          program(QString::fromStdString((folder.path() / "xdg-open").string()))
    {
        if (exitCode == -1)
            return;
        // One that never ends is left running by the program; this one ends a little later.
        const std::string end =
            exitCode == -2 ? "exec sleep 5" : "exit " + std::to_string(exitCode);
        const fs::path script = folder.write(
            "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.string() +
                            "'\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
                            "echo \"$1\"\n" +
                            end + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }

    fs::path log;
    QString program;
};

// Standard output and standard error of this process go to a file while it lives.
class CapturedOutput {
public:
    explicit CapturedOutput(const fs::path& file)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        savedOut_ = ::dup(1);
        savedErr_ = ::dup(2);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~CapturedOutput()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(savedOut_, 1);
        ::dup2(savedErr_, 2);
        ::close(savedOut_);
        ::close(savedErr_);
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

private:
    int savedOut_;
    int savedErr_;
};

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

    void oneInquiryAtATimeWhileTheMailProgramStarts()
    {
        Program program;
        program.mail.holdSend = true;
        program.help.startInquiryMail();
        QVERIFY(program.mail.sending());
        QVERIFY(program.help.inquiryRunning());
        // A second choice while the first is under way starts nothing.
        program.help.startInquiryMail();
        QCOMPARE(program.mail.steps.count(u"signOn"_s), 1);

        program.mail.finishSend(member::MailError{32900, "メールソフトがありません"});
        QCOMPARE(program.messages.shown.size(), 1);
        QCOMPARE(program.messages.shown.first().text, u"32900\nメールソフトがありません"_s);
        QVERIFY(!program.help.inquiryRunning());
        QCOMPARE(program.mail.steps.count(u"signOff"_s), 1);

        program.help.startInquiryMail();
        QCOMPARE(program.mail.steps.count(u"signOn"_s), 2);
    }

    void noBrowserIsShownWithoutTheAddress()
    {
        Program program;
        program.store("[USER]\r\nIDNM=1234\r\nPSWD=secret\r\n");
        program.browser.noBrowser = true;
        program.help.openDownloadCorner();
        program.help.openHomePage();
        QCOMPARE(program.messages.shown.size(), 2);
        for (const auto& shown : program.messages.shown) {
            QCOMPARE(
                shown.text,
                u"ブラウザを起動できませんでした。既定のブラウザが設定されているか確認して下さい。"_s);
            QCOMPARE(shown.title, u"ベルモラ"_s);
            QCOMPARE(shown.icon, ui::MessageIcon::Warning);
        }
    }

    void desktopOpenerTellsHowTheOpenerEnded_data()
    {
        QTest::addColumn<int>("exitCode"); // -1: no such program; -2: never ends
        QTest::addColumn<int>("outcome");
        using Outcome = ui::DesktopOpener::Outcome;
        QTest::addRow("took it") << 0 << int(Outcome::Opened);
        QTest::addRow("no program set up (xdg-open: 3)") << 3 << int(Outcome::Failed);
        QTest::addRow("other failure") << 1 << int(Outcome::Failed);
        QTest::addRow("no opener") << -1 << int(Outcome::NotStarted);
        QTest::addRow("no answer") << -2 << int(Outcome::NoAnswer);
    }
    void desktopOpenerTellsHowTheOpenerEnded()
    {
        QFETCH(int, exitCode);
        QFETCH(int, outcome);
        test::TempDir folder;
        const FakeOpener fake(folder, exitCode);
        // As below: a short wait only where no answer is the case under test.
        const bool answers = exitCode != -2;
        ui::DesktopOpener opener(fake.program, std::chrono::milliseconds(answers ? 10000 : 300));
        const QUrl address(u"http://1234:p%40ss@www.orvanel.example/dlcn/orv-dlcn.shtml"_s);
        QList<int> outcomes;
        opener.open(address, [&](ui::DesktopOpener::Outcome got) { outcomes.append(int(got)); });
        QVERIFY(outcomes.isEmpty()); // the window goes on while the opener runs
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, 10000);
        QCOMPARE(outcomes.first(), outcome);
        if (exitCode != -1) {
            QTRY_VERIFY(fs::exists(fake.log));
            QCOMPARE(test::readBytes(fake.log),
                     "http://1234:p%40ss@www.orvanel.example/dlcn/orv-dlcn.shtml\n");
        }
        QTest::qWait(50);
        QCOMPARE(outcomes.size(), 1);
    }

    void openerOutputIsNotPassedOn()
    {
        test::TempDir folder;
        const FakeOpener fake(folder, 3);
        ui::DesktopOpener opener(fake.program);
        bool ended = false;
        {
            const CapturedOutput captured(folder.path() / "output");
            opener.open(QUrl(u"http://1234:secret@www.orvanel.example/"_s),
                        [&](ui::DesktopOpener::Outcome) { ended = true; });
            QTRY_VERIFY(ended);
        }
        QTRY_VERIFY(fs::exists(fake.log)); // the opener did print the address
        QCOMPARE(test::readBytes(folder.path() / "output").find("secret"), std::string::npos);
    }

    void programStartedByTheOpenerOutlivesIt()
    {
        // xdg-open starts the browser in the background and ends; the browser goes on writing to
        // the output it was given, long after the opener and its QProcess are gone.
        test::TempDir folder;
        const fs::path marker = folder.path() / "browser-still-running";
        const fs::path script = folder.write(
            "xdg-open", "#!/bin/sh\n(sleep 0.5; echo 'browser: warning' >&2; echo 'page' ;"
                        " touch '" + marker.string() + "') &\nexit 0\n");
        fs::permissions(script, fs::perms::owner_all);
        std::optional<ui::DesktopOpener::Outcome> outcome;
        {
            ui::DesktopOpener opener(QString::fromStdString(script.string()));
            opener.open(QUrl(u"http://www.orvanel.example/"_s),
                        [&](ui::DesktopOpener::Outcome o) { outcome = o; });
            QTRY_VERIFY(outcome.has_value());
        }
        QCOMPARE(*outcome, ui::DesktopOpener::Outcome::Opened);
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(marker), 5000);
    }

    void desktopMailWithoutAMailProgramShowsTheErrorBox_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("text");
        const QString noProgram = u"32900\nメールソフトを起動できませんでした。"
                                  u"既定のメールソフトが設定されているか確認して下さい。"_s;
        QTest::addRow("xdg-open ends with 3") << 3 << noProgram;
        QTest::addRow("no xdg-open at all") << -1 << noProgram;
        QTest::addRow("no answer") << -2
                                   << u"32901\nメールソフトが10秒たっても応答しませんでした。"
                                      u"既定のメールソフトが設定されているか確認して下さい。"_s;
    }
    void desktopMailWithoutAMailProgramShowsTheErrorBox()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, text);
        test::TempDir folder;
        const FakeOpener fake(folder, exitCode);
        const bool answers = exitCode != -2; // as above: a short wait only for no answer
        ui::DesktopOpener opener(fake.program, std::chrono::milliseconds(answers ? 10000 : 300));
        ui::DesktopMailSession session(opener);
        QWidget owner;
        test::RecordingMessageService messages;
        test::RecordingBrowserService browser;
        ui::HelpActions help(folder.path() / member::settingsFileName, messages, browser, session,
                             &owner);
        help.startInquiryMail();
        QVERIFY(messages.shown.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(messages.shown.size(), 1, 10000);
        QCOMPARE(messages.shown.first().text, text);
        QCOMPARE(messages.shown.first().icon, ui::MessageIcon::Warning);
        QVERIFY(!help.inquiryRunning());
    }

    void desktopMailHandsAMailtoAddressToTheOpener()
    {
        test::TempDir folder;
        const FakeOpener fake(folder, 0);
        ui::DesktopOpener opener(fake.program);
        ui::DesktopMailSession session(opener);
        QWidget owner;
        test::RecordingMessageService messages;
        test::RecordingBrowserService browser;
        ui::HelpActions help(folder.path() / member::settingsFileName, messages, browser, session,
                             &owner);
        help.startInquiryMail();
        QTRY_VERIFY(!help.inquiryRunning());
        QCOMPARE(test::readBytes(fake.log),
                 "mailto:support@orvanel.example?subject=%E5%BE%A1%E5%95%8F%E5%90%88%E3%81%9B\n");
        QVERIFY(messages.shown.isEmpty());
    }

    void desktopBrowserCountsAnOpenerWithoutAnswerAsStarted_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("told");
        QTest::addRow("took it") << 0 << false;
        QTest::addRow("no browser set up") << 3 << true;
        QTest::addRow("no opener") << -1 << true;
        QTest::addRow("runs the browser itself") << -2 << false;
    }
    void desktopBrowserCountsAnOpenerWithoutAnswerAsStarted()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, told);
        test::TempDir folder;
        const FakeOpener fake(folder, exitCode);
        // Only the opener that never answers is given a short wait; the others get room enough
        // that a busy machine cannot turn a late answer into "no answer".
        const bool answers = exitCode != -2;
        ui::DesktopOpener opener(fake.program, std::chrono::milliseconds(answers ? 10000 : 300));
        ui::DesktopBrowserService browser(opener);
        int notStarted = 0;
        browser.openAddress(u"http://www.orvanel.example/index.htm"_s, [&] { ++notStarted; });
        QTest::qWait(answers ? 0 : 600);
        QTRY_COMPARE_WITH_TIMEOUT(notStarted, told ? 1 : 0, 10000);
        QTest::qWait(50);
        QCOMPARE(notStarted, told ? 1 : 0);
    }
};

QTEST_MAIN(HelpActionsTest)
#include "HelpActionsTest.moc"
