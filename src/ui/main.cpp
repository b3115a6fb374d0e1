#include "app/AppState.h"
#include "app/Clock.h"
#include "app/FilePlaces.h"
#include "app/InstallLayout.h"
#include "app/ProgramDirectory.h"
#include "engine/RandomSource.h"
#include "ui/BrowserService.h"
#include "ui/DesktopMailSession.h"
#include "ui/DesktopOpener.h"
#include "ui/Look.h"
#include "ui/MainWindow.h"
#include "ui/MessageMasking.h"
#include "ui/MessageService.h"
#include "ui/PrintService.h"
#include "ui/ProgramOptions.h"
#include "ui/Services.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;

int main(int argc, char** argv)
{
    // Before anything can print: a warning may quote the download corner's address.
    ui::installMessageMasking();
    if (const auto status = ui::answerHelpOrVersion(argc, argv))
        return *status;
    QApplication application(argc, argv);
    if (const auto status = ui::refuseOtherArguments(QCoreApplication::arguments()))
        return *status;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(app::applicationId));
    ui::registerFontSubstitutions();

    app::SystemClock clock;
    engine::ClockSeededRandom random([&clock] { return clock.secondsSinceMidnight(); });
    ui::DesktopMessageService messages;
    ui::DesktopPrintService printer;
    ui::DesktopOpener opener;
    ui::DesktopBrowserService browser(opener);
    ui::DesktopMailSession mail(opener);
    const auto places = app::locateFiles(app::programLayout(app::programDirectory()),
                                         app::SystemPlaceEnvironment{});
    // Qt's own texts (standard buttons はい and いいえ, the file dialog) and its dates, month
    // names and calendars are Japanese whatever the desktop's language. Loading the translation
    // takes a few milliseconds, so it is done while the splash holds, before any window is built.
    QTranslator qtJapanese;
    const auto useJapanese = [&qtJapanese] {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        if (qtJapanese.load(u"qtbase_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtJapanese);
    };
    ui::Services services{clock, random, messages, printer, browser, mail, places, useJapanese};

    app::AppState state;
    ui::MainWindow window(state, services);
    window.show();
    return application.exec();
}
