#pragma once

#include "ui/PrintService.h"

#include <QImage>
#include <QList>
#include <QString>

namespace belmora::test {

// Records what the windows hand to the printer and the PDF file (the page as it shows on
// screen), and answers as told.
class RecordingPrintService final : public ui::PrintService {
public:
    struct Saved {
        QImage image;
        QString path;
    };

    ui::PrintOutcome printPage(QWidget& page) override;
    QString choosePdfPath(QWidget* parent) override;
    bool savePageAsPdf(QWidget& page, const QString& path) override;

    QList<QImage> printJobs; // what every page sent to the printer showed, printed or not
    int pathRequests = 0;    // how often the file dialog was opened
    QList<Saved> saved;      // every attempt to save a PDF

    ui::PrintOutcome printOutcome = ui::PrintOutcome::Printed;
    QString chosenPath; // the file dialog's answer; empty means cancelled
    bool saveSucceeds = true;
};

} // namespace belmora::test
