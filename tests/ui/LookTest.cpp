/*
 * Checks the look helpers: converting twips to pixels, the application icon and its drawn image,
 * the Japanese interface font, the colours of a bordered label, the shrinking of wrapped text to
 * fit its box, and line-end conversion of core text. Each data slot feeds rows to the slot of the
 * same name without the suffix. lineTexts lays out a label's text as the label wraps it, so the
 * fitted-text test can check where the lines break.
 */
#include "ui/Look.h"
#include "ui/Twips.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

using namespace Qt::Literals::StringLiterals;
using namespace belmora::ui;

namespace {

// The lines a word-wrapped label shows, laid out as the label lays them out.
QStringList lineTexts(const QLabel* label)
{
    // Lays out the label's text in its font with word wrap and cuts it into lines as wide as the
    // label's contents rectangle, so the result matches the label only for its current text, font
    // and size; each line's text is taken from the label's text by start and length.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // createLine returns an invalid line once all the text is placed, which ends the loop; each
    // line must get its width before the next one is made.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << label->text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is a length in twips and the pixels it should become; the rows fit fifteen twips to
    // a pixel, e.g. 5505 / 15 = 367, and 22 / 15 ≈ 1.47 comes out as 1.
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
        // Each part is converted on its own at fifteen twips a pixel: 120→8, 2595→173, 5175→345,
        // 615→41.
        QCOMPARE(twipsRect(120, 2595, 5175, 615), QRect(8, 173, 345, 41));
    }

    void iconHasItsImages()
    {
        const QIcon icon = applicationIcon();
        QVERIFY(!icon.isNull());
        // The icon must hold three sizes; comparing the cache keys of two calls shows both return
        // the same icon data.
        QCOMPARE(icon.availableSizes().size(), 3);
        QCOMPARE(applicationIcon().cacheKey(), icon.cacheKey()); // decoded once, then shared
    }

    void drawnIconImageFillsItsBoxAtItsPixelRatio()
    {
        // A 105×111 box at pixel ratio 2 gives a 210×222 pixmap; the pixel reads below are in
        // those device pixels, so (105, 131) lies on the vertical centre line, 20 device pixels
        // below the middle.
        const QPixmap image = drawIconImage(QSize(105, 111), 2.0);
        QCOMPARE(image.size(), QSize(210, 222));
        QCOMPARE(image.devicePixelRatio(), 2.0);
        const QImage pixels = image.toImage();
        QCOMPARE(pixels.pixelColor(105, 111 + 20), QColor(Qt::white)); // the disc below the 6
        QCOMPARE(pixels.pixelColor(0, 0).alpha(), 0);                  // outside the rounded plate
        int red = 0; // the digit, drawn from its outline without any font
        // Counts pixels of exactly pure red over the whole image; the count is printed if the
        // check fails.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                red += pixels.pixelColor(x, y) == QColor(0xFF, 0x00, 0x00) ? 1 : 0;
        QVERIFY2(red > 2000, qPrintable(QString::number(red)));
        QCOMPARE(pixels.pixelColor(20, 111), windowGreen());           // the plate
    }

    void japaneseFaceResolvesToAnInstalledJapaneseFont()
    {
        // The substitutions are registered first so that the requested face resolves to an
        // installed family; any family whose name holds one of the three markers is accepted.
        registerFontSubstitutions();
        const QFontInfo info(uiFont(9.75, true));
        QVERIFY2(info.family().contains(u"IPA"_s) || info.family().contains(u"Gothic"_s) ||
                     info.family().contains(u"ゴシック"_s),
                 qPrintable(info.family()));
        QVERIFY(info.bold());
    }

    // A bordered label's frame keeps the desktop's frame colour whatever colour its text has.
    void singleBorderKeepsTheDesktopFrameColour_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addRow("red status text") << QColor(0xFF, 0x00, 0x00);
        QTest::addRow("blue bonus number") << QColor(0x00, 0x00, 0xFF);
    }
    void singleBorderKeepsTheDesktopFrameColour()
    {
        QFETCH(QColor, text);
        QLabel label(u"88"_s);
        label.setFont(uiFont(14.25, true));
        // The label is sized once before the border is set and again after, so the frame checked
        // on screen must follow the later 60×36 size.
        label.resize(40, 30);
        label.setAlignment(Qt::AlignCenter);
        setBackground(&label, Qt::white);
        setForeground(&label, text);
        setSingleBorder(&label);
        label.resize(60, 36); // the border follows the label's size
        const QImage shown = label.grab().toImage();
        const QColor frame = desktopFrameColour();
        QVERIFY(frame != text);
        // The four corners and the four edge midpoints of the 60×36 grab must all be the frame
        // colour; the check before makes sure the text colour cannot match it by chance.
        for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 35), QPoint(59, 35),
                                    QPoint(30, 0), QPoint(0, 18), QPoint(59, 18), QPoint(30, 35)})
            QCOMPARE(shown.pixelColor(corner), frame);
        // Just inside the frame the white background shows, so the border is one pixel wide.
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::white));
        bool textSeen = false;
        // Scans the inside, two pixels in from every edge, for at least one pixel of the exact
        // text colour.
        for (int y = 2; y < 34; ++y)
            for (int x = 2; x < 58; ++x)
                textSeen |= shown.pixelColor(x, y) == text;
        QVERIFY(textSeen);
    }

    void fittedTextStepsDownOnlyWhenItDoesNotFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shrinks");
        // The long row joins three sentences with runs of ideographic spaces (U+3000), eight and
        // then ten of them, which push each sentence onto a line of its own.
        QTest::addRow("three long lines in a two-line box")
            << u"◆チェックしてある数字が選択の対象となります。"_s + QString(8, QChar(0x3000)) +
                   u"選択したくない場合はチェックを外して下さい！"_s + QString(10, QChar(0x3000)) +
                   u"（選択可能数43～27個まで）"_s
            << true;
        QTest::addRow("a short line") << u"選択の対象"_s << false;
    }
    void fittedTextStepsDownOnlyWhenItDoesNotFit()
    {
        QFETCH(QString, text);
        QFETCH(bool, shrinks);
        QWidget window;
        window.setFont(uiFont(9.75));
        auto* label = new QLabel(text, &window);
        // twipsRect gives 8, 173, 345, 41 in pixels, the box the text must fit into.
        label->setGeometry(twipsRect(120, 2595, 5175, 615));
        label->setWordWrap(true);
        setSingleBorder(label);
        fitTextTopAligned(label);
        QVERIFY(textFitsLabel(label));
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // A shrink shows as the point size falling below the window's 9.75; the short row must
        // keep that size.
        QCOMPARE(label->font().pointSizeF() < 9.75, shrinks);
        QCOMPARE(label->geometry(), twipsRect(120, 2595, 5175, 615)); // its place is kept
        if (shrinks) {
            // The spacing still puts each part on a line of its own, as at the given size.
            QCOMPARE(lineTexts(label).size(), 3);
            QVERIFY(lineTexts(label)[1].startsWith(u"選択したくない"_s));
            QVERIFY(lineTexts(label)[2].startsWith(u"（選択可能数"_s));
            // The largest such size: a quarter point more no longer fits.
            QFont larger = label->font();
            larger.setPointSizeF(label->font().pointSizeF() + 0.25);
            label->setFont(larger);
            QVERIFY(!textFitsLabel(label));
        }
    }

    void coreTextLineEndsBecomeQtLineEnds()
    {
        // The core text is a narrow string with CR LF pairs; each pair must become a single line
        // feed.
        QCOMPARE(fromCore("気まぐれな大予想結果です。\r\nあくまで気まぐれです！"),
                 u"気まぐれな大予想結果です。\nあくまで気まぐれです！"_s);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
