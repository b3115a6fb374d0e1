#include "ui/DesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

// Openers still running. Some run the browser or the mail program itself until it is closed, so
// they must outlive the opener object and even this program: deleting a running QProcess would
// kill it. They belong to no object, and are deleted only once they end.
std::set<QProcess*>& running()
{
    static auto* processes = new std::set<QProcess*>;
    return *processes;
}

} // namespace

QString DesktopOpener::defaultProgram()
{
#if defined(Q_OS_WIN)
    return {};
#elif defined(Q_OS_MACOS)
    return u"open"_s;
#else
    return u"xdg-open"_s;
#endif
}

DesktopOpener::DesktopOpener(QString program, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), program_(std::move(program)), timeout_(timeout)
{}

void DesktopOpener::open(const QUrl& address, std::function<void(Outcome)> done)
{
    if (program_.isEmpty()) {
        openWithShell(address, std::move(done));
        return;
    }
    auto* process = new QProcess;
    running().insert(process);
    process->setStandardInputFile(QProcess::nullDevice());
    // The opener's messages may quote the address, so they are dropped. Not through a pipe: the
    // browser it starts inherits its output and would die writing to a closed pipe.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    // The first of the outcomes is reported; a late end after no answer is only tidied up.
    auto pending = std::make_shared<std::function<void(Outcome)>>(std::move(done));
    auto report = [pending](Outcome outcome) {
        if (auto done = std::exchange(*pending, nullptr))
            done(outcome);
    };
    auto forget = [process] {
        running().erase(process);
        process->deleteLater();
    };
    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, process, [report] { report(Outcome::NoAnswer); });
    connect(process, &QProcess::finished, process,
            [timer, report, forget](int exitCode, QProcess::ExitStatus status) {
                timer->stop();
                const bool opened = status == QProcess::NormalExit && exitCode == 0;
                report(opened ? Outcome::Opened : Outcome::Failed);
                forget();
            });
    connect(process, &QProcess::errorOccurred, process,
            [timer, report, forget](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                timer->stop();
                report(Outcome::NotStarted);
                forget();
            });
    timer->start(timeout_);
    process->start(program_, {QString::fromLatin1(address.toEncoded())});
}

void DesktopOpener::openWithShell(const QUrl& address, std::function<void(Outcome)> done)
{
    // The shell answers at once; the outcome still comes from the event loop, as elsewhere.
    const Outcome outcome =
        QDesktopServices::openUrl(address) ? Outcome::Opened : Outcome::NotStarted;
    QTimer::singleShot(0, this, [done = std::move(done), outcome] { done(outcome); });
}

} // namespace belmora::ui
