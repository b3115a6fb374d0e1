#include "ui/MessageMasking.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;

class MessageMaskingTest : public QObject {
    Q_OBJECT

private slots:
    void userInformationIsMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::addRow("Qt's warning of no browser")
            << u"Unable to detect a web browser to launch 'http://1234:pass@www.orvanel.example/dlcn/orv-dlcn.shtml'"_s
            << u"Unable to detect a web browser to launch 'http://***@www.orvanel.example/dlcn/orv-dlcn.shtml'"_s;
        QTest::addRow("encoded signs") << u"http://id%3A1:p%40ss%2F@www.orvanel.example/"_s
                                       << u"http://***@www.orvanel.example/"_s;
        QTest::addRow("raw at signs up to the last one")
            << u"http://a@b:c@d@www.orvanel.example/x"_s << u"http://***@www.orvanel.example/x"_s;
        QTest::addRow("spaces and quotes in the password")
            << u"open 'https://id:pa ss'w@host' failed"_s << u"open 'https://***@host' failed"_s;
        QTest::addRow("without a path") << u"http://id:pw@host"_s << u"http://***@host"_s;
        QTest::addRow("two addresses")
            << u"http://a:1@h/ and ftp://b:2@g/"_s << u"http://***@h/ and ftp://***@g/"_s;
        QTest::addRow("each line on its own")
            << u"http://h\nmail to x@y"_s << u"http://h\nmail to x@y"_s;
        QTest::addRow("no user information") << u"http://www.orvanel.example/index.htm"_s
                                             << u"http://www.orvanel.example/index.htm"_s;
        QTest::addRow("an at sign after the path")
            << u"http://host/page?to=a@b"_s << u"http://host/page?to=a@b"_s;
        QTest::addRow("mailto has none") << u"mailto:support@orvanel.example?subject=x"_s
                                         << u"mailto:support@orvanel.example?subject=x"_s;
        QTest::addRow("Japanese password")
            << u"http://山田:ﾊﾟｽﾜｰﾄﾞ@host/"_s << u"http://***@host/"_s;
    }
    void userInformationIsMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(ui::withoutUserInformation(text), masked);
    }

    void everyMessageIsMaskedBeforeItIsPrinted()
    {
        ui::installMessageMasking();
        ui::installMessageMasking(); // a second time changes nothing
        // Qt Test's own handler stands behind ours: it must receive the masked text only.
        QTest::ignoreMessage(QtWarningMsg, "Unable to detect a web browser to launch "
                                           "'http://***@www.orvanel.example/dlcn/orv-dlcn.shtml'");
        qWarning("Unable to detect a web browser to launch '%s'",
                 "http://1234:secret@www.orvanel.example/dlcn/orv-dlcn.shtml");
        QTest::ignoreMessage(QtDebugMsg, "plain text stays");
        qDebug("plain text stays");
    }
};

QTEST_MAIN(MessageMaskingTest)
#include "MessageMaskingTest.moc"
