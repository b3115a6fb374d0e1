#include "RecordingPrintService.h"

namespace belmora::test {

ui::PrintOutcome RecordingPrintService::printImage(const QImage& image)
{
    printJobs.append(image);
    return printOutcome;
}

QString RecordingPrintService::choosePdfPath(QWidget*)
{
    ++pathRequests;
    return chosenPath;
}

bool RecordingPrintService::saveImageAsPdf(const QImage& image, const QString& path)
{
    saved.append({image, path});
    return saveSucceeds;
}

} // namespace belmora::test
