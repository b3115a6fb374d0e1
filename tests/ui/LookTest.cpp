#include "ui/Look.h"
#include "ui/Twips.h"

#include <QFontInfo>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace belmora::ui;

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void twipsBecomePixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::addRow("zero") << 0 << 0;
        QTest::addRow("one pixel") << 15 << 1;
        QTest::addRow("client width") << 5505 << 367;
        QTest::addRow("rounds half up") << 120 << 8;
        QTest::addRow("rounds down below half") << 22 << 1;
    }
    void twipsBecomePixels()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(px(twips), pixels);
    }

    void twipsRectKeepsItsParts()
    {
        QCOMPARE(twipsRect(120, 2595, 5175, 615), QRect(8, 173, 345, 41));
    }

    void iconHasItsImages()
    {
        const QIcon icon = applicationIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().size(), 3);
    }

    void japaneseFaceResolvesToAnInstalledJapaneseFont()
    {
        registerFontSubstitutions();
        const QFontInfo info(uiFont(9.75, true));
        QVERIFY2(info.family().contains(u"IPA"_s) || info.family().contains(u"Gothic"_s) ||
                     info.family().contains(u"ゴシック"_s),
                 qPrintable(info.family()));
        QVERIFY(info.bold());
    }

    void coreTextLineEndsBecomeQtLineEnds()
    {
        QCOMPARE(fromCore("気まぐれな大予想結果です。\r\nあくまで気まぐれです！"),
                 u"気まぐれな大予想結果です。\nあくまで気まぐれです！"_s);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
