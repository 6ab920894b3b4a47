#pragma once
#include <QMainWindow>
#include <QPageLayout>

#include "core/bridge/dispatcher.hpp"

class QWebEngineView;

namespace roomvale::shell {

// The single window, labelled "main": the web view with the interface, the
// web channel bridge and the print hand-off.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(bridge::Dispatcher& dispatcher);

  void bring_forward();

  // Prints the page on the paper of a document: A4 portrait, or half A4
  // (210 × 148.5 mm, landscape). No margins: the page draws its own.
  enum class Paper { A4, HalfA4, Roll80 };
  void print_document(Paper paper);

 private:
  QWebEngineView* view_;
  class WebBridge* bridge_;
  class PagePrinter* printer_;
};

}  // namespace roomvale::shell
