#pragma once

#include <QString>

class QWidget;

namespace belmora::ui {

enum class MessageIcon { None, Information, Warning, Critical };

// Every message box goes through here, so tests answer and record them.
class MessageService {
public:
    virtual ~MessageService() = default;

    // A message with an OK button only; returns when the user has closed it.
    virtual void showMessage(QWidget* parent, const QString& text, const QString& title,
                             MessageIcon icon) = 0;

    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                          MessageIcon icon) = 0;
};

// Real message boxes, modal to their parent, with the program's icon.
class DesktopMessageService final : public MessageService {
public:
    void showMessage(QWidget* parent, const QString& text, const QString& title,
                     MessageIcon icon) override;
    bool askYesNo(QWidget* parent, const QString& text, const QString& title,
                  MessageIcon icon) override;
};

} // namespace belmora::ui
