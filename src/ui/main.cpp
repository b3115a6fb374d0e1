#include "app/AppState.h"
#include "app/Clock.h"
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
#include "ui/Services.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;
using namespace belmora;

int main(int argc, char** argv)
{
    // Before anything can print: a warning may quote the download corner's address.
    ui::installMessageMasking();
    QApplication application(argc, argv);
    ui::registerFontSubstitutions();
    // Standard buttons read はい, いいえ, キャンセル whatever the desktop's language.
    QTranslator qtJapanese;
    if (qtJapanese.load(u"qtbase_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    app::SystemClock clock;
    engine::ClockSeededRandom random([&clock] { return clock.secondsSinceMidnight(); });
    ui::DesktopMessageService messages;
    ui::DesktopPrintService printer;
    ui::DesktopOpener opener;
    ui::DesktopBrowserService browser(opener);
    ui::DesktopMailSession mail(opener);
    ui::Services services{clock, random, messages, printer, browser, mail, app::programDirectory()};

    app::AppState state;
    ui::MainWindow window(state, services);
    window.show();
    return application.exec();
}
