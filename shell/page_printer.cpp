#include "shell/page_printer.hpp"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QWebEnginePage>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace roomvale::shell {
namespace {

// Sheets are drawn as pictures at this resolution at most: sharp on paper,
// and an A4 sheet stays near 35 MB while drawn.
constexpr int kMaxDotsPerInch = 300;

// Set by automated runs: print straight to numbered PDF files in this folder
// instead of asking the print dialog (everything else stays the same).
QString print_to_pdf_folder() { return qEnvironmentVariable("ROOMVALE_PRINT_TO_PDF_DIR"); }

}  // namespace

PagePrinter::PagePrinter(QWebEnginePage* page, QWidget* dialog_parent)
    : QObject(dialog_parent), page_(page), dialog_parent_(dialog_parent) {}

void PagePrinter::print(const QPageLayout& sheet) {
  // One job at a time; the job under way reports its own end.
  if (busy_) return;
  busy_ = true;
  if (const QString folder = print_to_pdf_folder(); !folder.isEmpty()) {
    // The page's own PDF, text and all, as a PDF printer would keep it.
    static int printed = 0;
    const QString file = QDir(folder).filePath(QStringLiteral("print-%1.pdf").arg(++printed));
    page_->printToPdf(
        [this, file](const QByteArray& pdf) {
          QSaveFile out(file);
          const bool saved = !pdf.isEmpty() && out.open(QIODevice::WriteOnly) &&
                             out.write(pdf) == pdf.size() && out.commit();
          busy_ = false;
          emit finished(saved);
        },
        sheet);
    return;
  }
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setFullPage(true);
  printer->setPageLayout(sheet);
  QPrintDialog dialog(printer.get(), dialog_parent_);
  if (dialog.exec() != QDialog::Accepted) {
    busy_ = false;
    emit finished(false);
    return;
  }
  page_->printToPdf(
      [this, printer](const QByteArray& pdf) {
        print_pdf(pdf, printer.get());
        busy_ = false;
      },
      sheet);
}

void PagePrinter::print_pdf(const QByteArray& pdf, QPrinter* printer) {
  QBuffer buffer;
  buffer.setData(pdf);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  if (pdf.isEmpty() || document.status() != QPdfDocument::Status::Ready ||
      document.pageCount() == 0) {
    emit finished(false);
    return;
  }
  QPainter painter;
  if (!painter.begin(printer)) {
    emit finished(false);
    return;
  }
  const int dpi = std::min(printer->resolution(), kMaxDotsPerInch);
  const QRectF target = printer->pageLayout().fullRectPixels(printer->resolution());
  for (int index = 0; index < document.pageCount(); ++index) {
    if (index > 0) printer->newPage();
    const QSizeF points = document.pagePointSize(index);
    const QSize pixels((points * dpi / 72.0).toSize());
    const QImage sheet = document.render(index, pixels);
    // Keep the sheet's proportions; centre it if the paper differs.
    QSizeF fitted = QSizeF(pixels).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF where(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    painter.drawImage(where, sheet);
  }
  emit finished(painter.end());
}

}  // namespace roomvale::shell
