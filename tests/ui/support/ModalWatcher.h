#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace belmora::test {

// Answers the next modal window with the given object name as soon as it opens (windows opened
// with exec() block the test until then). Gives up after `timeoutMs`; `seen()` tells whether it
// ever opened.
class ModalWatcher {
public:
    ModalWatcher(QString objectName, std::function<void(QWidget*)> answer, int timeoutMs = 5000);
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    bool seen() const { return *seen_; }

private:
    std::shared_ptr<bool> seen_;
    std::shared_ptr<bool> alive_;
};

// Closes the modal window by rejecting it (a QDialog) or closing it.
void closeWindow(QWidget* window);

} // namespace belmora::test
