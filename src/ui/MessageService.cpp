#include "ui/MessageService.h"

#include "ui/Look.h"

#include <QMessageBox>

namespace belmora::ui {
namespace {

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

int run(QWidget* parent, const QString& text, const QString& title, MessageIcon icon,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(toQt(icon), title, text, buttons, parent);
    box.setWindowIcon(applicationIcon());
    box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

void DesktopMessageService::showMessage(QWidget* parent, const QString& text, const QString& title,
                                        MessageIcon icon)
{
    run(parent, text, title, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool DesktopMessageService::askYesNo(QWidget* parent, const QString& text, const QString& title,
                                     MessageIcon icon)
{
    return run(parent, text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

} // namespace belmora::ui
