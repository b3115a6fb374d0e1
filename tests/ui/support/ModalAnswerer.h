#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace belmora::test {

// Hands every modal window to `answer` as soon as it runs its own event loop, and records the
// window names in order of opening. Unlike ModalWatcher it needs no advance notice of which window
// will open, so a test can drive steps whose windows it only predicts. The answer must close the
// window, or the step that opened it never returns.
class ModalAnswerer final : public QObject {
public:
    ModalAnswerer();
    ~ModalAnswerer() override;
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    std::function<void(QWidget*)> answer;
    QStringList opened;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace belmora::test
