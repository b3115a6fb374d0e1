// Runs with the read-error shim loaded (LD_PRELOAD): once a test has set up its files, every read
// of OVL6DB.OVD and orvroto6.ini fails with EIO, as on a failing disk. The program carries on:
// whim only with the one message, and the settings read as empty.
#include "app/AppState.h"
#include "member/MemberCredentials.h"
#include "ui/HelpActions.h"
#include "ui/LoginWindow.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/Services.h"

#include "FakeDesktop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;

namespace {

const std::string storedSettings = "[USER]\r\nIDNM=1234\r\nPSWD=secret\r\n";

// A program folder whose history and settings are both there, and both fail to read while this
// lives.
struct Program : test::FakeDesktop<> {
    Program()
    {
        dir.write("OVL6DB.OVD", test::readBytes(BELMORA_SAMPLE_HISTORY));
        dir.write(std::string(member::settingsFileName), storedSettings);
        qputenv("BELMORA_READ_ERROR_FILES", "OVL6DB.OVD:orvroto6.ini");
    }
    ~Program() { qunsetenv("BELMORA_READ_ERROR_FILES"); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    std::filesystem::path settings() const { return dir.path() / member::settingsFileName; }
};

} // namespace

class ReadErrorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::registerFontSubstitutions();
        QVERIFY2(qEnvironmentVariable("LD_PRELOAD").contains(u"read_error_shim"_s),
                 "run with the read-error shim (see tests/ui/CMakeLists.txt)");
    }

    void historyThatCannotBeReadLeavesTheWhimMethod()
    {
        Program program;
        app::AppState state;
        ui::MainWindow window(state, program.services);
        window.show();
        QTRY_COMPARE(program.messages.shown.size(), 1);
        QCOMPARE(program.messages.shown.first().text,
                 u"履歴ファイル OVL6DB.OVD を読み込めませんでした（読み取りエラー）。"_s);
        QVERIFY(!window.findChild<QRadioButton*>(u"Option6"_s)->isEnabled());
        QVERIFY(window.findChild<QRadioButton*>(u"Option4"_s)->isChecked());
        QCOMPARE(state.history.drawCount(), 0);
    }

    void settingsThatCannotBeReadAreEmptyAndNotOverwritten()
    {
        Program program;
        QCOMPARE(member::loadMemberCredentials(program.settings()), member::MemberCredentials{});

        ui::LoginWindow window(program.settings(), program.messages);
        window.show();
        QCOMPARE(window.Label2->text(), u"未登録です。下記の項目を入力して下さい。"
                                        u"この機能をご利用になられない場合は入力不要です。"_s);
        QTest::keyClicks(window.txtUserName, u"5678"_s);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        QCOMPARE(program.messages.shown.size(), 1);
        QCOMPARE(program.messages.shown.first().text,
                 u"設定を保存できませんでした。\n設定ファイル「"_s +
                     QString::fromStdString(program.settings().string()) +
                     u"」を読み込めませんでした（読み取りエラー）。ディスクを点検して下さい。"_s);
        QVERIFY(window.isVisible());

        // The download corner opens the plain page: no credentials could be read.
        QWidget owner;
        ui::HelpActions help(program.settings(), program.messages, program.browser, program.mail,
                             &owner);
        help.openDownloadCorner();
        QCOMPARE(program.browser.opened,
                 QStringList{u"http://www.orvanel.example/dlcn/orv-dlcn.shtml"_s});
        qunsetenv("BELMORA_READ_ERROR_FILES");
        QCOMPARE(test::readBytes(program.settings()), storedSettings);
    }
};

QTEST_MAIN(ReadErrorTest)
#include "ReadErrorTest.moc"
