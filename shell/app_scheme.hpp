#pragma once
#include <QWebEngineUrlSchemeHandler>

namespace roomvale::shell {

inline constexpr char kScheme[] = "roomvale";
inline constexpr char kStartUrl[] = "roomvale://app/";

// Must run before the QApplication is created.
void register_app_scheme();

// Serves the built interface from memory: the file at the request's path,
// index.html for any other path (routes are real paths), and Qt's web
// channel script at /qwebchannel.js.
class AppSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace roomvale::shell
