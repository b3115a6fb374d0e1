#include "ui/BrowserService.h"

#include <QDesktopServices>

namespace belmora::ui {

QUrl browserUrl(const QString& address)
{
    QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        url.setUrl(address, QUrl::TolerantMode);
    return url;
}

void DesktopBrowserService::openAddress(const QString& address)
{
    QDesktopServices::openUrl(browserUrl(address));
}

} // namespace belmora::ui
