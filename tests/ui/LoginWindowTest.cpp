#include "ui/LoginWindow.h"
#include "app/FilePlaces.h"
#include "common/AtomicFile.h"
#include "member/MemberCredentials.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include "RecordingMessageService.h"
#include "TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;
using belmora::test::readBytes;
namespace fs = std::filesystem;

namespace {

const QString notRegistered = u"未登録です。下記の項目を入力して下さい。"
                              u"この機能をご利用になられない場合は入力不要です。"_s;
const QString registered = u"登録済みです。修正する場合は再度入力して下さい。"_s;

// A program folder of its own for each test, with the message boxes recorded.
struct Program {
    test::TempDir folder;
    test::RecordingMessageService messages;

    fs::path settings() const { return folder.path() / member::settingsFileName; }
    std::unique_ptr<ui::LoginWindow> open()
    {
        auto window = std::make_unique<ui::LoginWindow>(settings(), messages);
        window->show();
        return window;
    }
};

} // namespace

class LoginWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::registerFontSubstitutions(); }

    void controlsStandInTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addRow("Label1")
            << u"Label1"_s << ui::twipsRect(135, 120, 3495, 855)
            << u"既に当サイトにて会員登録手続き済みの方は送信されたメールに記載されている"
               u"[ID番号」及び「パスワード」を入力いただくと手間が省けて便利です。"
               u"ぜひ御利用下さい！"_s;
        QTest::addRow("Label2") << u"Label2"_s << ui::twipsRect(135, 960, 3495, 615)
                                << notRegistered;
        QTest::addRow("lblLabels(0)")
            << u"lblLabels_0"_s << ui::twipsRect(135, 1695, 1080, 270) << u"ID番号"_s;
        QTest::addRow("lblLabels(1)")
            << u"lblLabels_1"_s << ui::twipsRect(120, 2085, 1080, 270) << u"ﾊﾟｽﾜｰﾄﾞ"_s;
        QTest::addRow("txtUserName")
            << u"txtUserName"_s << ui::twipsRect(1305, 1680, 2325, 345) << QString();
        QTest::addRow("txtPassword")
            << u"txtPassword"_s << ui::twipsRect(1305, 2070, 2325, 345) << QString();
        QTest::addRow("cmdOK") << u"cmdOK"_s << ui::twipsRect(510, 2565, 1140, 390) << u"OK"_s;
        QTest::addRow("cmdCancel")
            << u"cmdCancel"_s << ui::twipsRect(2115, 2565, 1140, 390) << u"ｷｬﾝｾﾙ"_s;
    }
    void controlsStandInTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        Program program;
        const auto window = program.open();
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QCOMPARE(control->geometry(), place);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            QCOMPARE(box->text(), text);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), text);
        else
            QFAIL("unexpected kind of control");
    }

    void windowIsAFixedGreenDialog()
    {
        Program program;
        const auto window = program.open();
        QCOMPARE(window->objectName(), u"frmLogin"_s);
        QCOMPARE(window->windowTitle(), u"ダウンロードコーナー用ログオン"_s);
        QCOMPARE(window->size(), ui::twipsSize(3765, 3090));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(window->palette().color(QPalette::Window), ui::windowGreen());

        QCOMPARE(window->Label2->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(window->Label2->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(window->Label2->frameShape(), QFrame::Box);
        QVERIFY(window->cmdOK->isDefault());
    }

    void everyTextFitsItsLabel_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addRow("not registered") << false;
        QTest::addRow("registered") << true;
    }
    void everyTextFitsItsLabel()
    {
        QFETCH(bool, registered);
        Program program;
        if (registered)
            program.folder.write(std::string(member::settingsFileName), "[USER]\r\nIDNM=1\r\n");
        const auto window = program.open();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->objectName()));
        }
    }

    void passwordShowsAStarPerCharacter()
    {
        Program program;
        const auto window = program.open();
        QTest::keyClicks(window->txtPassword, u"secret"_s);
        QCOMPARE(window->txtPassword->text(), u"secret"_s);
        QCOMPARE(window->txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(window->txtPassword->displayText(), u"******"_s);
    }

    void tabOrderRunsFromIdToCancel()
    {
        Program program;
        const auto window = program.open();
        QList<QWidget*> order;
        QWidget* widget = window->txtUserName;
        do {
            if (widget->focusPolicy() & Qt::TabFocus)
                order.append(widget);
            widget = widget->nextInFocusChain();
        } while (widget != window->txtUserName);
        const QList<QWidget*> expected{window->txtUserName, window->txtPassword, window->cmdOK,
                                       window->cmdCancel};
        QCOMPARE(order, expected);
    }

    void statusFollowsTheStoredMemberIdOnly_data()
    {
        QTest::addColumn<QByteArray>("stored"); // "-" for no file, "/" for a folder in its place
        QTest::addColumn<QString>("status");
        QTest::addRow("no settings file") << QByteArray("-") << notRegistered;
        QTest::addRow("folder in place of the file") << QByteArray("/") << notRegistered;
        QTest::addRow("no section") << QByteArray("[OTHER]\r\nIDNM=1\r\n") << notRegistered;
        QTest::addRow("password only")
            << QByteArray("[USER]\r\nIDNM=\r\nPSWD=pw\r\n") << notRegistered;
        QTest::addRow("member id only") << QByteArray("[USER]\r\nIDNM=1234\r\n") << registered;
        QTest::addRow("both") << QByteArray("[USER]\r\nIDNM=1234\r\nPSWD=pw\r\n") << registered;
    }
    void statusFollowsTheStoredMemberIdOnly()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, status);
        Program program;
        if (stored == "/")
            fs::create_directory(program.settings());
        else if (stored != "-")
            program.folder.write(std::string(member::settingsFileName), stored.toStdString());
        const auto window = program.open();
        QCOMPARE(window->Label2->text(), status);
        QVERIFY(window->txtUserName->text().isEmpty());
        QVERIFY(window->txtPassword->text().isEmpty());
        QVERIFY(!window->cmdOK->isEnabled());
        QVERIFY(program.messages.shown.isEmpty());
    }

    void okIsEnabledWhileTheIdBoxHoldsACharacter()
    {
        Program program;
        const auto window = program.open();
        QTest::keyClicks(window->txtPassword, u"pw"_s);
        QVERIFY(!window->cmdOK->isEnabled());
        QTest::keyClick(window->txtUserName, Qt::Key_Space);
        QVERIFY(window->cmdOK->isEnabled());
        QTest::keyClick(window->txtUserName, Qt::Key_Backspace);
        QVERIFY(!window->cmdOK->isEnabled());
        QTest::keyClicks(window->txtUserName, u"12"_s);
        QVERIFY(window->cmdOK->isEnabled());
        window->txtUserName->clear();
        QVERIFY(!window->cmdOK->isEnabled());
    }

    void okSavesClosesAndReopensEmpty()
    {
        Program program;
        {
            const auto window = program.open();
            QTest::keyClicks(window->txtUserName, u"1234"_s);
            window->txtPassword->setText(u"ﾊﾟｽ word"_s);
            QTest::mouseClick(window->cmdOK, Qt::LeftButton);
            QCOMPARE(window->result(), int(QDialog::Accepted));
            QVERIFY(!window->isVisible());
        }
        QCOMPARE(member::loadMemberCredentials(program.settings()),
                 (member::MemberCredentials{"1234", "ﾊﾟｽ word"}));
        const auto again = program.open();
        QCOMPARE(again->Label2->text(), registered);
        QVERIFY(again->txtUserName->text().isEmpty());
        QVERIFY(again->txtPassword->text().isEmpty());
        QVERIFY(program.messages.shown.isEmpty());
    }

    void firstSaveMakesTheUsersConfigFolderOwnerOnly()
    {
        // An installed program keeps its settings in ~/.config/belmora, missing until now.
        test::TempDir home;
        test::RecordingMessageService messages;
        const fs::path folder = home.path() / ".config" / "belmora";
        const fs::path settings = folder / member::settingsFileName;
        ui::LoginWindow window(settings, messages);
        window.show();
        QTest::keyClicks(window.txtUserName, u"1234"_s);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);

        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(member::loadMemberCredentials(settings).memberId, "1234");
        if (app::nativePlaceRules == app::PlaceRules::Freedesktop) {
            auto mode = [](const fs::path& path) { return int(fs::status(path).permissions()); };
            QCOMPARE(mode(home.path() / ".config"), 0700);
            QCOMPARE(mode(folder), 0700);
            QCOMPARE(mode(settings), 0600);
        }
    }

    void emptyPasswordIsSavedAsAnEmptyValue()
    {
        Program program;
        program.folder.write(std::string(member::settingsFileName),
                             "[USER]\r\nIDNM=old\r\nPSWD=old\r\n");
        const auto window = program.open();
        QTest::keyClicks(window->txtUserName, u"99"_s);
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        QCOMPARE(readBytes(program.settings()), "[USER]\r\nIDNM=99\r\nPSWD=\r\n");
    }

    void enterPressesOkOnlyWhileItIsEnabled()
    {
        Program program;
        const auto window = program.open();
        QTest::keyClick(window->txtUserName, Qt::Key_Return);
        QVERIFY(window->isVisible());
        QVERIFY(!fs::exists(program.settings()));
        QTest::keyClicks(window->txtUserName, u"7"_s);
        QTest::keyClick(window->txtUserName, Qt::Key_Return);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(member::loadMemberCredentials(program.settings()).memberId, "7");
    }

    void cancelEscAndCloseBoxWriteNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::addRow("cancel button") << 0;
        QTest::addRow("Esc") << 1;
        QTest::addRow("close box") << 2;
    }
    void cancelEscAndCloseBoxWriteNothing()
    {
        QFETCH(int, how);
        Program program;
        const std::string before = "[USER]\r\nIDNM=1\r\nPSWD=a\r\n";
        program.folder.write(std::string(member::settingsFileName), before);
        const auto window = program.open();
        QTest::keyClicks(window->txtUserName, u"2"_s);
        QTest::keyClicks(window->txtPassword, u"b"_s);
        if (how == 0)
            QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QCOMPARE(readBytes(program.settings()), before);
    }

    void failedSaveSaysWhyAndKeepsTheWindowOpen()
    {
        Program program;
        const std::string before = "[USER]\r\nIDNM=1\r\nPSWD=a\r\n";
        program.folder.write(std::string(member::settingsFileName), before);
        // A folder where the temporary file goes makes the save fail, whoever runs the test.
        const fs::path blocker = common::temporaryPathFor(program.settings());
        fs::create_directory(blocker);
        const auto window = program.open();
        QTest::keyClicks(window->txtUserName, u"2"_s);
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);

        QCOMPARE(program.messages.shown.size(), 1);
        const auto& shown = program.messages.shown.first();
        QCOMPARE(shown.text,
                 u"設定を保存できませんでした。\n設定ファイルに書き込めませんでした。"_s);
        QCOMPARE(shown.title, ui::applicationTitle());
        QCOMPARE(shown.icon, ui::MessageIcon::Warning);
        QVERIFY(window->isVisible());
        QCOMPARE(readBytes(program.settings()), before);

        // The person can try again once the cause is gone.
        fs::remove(blocker);
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(member::loadMemberCredentials(program.settings()).memberId, "2");
    }

    void pastedLineBreakIsRefused_data()
    {
        QTest::addColumn<QString>("memberId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addRow("in the member id")
            << u"12\r\nPSWD=x"_s << u"pw"_s
            << u"設定を保存できませんでした。\nID番号に改行など保存できない文字が含まれています。"_s;
        QTest::addRow("in the password")
            << u"12"_s << u"pw\n[USER]"_s
            << u"設定を保存できませんでした。\nパスワードに改行など保存できない文字が含まれています。"_s;
    }
    void pastedLineBreakIsRefused()
    {
        QFETCH(QString, memberId);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Program program;
        const auto window = program.open();
        QApplication::clipboard()->setText(memberId);
        window->txtUserName->paste();
        QApplication::clipboard()->setText(password);
        window->txtPassword->paste();
        QCOMPARE(window->txtUserName->text(), memberId);
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        QCOMPARE(program.messages.shown.size(), 1);
        QCOMPARE(program.messages.shown.first().text, message);
        QVERIFY(window->isVisible());
        QVERIFY(!fs::exists(program.settings()));
    }

    void failureReasonsInAFewWords_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        using member::ProfileErrorKind;
        QTest::addRow("disk full")
            << int(ProfileErrorKind::CannotWrite) << int(std::errc::no_space_on_device)
            << u"ディスクの空き容量が足りません。"_s;
        QTest::addRow("no permission")
            << int(ProfileErrorKind::CannotReplace) << int(std::errc::permission_denied)
            << u"プログラムのフォルダに書き込む権限がありません。"_s;
        QTest::addRow("read-only")
            << int(ProfileErrorKind::CannotWrite) << int(std::errc::read_only_file_system)
            << u"プログラムのフォルダが読み取り専用です。"_s;
        QTest::addRow("unreadable file")
            << int(ProfileErrorKind::CannotRead) << int(std::errc::is_a_directory)
            << u"設定ファイルを読み込めませんでした。"_s;
        QTest::addRow("other") << int(ProfileErrorKind::CannotReplace) << int(std::errc::io_error)
                               << u"設定ファイルに書き込めませんでした。"_s;
    }
    void failureReasonsInAFewWords()
    {
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, reason);
        const member::ProfileError error{static_cast<member::ProfileErrorKind>(kind),
                                         {},
                                         std::make_error_code(static_cast<std::errc>(code))};
        QCOMPARE(ui::saveFailureText(error), u"設定を保存できませんでした。\n"_s + reason);
    }
};

QTEST_MAIN(LoginWindowTest)
#include "LoginWindowTest.moc"
