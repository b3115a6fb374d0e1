#pragma once

#include <QString>

class QImage;
class QWidget;

namespace belmora::ui {

enum class PrintOutcome { Printed, NoPrinter, Failed };

// The printer and the PDF file dialog, so tests never reach a real printer or dialog.
class PrintService {
public:
    virtual ~PrintService() = default;

    // Prints the image in colour on the default printer, scaled to the page.
    virtual PrintOutcome printImage(const QImage& image) = 0;

    // Asks where to save a PDF file; empty when the user cancels.
    virtual QString choosePdfPath(QWidget* parent) = 0;

    // Writes the image as a one-page PDF file; false when the file could not be written.
    virtual bool saveImageAsPdf(const QImage& image, const QString& path) = 0;
};

// The desktop's default printer, Qt's save dialog and Qt's PDF writer.
class DesktopPrintService final : public PrintService {
public:
    PrintOutcome printImage(const QImage& image) override;
    QString choosePdfPath(QWidget* parent) override;
    bool saveImageAsPdf(const QImage& image, const QString& path) override;
};

} // namespace belmora::ui
