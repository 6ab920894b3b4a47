#include "shell/main_window.hpp"

#include <QDir>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "shell/app_scheme.hpp"
#include "shell/web_bridge.hpp"

namespace roomvale::shell {

MainWindow::MainWindow(bridge::Dispatcher& dispatcher) {
  setObjectName("main");
  setWindowTitle(QString::fromUtf8("Roomvale — Hotel Management"));
  resize(1280, 800);
  setMinimumSize(1024, 700);

  auto* profile = new QWebEngineProfile(this);  // off the record: nothing cached on disk
  profile->installUrlSchemeHandler(kScheme, new AppSchemeHandler(profile));
  auto* page = new QWebEnginePage(profile, this);

  bridge_ = new WebBridge(dispatcher, this);
  auto* channel = new QWebChannel(page);
  channel->registerObject("bridge", bridge_);
  page->setWebChannel(channel);

  view_ = new QWebEngineView(this);
  view_->setPage(page);
  setCentralWidget(view_);
  connect(view_, &QWebEngineView::printRequested, this, [this] { print_document(Paper::A4); });
  view_->setUrl(QUrl(kStartUrl));
}

void MainWindow::bring_forward() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

namespace {

QPageLayout page_layout(MainWindow::Paper paper) {
  const QMarginsF no_margins(0, 0, 0, 0);
  if (paper == MainWindow::Paper::HalfA4) {
    return QPageLayout(QPageSize(QSizeF(148.5, 210), QPageSize::Millimeter, "Half A4"),
                       QPageLayout::Landscape, no_margins, QPageLayout::Millimeter);
  }
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, no_margins,
                     QPageLayout::Millimeter);
}

// Set by automated runs: print straight to numbered PDF files in this folder
// instead of asking the print dialog (the rendering path stays the same).
QString print_to_pdf_folder() { return qEnvironmentVariable("ROOMVALE_PRINT_TO_PDF_DIR"); }

}  // namespace

void MainWindow::print_document(Paper paper) { print_page(page_layout(paper)); }

void MainWindow::print_page(const QPageLayout& layout) {
  auto* printer = new QPrinter(QPrinter::HighResolution);
  printer->setFullPage(true);
  printer->setPageLayout(layout);
  if (const QString folder = print_to_pdf_folder(); !folder.isEmpty()) {
    static int printed = 0;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QDir(folder).filePath(QStringLiteral("print-%1.pdf").arg(++printed)));
  } else {
    QPrintDialog dialog(printer, this);
    if (dialog.exec() != QDialog::Accepted) {
      delete printer;
      emit bridge_->printEnded(false);
      return;
    }
  }
  // The printer must live until the view says printing has finished.
  connect(view_, &QWebEngineView::printFinished, this, [this, printer](bool ok) {
    delete printer;
    emit bridge_->printEnded(ok);
  }, Qt::SingleShotConnection);
  view_->print(printer);
}

}  // namespace roomvale::shell
