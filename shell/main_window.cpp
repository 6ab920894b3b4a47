#include "shell/main_window.hpp"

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
  connect(view_, &QWebEngineView::printRequested, this, &MainWindow::print_page);
  view_->setUrl(QUrl(kStartUrl));
}

void MainWindow::bring_forward() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void MainWindow::print_page() {
  auto* printer = new QPrinter(QPrinter::HighResolution);
  QPrintDialog dialog(printer, this);
  if (dialog.exec() != QDialog::Accepted) {
    delete printer;
    emit bridge_->printEnded(false);
    return;
  }
  // The printer must live until the view says printing has finished.
  connect(view_, &QWebEngineView::printFinished, this, [this, printer](bool ok) {
    delete printer;
    emit bridge_->printEnded(ok);
  }, Qt::SingleShotConnection);
  view_->print(printer);
}

}  // namespace roomvale::shell
