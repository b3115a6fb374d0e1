/*
 * Watches every object's events while it exists, installing itself on the application in the
 * constructor and removing itself in the destructor. When a top-level window whose modality is not
 * NonModal is shown, its name is appended to opened and the answer is posted to run later, only if
 * the window is still visible and answer is set.
 */
#include "ModalAnswerer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace belmora::test {

ModalAnswerer::ModalAnswerer()
{
    QCoreApplication::instance()->installEventFilter(this);
}

ModalAnswerer::~ModalAnswerer()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->windowModality() != Qt::NonModal) {
            opened.append(window->objectName());
            // Posted, so it runs inside the window's own loop once exec() has started it.
            QTimer::singleShot(0, window, [this, window] {
                if (window->isVisible() && answer)
                    answer(window);
            });
        }
    }
    // Hands the event on to the base filter, so no event is stopped here.
    return QObject::eventFilter(watched, event);
}

} // namespace belmora::test
