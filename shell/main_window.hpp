#pragma once
#include <QMainWindow>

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

 private:
  void print_page();

  QWebEngineView* view_;
  class WebBridge* bridge_;
};

}  // namespace roomvale::shell
