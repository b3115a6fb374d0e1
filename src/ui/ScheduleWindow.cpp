#include "ui/ScheduleWindow.h"

#include "app/AppState.h"
#include "app/Clock.h"
#include "history/DrawCalendar.h"
#include "ui/Look.h"
#include "ui/Twips.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

const QColor noteOrange(0xFF, 0x80, 0x00);
const QColor statusRed(0xFF, 0x00, 0x00);
const QColor statusWhite(0xFF, 0xFF, 0xFF);
const QColor markGrey(0xC0, 0xC0, 0xC0);

constexpr int margin = 240;
constexpr int clientWidth = 4800;
constexpr int clientHeight = 4755;
constexpr int contentWidth = clientWidth - 2 * margin;

QDate toQDate(std::chrono::year_month_day date)
{
    return QDate(static_cast<int>(date.year()),
                 static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

// The selected day is the marked one, and the note calls the marking grey.
void markSelectionGrey(QCalendarWidget* calendar)
{
    QPalette palette = calendar->palette();
    palette.setColor(QPalette::Highlight, markGrey);
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    calendar->setPalette(palette);
}

// The heading reads year then month, "2006年7月", as Japanese calendars do; Qt puts its month
// button first and writes the bare year. A Qt whose heading is built otherwise keeps its own.
void headYearFirst(QCalendarWidget* calendar)
{
    auto* month = calendar->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
    auto* year = calendar->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s);
    auto* layout =
        month != nullptr ? qobject_cast<QBoxLayout*>(month->parentWidget()->layout()) : nullptr;
    if (year == nullptr || layout == nullptr || layout->indexOf(year) != layout->indexOf(month) + 2)
        return;
    // Between the two lies the room the year's editor keeps while the year button is hidden.
    QLayoutItem* yearRoom = layout->takeAt(layout->indexOf(month) + 1);
    layout->removeWidget(year);
    const int monthAt = layout->indexOf(month);
    layout->insertWidget(monthAt, year);
    layout->insertItem(monthAt + 1, yearRoom);

    const auto writeYear = [calendar, year] {
        year->setText(u"%1年"_s.arg(calendar->yearShown()));
    };
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, year, writeYear);
    // Qt writes the bare year again when its editor closes on the year already shown.
    if (auto* editor = calendar->findChild<QSpinBox*>(u"qt_calendar_yearedit"_s))
        QObject::connect(editor, &QSpinBox::editingFinished, year, writeYear);
    writeYear();
}

} // namespace

ScheduleWindow::ScheduleWindow(app::AppState& state, const app::Clock& clock, QWidget* parent)
    : ScheduleWindow(parent)
{
    load(state, clock);
}

ScheduleWindow::ScheduleWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"Form2"_s);
    setWindowTitle(u"スケジュール"_s);
    applyWindowLook(this);
    setFont(uiFont(9));
    setFixedSize(twipsSize(clientWidth, clientHeight));
    buildControls();
}

void ScheduleWindow::buildControls()
{
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(u"MonthView1"_s);
    MonthView1->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    MonthView1->setFirstDayOfWeek(Qt::Sunday);
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Typed digits would open Qt's date editor, which leaks when the window goes before the
    // editor does; days are picked with the mouse and the arrow keys.
    MonthView1->setDateEditEnabled(false);
    MonthView1->setGeometry(twipsRect(margin, 240, contentWidth, 2895));
    markSelectionGrey(MonthView1);
    headYearFirst(MonthView1);
    // The calendar's days take Enter for themselves; here it presses OK, as in any dialog.
    if (auto* days = MonthView1->findChild<QAbstractItemView*>())
        days->installEventFilter(this);

    Label1 = new QLabel(u"※グレー印で示しています日付はその日付までの過去データです。"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setFont(uiFont(9, true));
    Label1->setWordWrap(true);
    setForeground(Label1, noteOrange);
    Label1->setGeometry(twipsRect(margin, 3225, contentWidth, 465));

    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    setBackground(Label2, statusWhite);
    setForeground(Label2, statusRed);
    setSingleBorder(Label2);
    Label2->setGeometry(twipsRect(margin, 3780, contentWidth, 360));

    Command1 = new QPushButton(u"OK"_s, this);
    Command1->setObjectName(u"Command1"_s);
    Command1->setDefault(true);
    Command1->setGeometry(twipsRect((clientWidth - 1200) / 2, 4260, 1200, 375));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

bool ScheduleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Command1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ScheduleWindow::load(app::AppState& state, const app::Clock& clock)
{
    const bool stale = history::refreshAge(state.calendar, state.history, clock.today());
    if (state.calendar.lastDrawDate)
        MonthView1->setSelectedDate(toQDate(*state.calendar.lastDrawDate));
    else
        showNoDate(clock);
    Label2->setText(stale ? u"過去分析用データを最新版のものに更新して下さい。"_s
                          : u"過去分析用データは最新版です。"_s);
}

// Without a usable history there is no date to mark: the current month, nothing selectable
// and nothing drawn as selected.
void ScheduleWindow::showNoDate(const app::Clock& clock)
{
    const QDate today = toQDate(clock.today());
    MonthView1->setSelectionMode(QCalendarWidget::NoSelection);
    MonthView1->setCurrentPage(today.year(), today.month());
    QPalette palette = MonthView1->palette();
    palette.setColor(QPalette::Highlight, palette.color(QPalette::Base));
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    MonthView1->setPalette(palette);
}

} // namespace belmora::ui
