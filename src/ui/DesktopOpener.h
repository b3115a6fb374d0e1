#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

namespace belmora::ui {

// Hands an address (a web page or a "mailto:") to the desktop, which opens it with the person's
// default program, and tells how that went. Where the desktop's opener is a program of its own
// (xdg-open; open on macOS) it runs as a child process: its exit status tells whether a program
// took the address, and its own output, which may repeat the address with the password in it, is
// dropped, never passed on. On Windows the shell's open operation answers at once.
class DesktopOpener final : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Opened,     // the opener ended with status 0
        NotStarted, // there is no opener, or it could not be run
        Failed,     // it ended with another status (xdg-open: 3 when no program is set up)
        NoAnswer,   // it had not ended when the time ran out; it is left running, even after
                    // this object and the program have ended
    };

    static constexpr std::chrono::milliseconds defaultTimeout{10000};

    // The platform's opener program; empty where the shell opens addresses itself (Windows).
    static QString defaultProgram();

    explicit DesktopOpener(QString program = defaultProgram(),
                           std::chrono::milliseconds timeout = defaultTimeout,
                           QObject* parent = nullptr);

    // Starts opening and returns at once; done runs exactly once, later, from the event loop.
    // Several openings may run at the same time.
    void open(const QUrl& address, std::function<void(Outcome)> done);

private:
    void openWithShell(const QUrl& address, std::function<void(Outcome)> done);

    QString program_;
    std::chrono::milliseconds timeout_;
};

} // namespace belmora::ui
