// The yardstick of the start-up measurement: a bare Qt main window with a menu and a status bar,
// shown as soon as the application object exists.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(u"Bare main window"_s);
    QMenu* menu = window.menuBar()->addMenu(u"メニュー"_s);
    menu->addAction(u"終了"_s, &application, &QApplication::quit);
    window.menuBar()->addMenu(u"ヘルプ"_s);
    window.statusBar()->showMessage(u"Orvanel"_s);
    window.resize(367, 460);
    window.show();
    return application.exec();
}
