#include "ui/PrintService.h"

#include "ui/Look.h"

#include <QFileDialog>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

const QString documentName = u"大予想結果発表！！！"_s;

// As large as the page allows, aspect ratio kept, centred across the top of the page.
void drawFitted(QPainter& painter, const QImage& image)
{
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QPoint topLeft(page.left() + (page.width() - size.width()) / 2, page.top());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(topLeft, size), image);
}

bool paintOnto(QPaintDevice& device, const QImage& image)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    drawFitted(painter, image);
    return painter.end();
}

} // namespace

PrintOutcome DesktopPrintService::printImage(const QImage& image)
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return PrintOutcome::NoPrinter;
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setColorMode(QPrinter::Color);
    printer.setDocName(documentName);
    if (!paintOnto(printer, image) || printer.printerState() == QPrinter::Error)
        return PrintOutcome::Failed;
    return PrintOutcome::Printed;
}

QString DesktopPrintService::choosePdfPath(QWidget* parent)
{
    QFileDialog dialog(parent, u"PDF ファイルとして保存"_s);
    dialog.setWindowIcon(applicationIcon());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(u"PDF ファイル (*.pdf)"_s);
    // Added before the dialog's own overwrite check, so no other file is replaced unasked.
    dialog.setDefaultSuffix(u"pdf"_s);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(u"大予想結果.pdf"_s);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool DesktopPrintService::saveImageAsPdf(const QImage& image, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(documentName);
    writer.setCreator(applicationTitle());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return paintOnto(writer, image);
}

} // namespace belmora::ui
