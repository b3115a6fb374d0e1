#include "ui/Look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    belmora::ui::registerFontSubstitutions();
    QTranslator qtJapanese;
    if (qtJapanese.load(u"qtbase_ja"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    QMainWindow window;
    window.setWindowTitle(belmora::ui::applicationTitle());
    belmora::ui::applyWindowLook(&window);
    window.show();
    return application.exec();
}
