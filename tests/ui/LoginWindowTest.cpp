/*
 * Tests the member login dialog: where its controls sit and what they say, how its status line
 * follows the stored member id, when OK is enabled, what OK saves, what Cancel, Esc and the close
 * box leave alone, and the warning it gives when a save fails. Each test builds a Program, a fresh
 * temporary folder plus a message service that records boxes instead of showing them, and opens
 * the window on that folder's settings path. The table-driven settings-file test first calls
 * arrange(), which shapes the settings path into one odd case and, when run as root, saves as an
 * ordinary user. Tests check results by reading the file back and by inspecting messages.shown.
 */
#include "ui/LoginWindow.h"
#include "app/FilePlaces.h"
#include "member/MemberCredentials.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include "RecordingMessageService.h"
#include "SystemFiles.h"
#include "TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;
using belmora::test::readBytes;
namespace fs = std::filesystem;

namespace {

// Expected Label2 text when no non-empty member id is stored; the layout table and the status
// tests share it.
const QString notRegistered = u"未登録です。下記の項目を入力して下さい。"
                              u"この機能をご利用になられない場合は入力不要です。"_s;
// Expected Label2 text once a non-empty IDNM is stored under [USER], as the status and reopen
// tests check.
const QString registered = u"登録済みです。修正する場合は再度入力して下さい。"_s;

// A program folder of its own for each test, with the message boxes recorded.
struct Program {
    // Its path is the default settings location, so tests never share a settings file.
    test::TempDir folder;
    // Records each message box in shown, so a test can count boxes and compare text, title and
    // icon without a dialog blocking.
    test::RecordingMessageService messages;
    // Empty unless the DiskFull case points it into the small disk.
    fs::path settingsFile; // when not the usual one

    // Uses the override when it is set, otherwise the usual file name inside the test's folder.
    fs::path settings() const
    {
        return settingsFile.empty() ? folder.path() / member::settingsFileName : settingsFile;
    }
    // The window is shown so isVisible() and simulated key and mouse input behave as they do for a
    // person; the unique_ptr destroys it when the caller's scope ends.
    std::unique_ptr<ui::LoginWindow> open()
    {
        auto window = std::make_unique<ui::LoginWindow>(settings(), messages);
        window->show();
        return window;
    }
};

// Each value is one shape of the settings path that arrange() builds; the data table stores it as
// an int and settingsFileCases casts it back.
enum class Setup {
    Open,
    ReadOnly,
    OtherUsers,
    Fifo,
    DevZero,
    Socket,
    Folder,
    Link,
    LeftoverFile,
    LeftoverFolder,
    DiskFull
};

// The settings file of one case, ready to be saved over.
struct Arranged {
    // For Link this is the target inside the "real" folder, so read-back and mode checks look past
    // the link.
    fs::path file;  // what holds the settings: the file, or the link's target
    // Stays the settings path itself for Link, because the expected message names the path the
    // window was given.
    fs::path named; // what a refusal names
    // Non-empty makes settingsFileCases skip the row with this text.
    QString skip;   // why the case cannot run here
    // Names of .tmp entries placed before the save; the final scan allows only these.
    std::set<std::string> leftovers;
    // By default the work runs as the current user; saveAsOrdinaryUser replaces it.
    std::function<void(const std::function<void()>&)> runAsUser = [](const auto& work) { work(); };
    // Shared so the small disk lives as long as the Arranged copy that the test holds.
    std::shared_ptr<test::SmallDisk> disk;
};

// The person saving is an ordinary user: root may write any file, so as root the case switches
// to one, and the folder is theirs.
void saveAsOrdinaryUser(Arranged& arranged, const fs::path& folder)
{
    // A non-root user is already bound by file modes, so nothing needs to change.
    if (!test::runningAsRoot())
        return;
    const auto user = test::ordinaryUser();
    // lchown changes the owner of each symbolic link itself rather than its target; the folder is
    // handed over last.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ::lchown(entry.path().c_str(), user.uid, user.gid);
    ::chown(folder.c_str(), user.uid, user.gid);
    // Only the work passed to runAsUser, the OK click in practice, runs as that user.
    arranged.runAsUser = [user](const std::function<void()>& work) { test::runAs(user, work); };
}

// Puts the before content, or a non-regular entry, at the settings path according to setup, and
// returns where to read the result back and what the refusal should name.
Arranged arrange(Setup setup, Program& program, const std::string& before)
{
    const fs::path settings = program.settings();
    const std::string name(member::settingsFileName);
    Arranged arranged;
    // Most cases hold and name the same path; Link and DiskFull change one or both.
    arranged.file = arranged.named = settings;
    // Writes through TempDir with a path relative to its folder, then chmods, e.g. 0444 for
    // ReadOnly.
    const auto writeWithMode = [&](const fs::path& file, unsigned mode) {
        program.folder.write(fs::relative(file, program.folder.path()).string(), before);
        ::chmod(file.c_str(), mode);
    };
    switch (setup) {
    // The test expects this 0644 file to become 0600 after a save.
    case Setup::Open: writeWithMode(settings, 0644); break;
    case Setup::ReadOnly:
        writeWithMode(settings, 0444);
        saveAsOrdinaryUser(arranged, program.folder.path());
        break;
    // A file owned by uid 0 can only be made by root, so the case is skipped otherwise.
    case Setup::OtherUsers:
        if (!test::runningAsRoot()) {
            arranged.skip = u"only root can make a file of another user"_s;
            break;
        }
        writeWithMode(settings, 0644); // root's, in a folder of the ordinary user
        saveAsOrdinaryUser(arranged, program.folder.path());
        ::chown(settings.c_str(), 0, 0);
        break;
    // Fifo, DevZero, Socket and Folder leave nothing regular at the path; all of them expect a
    // refusal.
    case Setup::Fifo: test::makeFifo(settings); break;
    case Setup::DevZero: fs::create_symlink("/dev/zero", settings); break;
    case Setup::Socket: test::makeSocket(settings); break;
    case Setup::Folder: fs::create_directory(settings); break;
    // The settings path becomes a symbolic link to real/<settings name>, so a save has to write
    // through the link and keep it.
    case Setup::Link:
        fs::create_directory(program.folder.path() / "real");
        arranged.file = program.folder.path() / "real" / name;
        writeWithMode(arranged.file, 0644);
        fs::create_symlink(arranged.file, settings);
        break;
    // A file or folder already sits at <name>.tmp; the save is still expected to succeed, and the
    // entry is listed as allowed to remain.
    case Setup::LeftoverFile:
    case Setup::LeftoverFolder:
        writeWithMode(settings, 0644);
        arranged.leftovers = {name + ".tmp"};
        if (setup == Setup::LeftoverFile)
            program.folder.write(name + ".tmp", "[USER]\r\nIDNM=junk\r\n");
        else
            fs::create_directory(program.folder.path() / (name + ".tmp"));
        break;
    // The settings path is moved onto a 64 KiB disk, written while there is room, and the disk is
    // then filled so that the new contents cannot fit.
    case Setup::DiskFull: {
        const fs::path diskFolder = program.folder.path() / "disk";
        arranged.disk = std::make_shared<test::SmallDisk>(diskFolder, 64 * 1024);
        // When the disk is not mounted, the case is skipped with the reason the disk gives.
        if (!arranged.disk->mounted()) {
            arranged.skip = QString::fromStdString(arranged.disk->why());
            break;
        }
        // Setting this before the test calls open() makes Program::settings() and the window use
        // the path on the small disk.
        program.settingsFile = diskFolder / name;
        arranged.file = arranged.named = program.settingsFile;
        writeWithMode(arranged.file, 0644);
        arranged.disk->fill("filler");
        break;
    }
    }
    return arranged;
}

} // namespace

class LoginWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so every window is built with the substitutions registered.
    void initTestCase() { ui::registerFontSubstitutions(); }

    // One row per control: object name, expected geometry given in twips through ui::twipsRect,
    // and expected text; e.g. Label1 spans twips 135,120 with size 3495×855.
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
        // The row name keeps the parenthesised array form, while the widget is looked up by its
        // object name with an underscore.
        QTest::addRow("lblLabels(0)")
            << u"lblLabels_0"_s << ui::twipsRect(135, 1695, 1080, 270) << u"ID番号"_s;
        QTest::addRow("lblLabels(1)")
            << u"lblLabels_1"_s << ui::twipsRect(120, 2085, 1080, 270) << u"ﾊﾟｽﾜｰﾄﾞ"_s;
        // Both text boxes are expected to start empty.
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
        // A null result fails with the missing name rather than crashing on the geometry check.
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, qPrintable(name));
        QCOMPARE(control->geometry(), place);
        // Text is read through each widget kind's own text(); a new kind of control in the table
        // needs its own branch here or it fails.
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            QCOMPARE(box->text(), text);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), text);
        else
            QFAIL("unexpected kind of control");
    }

    // Fixed size means the minimum equals the maximum; the flags allow a close box but no minimize
    // or maximize buttons.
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

        // Label2 is checked on its own: silver background, red text and a box frame.
        QCOMPARE(window->Label2->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(window->Label2->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(window->Label2->frameShape(), QFrame::Box);
        QVERIFY(window->cmdOK->isDefault());
    }

    // Runs both status texts, since Label2 shows a different message in each.
    void everyTextFitsItsLabel_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addRow("not registered") << false;
        QTest::addRow("registered") << true;
    }
    // A label passes when the height its text needs at its current width is no more than its
    // actual height, so wrapped text is not cut off.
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

    // keyClicks sends real key events; six typed characters must show as six stars while text()
    // keeps the plain value.
    void passwordShowsAStarPerCharacter()
    {
        Program program;
        const auto window = program.open();
        QTest::keyClicks(window->txtPassword, u"secret"_s);
        QCOMPARE(window->txtPassword->text(), u"secret"_s);
        QCOMPARE(window->txtPassword->echoMode(), QLineEdit::Password);
        QCOMPARE(window->txtPassword->displayText(), u"******"_s);
    }

    // Walks the circular focus chain from txtUserName back to itself, keeping only widgets that
    // accept Tab focus, so labels drop out.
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

    // "-" and "/" are markers, not file contents; only a non-empty IDNM under [USER] counts, so an
    // empty IDNM with a password, or an id under another section, still reads as not registered.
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
        // Whatever is stored, the boxes open empty, OK starts disabled, and no box appears even
        // when a folder blocks reading.
        const auto window = program.open();
        QCOMPARE(window->Label2->text(), status);
        QVERIFY(window->txtUserName->text().isEmpty());
        QVERIFY(window->txtPassword->text().isEmpty());
        QVERIFY(!window->cmdOK->isEnabled());
        QVERIFY(program.messages.shown.isEmpty());
    }

    // The password alone leaves OK disabled; a single space in the id box enables it, and a
    // programmatic clear() disables it again, so the state follows every change of text.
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

    // The inner scope destroys the first window before a second one opens on the same file.
    void okSavesClosesAndReopensEmpty()
    {
        Program program;
        {
            const auto window = program.open();
            QTest::keyClicks(window->txtUserName, u"1234"_s);
            // setText with half-width katakana and a space checks that the value is saved exactly
            // as given.
            window->txtPassword->setText(u"ﾊﾟｽ word"_s);
            QTest::mouseClick(window->cmdOK, Qt::LeftButton);
            QCOMPARE(window->result(), int(QDialog::Accepted));
            QVERIFY(!window->isVisible());
        }
        QCOMPARE(member::loadMemberCredentials(program.settings()),
                 (member::MemberCredentials{"1234", "ﾊﾟｽ word"}));
        // The reopened window reports registered but leaves both boxes empty, so stored values are
        // never shown back.
        const auto again = program.open();
        QCOMPARE(again->Label2->text(), registered);
        QVERIFY(again->txtUserName->text().isEmpty());
        QVERIFY(again->txtPassword->text().isEmpty());
        QVERIFY(program.messages.shown.isEmpty());
    }

    // Uses its own home folder, not Program, so the save has to create ~/.config and
    // ~/.config/belmora itself.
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
        // Modes are checked only under Freedesktop place rules: 0700 for each created folder and
        // 0600 for the file.
        if (app::nativePlaceRules == app::PlaceRules::Freedesktop) {
            auto mode = [](const fs::path& path) { return int(fs::status(path).permissions()); };
            QCOMPARE(mode(home.path() / ".config"), 0700);
            QCOMPARE(mode(folder), 0700);
            QCOMPARE(mode(settings), 0600);
        }
    }

    // The old password is replaced by an empty PSWD= line; the exact bytes, CRLF included, are
    // compared.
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

    // With the id box empty, Return neither closes the window nor creates a file; after typing
    // "7", Return reaches the default OK button and saves.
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

    // 0 clicks Cancel, 1 presses Esc, 2 closes the window.
    void cancelEscAndCloseBoxWriteNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::addRow("cancel button") << 0;
        QTest::addRow("Esc") << 1;
        QTest::addRow("close box") << 2;
    }
    // Both boxes are edited first, so an unchanged file proves that the discarded values were not
    // written.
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
        // A folder in the place of the lock file makes the save fail, whoever runs the test.
        const fs::path blocker = program.folder.path() / "orvroto6.ini.lock";
        fs::create_directory(blocker);
        const auto window = program.open();
        QTest::keyClicks(window->txtUserName, u"2"_s);
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);

        // Exactly one warning is expected; it names the blocking folder, uses the application
        // title, and leaves the window open with the file unchanged.
        QCOMPARE(program.messages.shown.size(), 1);
        const auto& shown = program.messages.shown.first();
        QCOMPARE(
            shown.text,
            u"設定を保存できませんでした。\n「"_s + QString::fromStdString(blocker.string()) +
                u"」はフォルダです。削除するか名前を変えてから、もう一度 OK を押して下さい。"_s);
        QCOMPARE(shown.title, ui::applicationTitle());
        QCOMPARE(shown.icon, ui::MessageIcon::Warning);
        QVERIFY(window->isVisible());
        QCOMPARE(readBytes(program.settings()), before);

        // The person can try again once the cause is gone.
        fs::remove(blocker);
        // The same still-open window accepts once the folder is gone, so a failure leaves the
        // dialog usable.
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(member::loadMemberCredentials(program.settings()).memberId, "2");
    }

    // mode -1 means the mode is not checked, as for entries that are not regular files.
    void settingsFileCases_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("mode"); // of the settings file (the link's target) afterwards
        // What the message says after its first line; %1 stands for the path it names.
        QTest::addColumn<QString>("reason");
        const QString special =
            u"「%1」は通常のファイルではありません（パイプ、ソケット、装置など）。"
            u"削除するか名前を変えてから、もう一度 OK を押して下さい。"_s;
        const QString readOnly =
            u"あなたには設定ファイル「%1」に書き込む権限がありません。"
            u"読み取り専用を解除するか、ファイルの持ち主に書き込みを許可してもらって下さい。"_s;
        // A 0644 file is expected to end as 0600 after a save.
        QTest::addRow("0644 file") << int(Setup::Open) << true << 0600 << QString();
        QTest::addRow("read-only file") << int(Setup::ReadOnly) << false << 0444 << readOnly;
        // Another user's file gets the same reason as a read-only one, and its mode stays 0644.
        QTest::addRow("another user's file") << int(Setup::OtherUsers) << false << 0644 << readOnly;
        QTest::addRow("fifo") << int(Setup::Fifo) << false << -1 << special;
        QTest::addRow("link to /dev/zero") << int(Setup::DevZero) << false << -1 << special;
        QTest::addRow("socket") << int(Setup::Socket) << false << -1 << special;
        QTest::addRow("folder")
            << int(Setup::Folder) << false << -1
            << u"「%1」はフォルダです。削除するか名前を変えてから、もう一度 OK を押して下さい。"_s;
        // A save through a link succeeds, and the link's target becomes 0600.
        QTest::addRow("symbolic link") << int(Setup::Link) << true << 0600 << QString();
        QTest::addRow("leftover temporary file")
            << int(Setup::LeftoverFile) << true << 0600 << QString();
        QTest::addRow("leftover temporary folder")
            << int(Setup::LeftoverFolder) << true << 0600 << QString();
        QTest::addRow("disk full")
            << int(Setup::DiskFull) << false << 0644
            << u"ディスクの空き容量が足りません。空きを作ってから、もう一度 OK を押して下さい。"_s;
    }
    // Arranges the case, types id "2" and password "new", presses OK, then checks either the saved
    // bytes or a single refusal, followed by the mode, the link and any leftover .tmp entries.
    void settingsFileCases()
    {
        QFETCH(int, setup);
        QFETCH(bool, saved);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        Program program;
        const std::string before = "[USER]\r\nIDNM=1\r\nPSWD=old\r\n";
        const std::string after = "[USER]\r\nIDNM=2\r\nPSWD=new\r\n";
        const Arranged arranged = arrange(static_cast<Setup>(setup), program, before);
        if (!arranged.skip.isEmpty())
            QSKIP(qPrintable(arranged.skip));

        const auto window = program.open();
        QTest::keyClicks(window->txtUserName, u"2"_s);
        window->txtPassword->setText(u"new"_s);
        // A save that waited on a pipe or read /dev/zero for ever would end at the test's timeout.
        arranged.runAsUser([&] { QTest::mouseClick(window->cmdOK, Qt::LeftButton); });

        // Read after the click; on failure only a regular file is read back and compared with
        // before.
        const bool regular = fs::is_regular_file(arranged.file);
        if (saved) {
            QVERIFY(program.messages.shown.isEmpty());
            QCOMPARE(window->result(), int(QDialog::Accepted));
            QCOMPARE(readBytes(arranged.file), after);
        } else {
            QCOMPARE(program.messages.shown.size(), 1);
            // Reasons containing %1 receive arranged.named; e.g. for Link this would be the link's
            // path, not its target.
            const QString expected =
                reason.contains(u"%1"_s)
                    ? reason.arg(QString::fromStdString(arranged.named.string()))
                    : reason;
            QCOMPARE(program.messages.shown.first().text,
                     u"設定を保存できませんでした。\n"_s + expected);
            QVERIFY(window->isVisible());
            if (regular)
                QCOMPARE(readBytes(arranged.file), before);
        }
        if (mode >= 0)
            QCOMPARE(int(test::modeOf(arranged.file)), mode);
        // The settings path must still be a symbolic link, not replaced by a regular file.
        if (static_cast<Setup>(setup) == Setup::Link)
            QVERIFY(fs::is_symlink(program.settings()));
        // Any .tmp entry in the folder holding the file that was not placed beforehand fails the
        // test with its name, e.g. every temporary file a save leaves behind.
        for (const auto& name : test::entriesOf(arranged.file.parent_path()))
            QVERIFY2(!name.ends_with(".tmp") || arranged.leftovers.contains(name), name.c_str());
    }

    // Each row holds text with a line break that, written as is, would add a line to the file,
    // e.g. "12\r\nPSWD=x" in the id.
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
    // Pasting bypasses typing, so the line break reaches the box; OK must refuse with one message,
    // keep the window open and create no file.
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
        // Confirms the line break survived the paste, so the refusal is really tested.
        QCOMPARE(window->txtUserName->text(), memberId);
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        QCOMPARE(program.messages.shown.size(), 1);
        QCOMPARE(program.messages.shown.first().text, message);
        QVERIFY(window->isVisible());
        QVERIFY(!fs::exists(program.settings()));
    }

    // Builds each ProfileError directly and checks only the text; code 0 stands for an empty
    // std::error_code.
    void failureReasonsSayWhatToDo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        using common::FileErrorKind;
        using member::ProfileErrorKind;
        // Every row uses the same path, shown between 「」 in the expected text.
        const QString file = u"「/p/orvroto6.ini」"_s;
        QTest::addRow("unreadable file")
            << int(ProfileErrorKind::CannotRead) << int(FileErrorKind::NoPermission) << 0
            << u"設定ファイル"_s + file +
                   u"を読む権限がありません。ファイルの持ち主に読み書きを許可してもらって下さい。"_s;
        QTest::addRow("too large")
            << int(ProfileErrorKind::CannotRead) << int(FileErrorKind::TooLarge) << 0
            << u"設定ファイル"_s + file +
                   u"が大きすぎます（1 MiB まで）。中身を確かめ、不要なら削除して下さい。"_s;
        QTest::addRow("read error")
            << int(ProfileErrorKind::CannotRead) << int(FileErrorKind::IoError)
            << int(std::errc::io_error)
            << u"設定ファイル"_s + file +
                   u"を読み込めませんでした（読み取りエラー）。ディスクを点検して下さい。"_s;
        QTest::addRow("folder not writable")
            << int(ProfileErrorKind::CannotWrite) << int(FileErrorKind::FolderNotWritable)
            << int(std::errc::permission_denied)
            << u"あなたにはフォルダ"_s + file +
                   u"にファイルを作る権限がありません。フォルダの持ち主に"
                   u"書き込みを許可してもらうか、プログラムを書き込めるフォルダに移して下さい。"_s;
        // A read-only disk shares the IoError fault with a write error and differs only in its
        // errc, and its message names no path.
        QTest::addRow("read-only disk")
            << int(ProfileErrorKind::CannotWrite) << int(FileErrorKind::IoError)
            << int(std::errc::read_only_file_system)
            << u"プログラムのフォルダが読み取り専用のディスクにあります。プログラムを書き込めるフォルダに移して下さい。"_s;
        QTest::addRow("another user's link")
            << int(ProfileErrorKind::CannotWrite) << int(FileErrorKind::LinkNotOwned) << 0
            << file + u"はほかのユーザーが作ったリンクなので、その先には保存しません。"
                      u"リンクを削除してから、もう一度 OK を押して下さい。"_s;
        QTest::addRow("busy")
            << int(ProfileErrorKind::CannotWrite) << int(FileErrorKind::Busy) << 0
            << u"ほかのベルモラが設定を保存しています。しばらくしてから、もう一度 OK を押して下さい。"_s;
        QTest::addRow("missing folder")
            << int(ProfileErrorKind::CannotWrite) << int(FileErrorKind::NotFound)
            << int(std::errc::no_such_file_or_directory)
            << u"フォルダ"_s + file + u"が見つかりません。"_s;
        QTest::addRow("write error")
            << int(ProfileErrorKind::CannotWrite) << int(FileErrorKind::IoError)
            << int(std::errc::io_error)
            << u"設定ファイル"_s + file +
                   u"に書き込めませんでした（書き込みエラー）。ディスクを点検して下さい。"_s;
    }
    void failureReasonsSayWhatToDo()
    {
        QFETCH(int, kind);
        QFETCH(int, fault);
        QFETCH(int, code);
        QFETCH(QString, reason);
        // The second member is left default-constructed; the third carries the fault, the fixed
        // path and the optional error code.
        const member::ProfileError error{
            static_cast<member::ProfileErrorKind>(kind),
            {},
            {static_cast<common::FileErrorKind>(fault), fs::path("/p/orvroto6.ini"),
             code == 0 ? std::error_code() : std::make_error_code(static_cast<std::errc>(code))}};
        // Each message starts with the same first line followed by a newline.
        QCOMPARE(ui::saveFailureText(error), u"設定を保存できませんでした。\n"_s + reason);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and clipboard need; the .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(LoginWindowTest)
#include "LoginWindowTest.moc"
