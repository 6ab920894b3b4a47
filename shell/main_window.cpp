/*
 * Connects the web view to the rest of the program and turns paper kinds into page layouts. The
 * constructor puts the scheme handler, the page and the web channel in place before it loads the
 * start URL, so they are ready for the first request. Prints go through PagePrinter, and its
 * finished signal is passed on to the bridge.
 */
#include "shell/main_window.hpp"

#include <QPageSize>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "shell/app_scheme.hpp"
#include "shell/page_printer.hpp"
#include "shell/web_bridge.hpp"

namespace roomvale::shell {

MainWindow::MainWindow(bridge::Dispatcher& dispatcher) {
  setObjectName("main");
  setWindowTitle(QString::fromUtf8("Roomvale — Hotel Management"));
  resize(1280, 800);
  setMinimumSize(1024, 700);

  auto* profile = new QWebEngineProfile(this);  // off the record: nothing cached on disk
  // Scheme handlers belong to a profile, so the page has to be created on this same profile to
  // load kStartUrl.
  profile->installUrlSchemeHandler(kScheme, new AppSchemeHandler(profile));
  auto* page = new QWebEnginePage(profile, this);

  bridge_ = new WebBridge(dispatcher, this);
  auto* channel = new QWebChannel(page);
  // The page's script finds the bridge under this name, so both sides must agree on it.
  channel->registerObject("bridge", bridge_);
  page->setWebChannel(channel);

  view_ = new QWebEngineView(this);
  view_->setPage(page);
  setCentralWidget(view_);
  printer_ = new PagePrinter(page, this);
  connect(printer_, &PagePrinter::finished, bridge_, &WebBridge::printEnded);
  // Raised when the page calls window.print(), which names no paper, so A4 is taken.
  connect(view_, &QWebEngineView::printRequested, this, [this] { print_document(Paper::A4); });
  view_->setUrl(QUrl(kStartUrl));
}

void MainWindow::bring_forward() {
  // show() and raise() alone would leave a minimised window minimised.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

namespace {

QPageLayout page_layout(MainWindow::Paper paper) {
  const QMarginsF no_margins(0, 0, 0, 0);
  if (paper == MainWindow::Paper::Roll80) {
    // The kitchen printer's roll: 80 mm wide, a ticket's length at a time.
    return QPageLayout(QPageSize(QSizeF(80, 200), QPageSize::Millimeter, "80 mm roll"),
                       QPageLayout::Portrait, no_margins, QPageLayout::Millimeter);
  }
  // The size is given upright, and the landscape orientation swaps its sides to make the sheet 210
  // mm wide.
  if (paper == MainWindow::Paper::HalfA4) {
    // 210 × 148.5 mm; the print system takes it as A5 turned on its side.
    return QPageLayout(QPageSize(QSizeF(148.5, 210), QPageSize::Millimeter, "Half A4"),
                       QPageLayout::Landscape, no_margins, QPageLayout::Millimeter);
  }
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, no_margins,
                     QPageLayout::Millimeter);
}

}  // namespace

void MainWindow::print_document(Paper paper) { printer_->print(page_layout(paper)); }

}  // namespace roomvale::shell
