#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace belmora::ui {

// Web pages open through here, so tests record the addresses instead of starting a browser.
class BrowserService {
public:
    virtual ~BrowserService() = default;

    // Opens the address in the desktop's default browser and returns at once; notStarted runs
    // (once, possibly later) when no browser could be started.
    virtual void openAddress(const QString& address, std::function<void()> notStarted) = 0;
};

// The address as a URL whose percent-encoding stays exactly as built (strict parsing, or
// tolerant parsing for an address that strict parsing refuses).
QUrl browserUrl(const QString& address);

class DesktopOpener;

// The desktop's default browser, reached through the desktop's opener. An opener that has not
// ended after its time counts as a browser that started: some openers run the browser itself
// until it is closed.
class DesktopBrowserService final : public BrowserService {
public:
    // opener must outlive the service.
    explicit DesktopBrowserService(DesktopOpener& opener) : opener_(opener) {}

    void openAddress(const QString& address, std::function<void()> notStarted) override;

private:
    DesktopOpener& opener_;
};

} // namespace belmora::ui
