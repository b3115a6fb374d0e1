#include "ui/DrawCheckerWindow.h"
#include "history/DrawHistory.h"
#include "history/HistoryReader.h"
#include "ui/Look.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using belmora::history::DrawHistory;
using belmora::history::DrawRecord;
using belmora::ui::DrawCheckerWindow;

namespace {

const QStringList cellNames{u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Label4"_s,
                            u"Label5"_s, u"Label6"_s, u"Label7"_s};

DrawRecord draw(const std::string& date, std::array<std::int16_t, 6> main, std::int16_t bonus)
{
    DrawRecord record;
    record.dateCode = date;
    record.main = main;
    record.bonus = bonus;
    return record;
}

// Three draws whose main numbers are not in ascending order, as a file may give them.
DrawHistory threeDraws()
{
    DrawHistory history;
    history.append(draw("150109", {30, 2, 17, 8, 43, 1}, -9));
    history.append(draw("150116", {5, 6, 7, 8, 9, 10}, -43));
    history.append(draw("150123", {41, 33, 22, 11, 3, 4}, -1));
    return history;
}

QStringList cellTexts(const DrawCheckerWindow& window)
{
    QStringList texts;
    for (const QString& name : cellNames)
        texts << window.findChild<QLabel*>(name)->text();
    return texts;
}

QStringList entries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

} // namespace

class DrawCheckerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { belmora::ui::registerFontSubstitutions(); }

    void listsHoldEveryDrawByNumberAndByDate()
    {
        const DrawHistory history = threeDraws();
        DrawCheckerWindow checker(history);
        QCOMPARE(checker.objectName(), u"Form4"_s);
        QCOMPARE(checker.windowTitle(), u"抽選番号チェッカー"_s);
        QCOMPARE(entries(checker.Combo1), (QStringList{u"第1回"_s, u"第2回"_s, u"第3回"_s}));
        QCOMPARE(entries(checker.Combo2),
                 (QStringList{u"平成15年1月9日"_s, u"平成15年1月16日"_s, u"平成15年1月23日"_s}));
        QVERIFY(!checker.Combo1->isEditable());
        QVERIFY(!checker.Combo2->isEditable());
    }

    void openingSelectsTheLatestDrawAndLeavesTheCellsEmpty()
    {
        const auto loaded = belmora::history::loadHistory(BELMORA_SAMPLE_HISTORY);
        QVERIFY(loaded.hasValue());
        DrawCheckerWindow checker(loaded.value());
        QCOMPARE(checker.Combo1->count(), 300);
        QCOMPARE(checker.Combo2->count(), 300);
        QCOMPARE(checker.Combo1->currentText(), u"第300回"_s);
        QCOMPARE(checker.Combo2->currentText(), u"平成18年7月20日"_s);
        QCOMPARE(cellTexts(checker), QStringList(7, QString()));
    }

    void shippedHistoryListsEveryDrawWithTheDateInItsEra()
    {
        const auto loaded = belmora::history::loadHistory(BELMORA_SHIPPED_HISTORY);
        QVERIFY(loaded.hasValue());
        DrawCheckerWindow checker(loaded.value());
        QCOMPARE(checker.Combo1->count(), 2137);
        QCOMPARE(checker.Combo2->count(), 2137);
        QCOMPARE(checker.Combo1->itemText(0), u"第1回"_s);
        QCOMPARE(checker.Combo2->itemText(0), u"平成12年10月5日"_s);
        // The last draw of Heisei and the first of Reiwa: 29 April and 2 May 2019.
        QCOMPARE(checker.Combo1->itemText(1374), u"第1375回"_s);
        QCOMPARE(checker.Combo2->itemText(1374), u"平成31年4月29日"_s);
        QCOMPARE(checker.Combo2->itemText(1375), u"令和元年5月2日"_s);
        QCOMPARE(checker.Combo1->currentText(), u"第2137回"_s);
        QCOMPARE(checker.Combo2->currentText(), u"令和8年9月14日"_s);
        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        QCOMPARE(cellTexts(checker),
                 (QStringList{u"4"_s, u"8"_s, u"10"_s, u"25"_s, u"28"_s, u"33"_s, u"9"_s}));
    }

    void checkRightAfterOpeningShowsTheLatestDraw()
    {
        const auto loaded = belmora::history::loadHistory(BELMORA_SAMPLE_HISTORY);
        QVERIFY(loaded.hasValue());
        DrawCheckerWindow checker(loaded.value());
        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        QCOMPARE(cellTexts(checker),
                 (QStringList{u"4"_s, u"7"_s, u"29"_s, u"33"_s, u"36"_s, u"39"_s, u"9"_s}));
    }

    void mainNumbersInStoredOrderAndTheBonusPositiveInBlue()
    {
        const DrawHistory history = threeDraws();
        DrawCheckerWindow checker(history);
        const QColor defaultText = checker.Label1->palette().color(QPalette::WindowText);
        checker.Combo1->setCurrentIndex(0);
        QTest::mouseClick(checker.Command1, Qt::LeftButton);

        QCOMPARE(cellTexts(checker),
                 (QStringList{u"30"_s, u"2"_s, u"17"_s, u"8"_s, u"43"_s, u"1"_s, u"9"_s}));
        QCOMPARE(checker.Label7->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
        for (const QLabel* cell : {checker.Label1, checker.Label2, checker.Label3, checker.Label4,
                                   checker.Label5, checker.Label6}) {
            QCOMPARE(cell->palette().color(QPalette::WindowText), defaultText);
            QVERIFY(cell->palette().color(QPalette::WindowText) != QColor(0x00, 0x00, 0xFF));
        }
        // The blue is the number's alone: the cell's border keeps the desktop's frame colour.
        const QImage bonus = checker.Label7->grab().toImage();
        const int middle = bonus.height() / 2;
        QCOMPARE(bonus.pixelColor(0, middle), belmora::ui::desktopFrameColour());
        QCOMPARE(bonus.pixelColor(bonus.width() - 1, middle), belmora::ui::desktopFrameColour());
        QVERIFY(belmora::ui::desktopFrameColour() != QColor(0x00, 0x00, 0xFF));
    }

    void aBonusStoredPositiveShowsAsRead()
    {
        DrawHistory history;
        history.append(draw("150109", {1, 2, 3, 4, 5, 6}, 7));
        DrawCheckerWindow checker(history);
        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        QCOMPARE(checker.Label7->text(), u"7"_s);
    }

    void pickingInOneListMovesTheOther_data()
    {
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("firstNumber");
        QTest::addRow("by number, first draw") << false << 0 << u"30"_s;
        QTest::addRow("by number, middle draw") << false << 1 << u"5"_s;
        QTest::addRow("by date, first draw") << true << 0 << u"30"_s;
        QTest::addRow("by date, middle draw") << true << 1 << u"5"_s;
    }
    void pickingInOneListMovesTheOther()
    {
        QFETCH(bool, byDate);
        QFETCH(int, index);
        QFETCH(QString, firstNumber);
        const DrawHistory history = threeDraws();
        DrawCheckerWindow checker(history);
        QComboBox* picked = byDate ? checker.Combo2 : checker.Combo1;
        QComboBox* other = byDate ? checker.Combo1 : checker.Combo2;
        QSignalSpy pickedChanges(picked, &QComboBox::currentIndexChanged);
        QSignalSpy otherChanges(other, &QComboBox::currentIndexChanged);

        picked->setCurrentIndex(index);

        QCOMPARE(other->currentIndex(), index);
        QCOMPARE(pickedChanges.count(), 1); // the other list does not move it back and forth
        QVERIFY(otherChanges.count() <= 1);
        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        QCOMPARE(checker.Label1->text(), firstNumber);
    }

    void pickingByKeyboardMovesTheOtherList()
    {
        const DrawHistory history = threeDraws();
        DrawCheckerWindow checker(history);
        QTest::keyClick(checker.Combo2, Qt::Key_Home);
        QCOMPARE(checker.Combo1->currentIndex(), 0);
        QTest::keyClick(checker.Combo1, Qt::Key_Down);
        QCOMPARE(checker.Combo2->currentIndex(), 1);
    }

    void cellsKeepTheirNumbersUntilTheNextCheck()
    {
        const DrawHistory history = threeDraws();
        DrawCheckerWindow checker(history);
        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        const QStringList latest = cellTexts(checker);
        QCOMPARE(latest.first(), u"41"_s);

        checker.Combo2->setCurrentIndex(1);
        QCOMPARE(cellTexts(checker), latest);
        checker.Combo1->setCurrentIndex(0);
        QCOMPARE(cellTexts(checker), latest);

        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        QCOMPARE(cellTexts(checker),
                 (QStringList{u"30"_s, u"2"_s, u"17"_s, u"8"_s, u"43"_s, u"1"_s, u"9"_s}));
    }

    void aHistoryOfOneDrawGivesOneEntryPerList()
    {
        DrawHistory history;
        history.append(draw("120101", {1, 2, 3, 4, 5, 6}, -7));
        DrawCheckerWindow checker(history);
        QCOMPARE(entries(checker.Combo1), QStringList{u"第1回"_s});
        QCOMPARE(entries(checker.Combo2), QStringList{u"平成12年1月1日"_s});
        QCOMPARE(checker.Combo1->currentIndex(), 0);
        QCOMPARE(checker.Combo2->currentIndex(), 0);
        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        QCOMPARE(cellTexts(checker),
                 (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    }

    void anEmptyHistoryGivesEmptyListsAndCheckShowsNothing()
    {
        const DrawHistory history;
        DrawCheckerWindow checker(history);
        checker.show();
        QCOMPARE(checker.Combo1->count(), 0);
        QCOMPARE(checker.Combo2->count(), 0);
        QCOMPARE(checker.Combo1->currentIndex(), -1);
        QTest::mouseClick(checker.Command1, Qt::LeftButton);
        QCOMPARE(cellTexts(checker), QStringList(7, QString()));
        QVERIFY(checker.isVisible());
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox*>(window));
    }

    void closeButtonAndCloseBoxCloseIt_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addRow("閉じる") << false;
        QTest::addRow("close box") << true;
    }
    void closeButtonAndCloseBoxCloseIt()
    {
        QFETCH(bool, closeBox);
        const DrawHistory history = threeDraws();
        DrawCheckerWindow checker(history);
        QTimer::singleShot(0, &checker, [closeBox] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            if (closeBox)
                modal->close();
            else
                QTest::mouseClick(modal->findChild<QPushButton*>(u"Command2"_s), Qt::LeftButton);
        });
        QTimer::singleShot(5000, &checker, [&checker] { checker.done(-1); });
        QCOMPARE(checker.exec(), int(QDialog::Rejected));
        QVERIFY(!checker.isVisible());
    }
};

QTEST_MAIN(DrawCheckerWindowTest)
#include "DrawCheckerWindowTest.moc"
