/*
 * Turns an address string into a QUrl and opens it through the DesktopOpener.
 */
#include "ui/BrowserService.h"

#include "ui/DesktopOpener.h"

namespace belmora::ui {

QUrl browserUrl(const QString& address)
{
    QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        url.setUrl(address, QUrl::TolerantMode);
    return url;
}

void DesktopBrowserService::openAddress(const QString& address, std::function<void()> notStarted)
{
    opener_.open(browserUrl(address),
                 [notStarted = std::move(notStarted)](DesktopOpener::Outcome outcome) {
                     // NoAnswer counts as started; only NotStarted or Failed runs notStarted, and
                     // only when one was given.
                     const bool started = outcome == DesktopOpener::Outcome::Opened ||
                                          outcome == DesktopOpener::Outcome::NoAnswer;
                     if (!started && notStarted)
                         notStarted();
                 });
}

} // namespace belmora::ui
