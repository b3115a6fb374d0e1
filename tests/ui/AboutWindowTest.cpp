#include "ui/AboutWindow.h"
#include "app/Version.h"
#include "member/MakerContact.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using belmora::ui::AboutWindow;
using Answer = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(Answer)

namespace {

QString supportAddress()
{
    const std::string_view address = belmora::member::supportAddress;
    return QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()));
}

// Runs the window with exec(), as the main window does, and answers it once it is up.
int execAndAnswer(AboutWindow& window, const Answer& answer)
{
    QTimer::singleShot(0, &window, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        answer(modal);
    });
    // Whatever happens above, the test must not hang on an open window.
    QTimer::singleShot(5000, &window, [&window] { window.done(-1); });
    return window.exec();
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { belmora::ui::registerFontSubstitutions(); }

    void captionIsTheTitleFollowedByVersionInformation()
    {
        AboutWindow about;
        QCOMPARE(about.objectName(), u"frmAbout"_s);
        QCOMPARE(about.windowTitle(), u"ベルモラのﾊﾞｰｼﾞｮﾝ情報"_s);
        QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(about.size(), belmora::ui::twipsSize(5730, 4635));
        QCOMPARE(about.minimumSize(), about.maximumSize());
    }

    void labelsShowTheirTexts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addRow("title") << u"lblTitle"_s << u"ベルモラ"_s;
        QTest::addRow("version") << u"lblVersion"_s
                                 << u"ﾊﾞｰｼﾞｮﾝ %1.%2.%3"_s.arg(belmora::app::versionMajor)
                                        .arg(belmora::app::versionMinor)
                                        .arg(belmora::app::versionRevision);
        QTest::addRow("description")
            << u"lblDescription"_s << u"ロト６　出目分析系大予想ソフトです。"_s;
        QTest::addRow("maker") << u"Label1"_s << u"Produced by Orvanel"_s;
    }
    void labelsShowTheirTexts()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        AboutWindow about;
        const auto* shown = about.findChild<QLabel*>(label);
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);
    }

    void noticeHasThreeLinesInOrderWithTheAddressAfterAnIdeographicSpace()
    {
        AboutWindow about;
        const QStringList lines = about.lblDisclaimer->text().split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], u"予想結果につきまして当方は一切責任を負いかねますので御了承下さい。"_s);
        QCOMPARE(lines[1], u"ご不明な点等がありましたら下記のアドレスまでご連絡下さい。\u3000"_s +
                               supportAddress());
        QCOMPARE(lines[2], u"当ソフトアップデート及び過去分析データの最新版につきましては"
                           u"ヘルプメニュー内のダウンロードを御利用下さい。"_s);
        QCOMPARE(supportAddress(), u"support@orvanel.example"_s);
    }

    void separatorIsAGreyLineOverAWhiteOne()
    {
        AboutWindow about;
        const auto* grey = about.findChild<QFrame*>(u"Line1_1"_s);
        const auto* white = about.findChild<QFrame*>(u"Line1_0"_s);
        QVERIFY(grey && white);
        QCOMPARE(grey->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        QCOMPARE(white->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(grey->height(), 1);
        QCOMPARE(white->height(), 2);
        QCOMPARE(white->y() - grey->y(), belmora::ui::px(15));
        QVERIFY(grey->y() > about.Label1->geometry().bottom());
        QVERIFY(white->geometry().bottom() < about.lblDisclaimer->y());
    }

    void okIsTheDefaultButton()
    {
        AboutWindow about;
        QVERIFY(about.cmdOK->isDefault());
        QCOMPARE(about.cmdOK->text(), u"OK"_s);
    }

    void okEnterEscAndTheCloseBoxCloseIt_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("result");
        QTest::addRow("OK clicked") << Answer([](QWidget* window) {
            QTest::mouseClick(window->findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
        }) << int(QDialog::Accepted);
        QTest::addRow("Enter presses OK")
            << Answer([](QWidget* window) { QTest::keyClick(window, Qt::Key_Return); })
            << int(QDialog::Accepted);
        QTest::addRow("Esc") << Answer([](QWidget* window) {
            QTest::keyClick(window, Qt::Key_Escape);
        }) << int(QDialog::Rejected);
        QTest::addRow("close box")
            << Answer([](QWidget* window) { window->close(); }) << int(QDialog::Rejected);
    }
    void okEnterEscAndTheCloseBoxCloseIt()
    {
        QFETCH(Answer, answer);
        QFETCH(int, result);
        AboutWindow about;
        QCOMPARE(execAndAnswer(about, answer), result);
        QVERIFY(!about.isVisible());
    }
};

QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
