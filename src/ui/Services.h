#pragma once

#include "app/FilePlaces.h"

#include <functional>

namespace belmora::app {
class Clock;
}
namespace belmora::engine {
class RandomSource;
}
namespace belmora::member {
class MailSession;
}

namespace belmora::ui {

class BrowserService;
class MessageService;
class PrintService;

// What the windows ask of the desktop, passed in so tests answer and record it.
struct Services {
    app::Clock& clock;
    engine::RandomSource& random;
    MessageService& messages;
    PrintService& printer;
    BrowserService& browser;
    member::MailSession& mail;
    app::FilePlaces places; // where the history and the settings file lie
    // Work of the program's own that needs no window and no history, done during the splash's
    // hold so that it adds nothing to the start (the Japanese translation of Qt's texts).
    std::function<void()> prepareDuringHold = {};
};

} // namespace belmora::ui
