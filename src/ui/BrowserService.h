#pragma once

#include <QString>
#include <QUrl>

namespace belmora::ui {

// Web pages open through here, so tests record the addresses instead of starting a browser.
class BrowserService {
public:
    virtual ~BrowserService() = default;

    // Opens the address in the desktop's default browser; a failure is not reported.
    virtual void openAddress(const QString& address) = 0;
};

// The address as a URL whose percent-encoding stays exactly as built (strict parsing, or
// tolerant parsing for an address that strict parsing refuses).
QUrl browserUrl(const QString& address);

// The desktop's default browser (QDesktopServices::openUrl, the platform's "open" operation).
class DesktopBrowserService final : public BrowserService {
public:
    void openAddress(const QString& address) override;
};

} // namespace belmora::ui
