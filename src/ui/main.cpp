#include "app/AppState.h"
#include "app/Clock.h"
#include "app/ProgramDirectory.h"
#include "engine/RandomSource.h"
#include "ui/BrowserService.h"
#include "ui/DesktopMailSession.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/MessageService.h"
#include "ui/PrintService.h"
#include "ui/Services.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ui::registerFontSubstitutions();
    // Qt's own texts (standard buttons はい and いいえ, the file dialog) and its dates, month
    // names and calendars are Japanese whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator qtJapanese;
    if (qtJapanese.load(u"qtbase_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    app::SystemClock clock;
    engine::ClockSeededRandom random([&clock] { return clock.secondsSinceMidnight(); });
    ui::DesktopMessageService messages;
    ui::DesktopPrintService printer;
    ui::DesktopBrowserService browser;
    ui::DesktopMailSession mail;
    ui::Services services{clock, random, messages, printer, browser, mail, app::programDirectory()};

    app::AppState state;
    ui::MainWindow window(state, services);
    window.show();
    return application.exec();
}
