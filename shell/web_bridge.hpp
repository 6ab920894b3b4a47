#pragma once
#include <QObject>
#include <QString>

#include "core/bridge/dispatcher.hpp"

class QWidget;

namespace roomvale::shell {

// The object the page reaches through the web channel as "bridge".
class WebBridge : public QObject {
  Q_OBJECT
 public:
  WebBridge(bridge::Dispatcher& dispatcher, QWidget* window);

  // Adds the commands that need the window: folder and save dialogs and
  // opening mail / text-message / web addresses with the system handler.
  static void add_gui_commands(bridge::Registry& registry);

 public slots:
  void invoke(double callId, const QString& name, const QString& argsJson);

 signals:
  void answered(double callId, const QString& answerJson);
  void printEnded(bool printed);

 private:
  // Spends the answer: its result moves into the text sent to the page.
  void answer(double call_id, bridge::Answer answer);

  bridge::Dispatcher& dispatcher_;
};

}  // namespace roomvale::shell
