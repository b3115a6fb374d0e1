#pragma once

#include <QString>

class QWidget;

namespace belmora::ui {

enum class PrintOutcome { Printed, NoPrinter, Failed };

// The printer and the PDF file dialog, so tests never reach a real printer or dialog.
class PrintService {
public:
    virtual ~PrintService() = default;

    // Prints the page (a widget, drawn as it is on screen) in colour on the default printer,
    // as large as the paper allows, at the printer's resolution.
    virtual PrintOutcome printPage(QWidget& page) = 0;

    // Asks where to save a PDF file; empty when the user cancels.
    virtual QString choosePdfPath(QWidget* parent) = 0;

    // Writes the page as a one-page PDF file, drawn as for the printer; false when the file
    // could not be written.
    virtual bool savePageAsPdf(QWidget& page, const QString& path) = 0;
};

// The desktop's default printer, Qt's save dialog and Qt's PDF writer.
class DesktopPrintService final : public PrintService {
public:
    // The finest resolution a page is drawn at; a printer that resolves more gets it scaled.
    static constexpr int maximumDpi = 600;
    // The resolution of the PDF file's image.
    static constexpr int pdfDpi = 600;

    PrintOutcome printPage(QWidget& page) override;
    QString choosePdfPath(QWidget* parent) override;
    bool savePageAsPdf(QWidget& page, const QString& path) override;
};

} // namespace belmora::ui
