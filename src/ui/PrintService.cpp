#include "ui/PrintService.h"

#include "ui/Look.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QImage>
#include <QLocale>
#include <QMimeDatabase>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace belmora::ui {
namespace {

const QString documentName = u"大予想結果発表！！！"_s;

// As large as the paper allows, aspect ratio kept, centred across the top. The widgets are drawn
// afresh into an image at the device's resolution (at most maximumDpi), not a screen image
// stretched to the paper.
void drawFitted(QPainter& painter, QWidget& page)
{
    const QRect paper = painter.viewport();
    const QSize fitted = page.size().scaled(paper.size(), Qt::KeepAspectRatio);
    const int deviceDpi = painter.device()->logicalDpiX();
    const qreal imageScale = deviceDpi > DesktopPrintService::maximumDpi
                                 ? qreal(DesktopPrintService::maximumDpi) / deviceDpi
                                 : 1.0;
    const qreal pixelRatio = fitted.width() * imageScale / page.width();
    QImage image((QSizeF(page.size()) * pixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    page.render(&image);

    const QPoint topLeft(paper.left() + (paper.width() - fitted.width()) / 2, paper.top());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(topLeft, fitted), image);
}

// Qt's own file list writes dates in the system's locale and file types from an untranslated
// list; the dialog shows both in Japanese, as the rest of the program does.
class JapaneseFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || index.column() < typeColumn)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == typeColumn)
            return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
        return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    }

private:
    static constexpr int typeColumn = 2; // then the date column
};

bool paintOnto(QPaintDevice& device, QWidget& page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    drawFitted(painter, page);
    return painter.end();
}

} // namespace

PrintOutcome DesktopPrintService::printPage(QWidget& page)
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        return PrintOutcome::NoPrinter;
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setColorMode(QPrinter::Color);
    printer.setDocName(documentName);
    if (!paintOnto(printer, page) || printer.printerState() == QPrinter::Error)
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
    dialog.setProxyModel(new JapaneseFileList(&dialog)); // only Qt's own dialog has this list
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool DesktopPrintService::savePageAsPdf(QWidget& page, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(pdfDpi);
    writer.setTitle(documentName);
    writer.setCreator(applicationTitle());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    return paintOnto(writer, page);
}

} // namespace belmora::ui
