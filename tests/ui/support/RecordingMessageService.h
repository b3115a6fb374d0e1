#pragma once

#include "ui/MessageService.h"

#include <QList>
#include <QString>

#include <functional>

namespace belmora::test {

// Records every message box the windows ask for and answers questions as told, at once.
class RecordingMessageService final : public ui::MessageService {
public:
    struct Shown {
        QString text;
        QString title;
        ui::MessageIcon icon;
        bool question;
    };

    void showMessage(QWidget* parent, const QString& text, const QString& title,
                     ui::MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                  ui::MessageIcon icon) override;

    QList<Shown> shown;
    bool answer = true;                         // the answer to every question
    std::function<void(const Shown&)> onShow;   // runs while the box would be open
};

} // namespace belmora::test
