/*
 * Polls every 5 ms for the active modal widget with the wanted object name and hands it to the
 * answer once, marking it seen. Polling stops on a match, once the deadline passes, or after the
 * watcher is destroyed. Both flags are shared with the posted polls, which can fire after the
 * watcher is gone.
 */
#include "ModalWatcher.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

namespace belmora::test {
namespace {

void poll(const QString& name, const std::function<void(QWidget*)>& answer,
          const std::shared_ptr<bool>& seen, const std::shared_ptr<bool>& alive,
          QDeadlineTimer deadline)
{
    if (!*alive || deadline.hasExpired())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->objectName() == name && modal->isVisible()) {
        *seen = true;
        answer(modal);
        return;
    }
    QTimer::singleShot(5, [=] { poll(name, answer, seen, alive, deadline); });
}

} // namespace

ModalWatcher::ModalWatcher(QString objectName, std::function<void(QWidget*)> answer, int timeoutMs)
    : seen_(std::make_shared<bool>(false)), alive_(std::make_shared<bool>(true))
{
    // The deadline starts at construction, not at the first poll.
    const QDeadlineTimer deadline(timeoutMs);
    // The first poll is posted, so it runs once the event loop turns, for instance inside the
    // exec() that opens the window.
    QTimer::singleShot(0, [name = std::move(objectName), answer = std::move(answer), seen = seen_,
                           alive = alive_, deadline] { poll(name, answer, seen, alive, deadline); });
}

ModalWatcher::~ModalWatcher()
{
    *alive_ = false;
}

void closeWindow(QWidget* window)
{
    // A QDialog is rejected, which ends its exec() with Rejected; any other window is closed.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace belmora::test
