#pragma once

#include "ui/BrowserService.h"

#include <QStringList>

namespace belmora::test {

// Records the addresses the windows would open in the browser; told so, it has no browser.
class RecordingBrowserService final : public ui::BrowserService {
public:
    void openAddress(const QString& address, std::function<void()> notStarted) override
    {
        opened.append(address);
        if (noBrowser)
            notStarted();
    }

    QStringList opened;
    bool noBrowser = false;
};

} // namespace belmora::test
