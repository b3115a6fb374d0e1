#pragma once

#include "ui/BrowserService.h"

#include <QStringList>

namespace belmora::test {

// Records the addresses the windows would open in the browser.
class RecordingBrowserService final : public ui::BrowserService {
public:
    void openAddress(const QString& address) override { opened.append(address); }

    QStringList opened;
};

} // namespace belmora::test
