/*
 * Grabs each page as an image before returning the preset result, so a test can see what was
 * printed or saved even when that result reports a failure.
 */
#include "RecordingPrintService.h"

#include <QWidget>

namespace belmora::test {

ui::PrintOutcome RecordingPrintService::printPage(QWidget& page)
{
    printJobs.append(page.grab().toImage());
    return printOutcome;
}

QString RecordingPrintService::choosePdfPath(QWidget*)
{
    ++pathRequests;
    return chosenPath;
}

bool RecordingPrintService::savePageAsPdf(QWidget& page, const QString& path)
{
    saved.append({page.grab().toImage(), path});
    return saveSucceeds;
}

} // namespace belmora::test
