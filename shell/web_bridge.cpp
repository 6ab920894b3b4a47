/*
 * Carries command calls from the page to the dispatcher and the answers back over the web channel.
 * invoke parses the arguments and chooses one of two ways: commands marked gui run from a
 * zero-delay timer on the bridge's thread, while the others go to the dispatcher, whose callback
 * posts the result back to the bridge. Both end in answer, which emits the result with the page's
 * own call id. The save dialog and invoke share a set of chosen paths, which decides where
 * file-writing commands may write.
 */
#include "shell/web_bridge.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <boost/json/parse.hpp>
#include <set>
#include <string>

#include "core/json/json_text.hpp"
#include "shell/main_window.hpp"

namespace roomvale::shell {
namespace {

using bridge::ArgType;

// A missing key or a value of another type gives an empty text, so callers cannot tell these cases
// from a text that was sent empty.
QString text_arg(const boost::json::object& args, const char* key) {
  const auto* value = args.if_contains(key);
  return value && value->is_string() ? QString::fromUtf8(value->get_string().c_str()) : QString();
}

// A cancelled file dialog returns an empty path, which reaches the page as null.
boost::json::value path_or_null(const QString& path) {
  if (path.isEmpty()) return nullptr;
  return boost::json::value(path.toStdString());
}

// "PDF document" + ["pdf"] → "PDF document (*.pdf)"
QString filter_text(const boost::json::object& args) {
  QStringList filters;
  if (const auto* list = args.if_contains("filters"); list && list->is_array()) {
    for (const auto& item : list->get_array()) {
      if (!item.is_object()) continue;
      const QString name = text_arg(item.get_object(), "name");
      QStringList patterns;
      if (const auto* ext = item.get_object().if_contains("extensions"); ext && ext->is_array()) {
        for (const auto& e : ext->get_array()) {
          if (e.is_string()) patterns << "*." + QString::fromUtf8(e.get_string().c_str());
        }
      }
      filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(' '));
    }
  }
  // Qt separates filters with ";;", so two entries give "PDF document (*.pdf);;Images (*.png
  // *.jpg)". With no entries the text is empty and the dialog filters nothing.
  return filters.join(";;");
}

// Files the page may have written: only where the user answered the save
// dialog, once per answer. The page never names a path of its own choosing
// (the database file, say). Both sides run on the window's thread.
std::set<std::string>& chosen_save_paths() {
  // Lives until the program ends, so an answer the page has not used yet stays usable.
  static std::set<std::string> paths;
  return paths;
}

// Takes the answer of the save dialog that the call's path names; false
// when the dialog never answered that path.
bool take_chosen_path(const boost::json::value& args) {
  const auto* path = args.is_object() ? args.get_object().if_contains("path") : nullptr;
  if (path == nullptr || !path->is_string()) return true;  // the argument check answers this
  // The erase is both the test and the use: it counts 1 for a path that was chosen and 0 for one
  // never chosen or already used. Paths are compared byte for byte, so the page must send back
  // exactly what dialog_save returned.
  return chosen_save_paths().erase(std::string(path->get_string())) > 0;
}

// Looks the window up at the time of the call, because the commands are registered before the
// window is created. Answers null when there is none.
MainWindow* main_window() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<MainWindow*>(widget)) return window;
  }
  return nullptr;
}

}  // namespace

WebBridge::WebBridge(bridge::Dispatcher& dispatcher, QWidget* window)
    : QObject(window), dispatcher_(dispatcher) {}

void WebBridge::add_gui_commands(bridge::Registry& registry) {
  registry.add({.name = "dialog_open",
                .args = {{"directory", ArgType::Bool},
                         {"multiple", ArgType::Bool},
                         {"title", ArgType::Text}},
                .offered = bridge::kWebView,
                .gui = true,
                .run = [](const boost::json::object& args) {
                  // The dialog is modal to this window. It is null when none of the program's
                  // windows is active, and the dialog then opens without a parent.
                  QWidget* owner = QApplication::activeWindow();
                  const QString title = text_arg(args, "title");
                  // at and as_bool throw on a missing key or a value of another type; invoke calls
                  // registry.check on the arguments before it runs the command.
                  if (args.at("directory").as_bool()) {
                    return path_or_null(QFileDialog::getExistingDirectory(owner, title));
                  }
                  return path_or_null(QFileDialog::getOpenFileName(owner, title));
                }});
  registry.add({.name = "dialog_save",
                .args = {{"defaultPath", ArgType::Text},
                         {"filters", ArgType::Array},
                         {"title", ArgType::Text}},
                .offered = bridge::kWebView,
                .gui = true,
                .run = [](const boost::json::object& args) {
                  const QString path = QFileDialog::getSaveFileName(
                      QApplication::activeWindow(), text_arg(args, "title"),
                      text_arg(args, "defaultPath"), filter_text(args));
                  // Kept as the same UTF-8 bytes that the page receives, so that take_chosen_path
                  // can match them later. A cancelled dialog adds nothing.
                  if (!path.isEmpty()) chosen_save_paths().insert(path.toStdString());
                  return path_or_null(path);
                }});
  registry.add(
      {.name = "open_external",
       .args = {{"url", ArgType::Text}},
       .offered = bridge::kWebView,
       .gui = true,
       .run = [](const boost::json::object& args) -> boost::json::value {
         // Strict mode makes a malformed address invalid, where Qt's default mode would try to
         // repair it.
         const QUrl url(text_arg(args, "url"), QUrl::StrictMode);
         const QString scheme = url.scheme().toLower();
         // The desktop opens an address with whatever program is registered for its scheme, so
         // only these three get through; file: and plain http: are refused. The scheme is
         // lowercased first, so the comparison ignores case.
         if (!url.isValid() || (scheme != "mailto" && scheme != "sms" && scheme != "https")) {
           throw CommandError(ErrorKind::Invalid,
                              "Only mailto:, sms: and https: addresses can be opened");
         }
         if (!QDesktopServices::openUrl(url)) {
           throw CommandError(ErrorKind::Failed, "Could not open " + url.toString().toStdString());
         }
         return nullptr;
       }});
  registry.add({.name = "print_document",
                .args = {{"paper", ArgType::Text}},
                .offered = bridge::kWebView,
                .gui = true,
                .run = [](const boost::json::object& args) -> boost::json::value {
                  const QString paper = text_arg(args, "paper");
                  // Unknown names have to stop here, because the choice below takes whatever is
                  // neither "a4" nor "roll_80mm" as half A4.
                  if (paper != "a4" && paper != "half_a4" && paper != "roll_80mm") {
                    throw CommandError(ErrorKind::Invalid, "Unknown paper: " + paper.toStdString());
                  }
                  MainWindow* window = main_window();
                  if (window == nullptr)
                    throw CommandError(ErrorKind::Failed, "No window to print");
                  // The print dialog runs its own event loop: answer first.
                  QTimer::singleShot(0, window, [window, paper] {
                    // The window is the timer's context object, so this call is dropped if the
                    // window is destroyed first.
                    window->print_document(paper == "a4"          ? MainWindow::Paper::A4
                                           : paper == "roll_80mm" ? MainWindow::Paper::Roll80
                                                                  : MainWindow::Paper::HalfA4);
                  });
                  // This answer says only that the print was queued. How it ended comes later,
                  // through the printer's finished signal.
                  return nullptr;
                }});
}

// callId is a double because JavaScript numbers are; whole numbers up to 2^53 come back unchanged.
// It is not interpreted here, just returned with the answer.
void WebBridge::invoke(double callId, const QString& name, const QString& argsJson) {
  boost::system::error_code ec;
  auto args = boost::json::parse(argsJson.toStdString(), ec);
  if (ec) {
    answer(callId, bridge::Answer::failure(ErrorKind::Invalid,
                                           name.toStdString() + ": arguments are not valid JSON"));
    return;
  }
  const std::string command = name.toStdString();
  // Null for an unknown name. Such a call skips both special cases below and is left to the
  // dispatcher to answer.
  const auto* entry = dispatcher_.registry().find(command);
  if (entry && entry->gui) {
    // Dialogs run their own event loop: leave the channel's handler first.
    QTimer::singleShot(0, this, [this, callId, command, args = std::move(args)] {
      // check must come before run, since the dialog commands read some arguments without testing
      // them. A refusal goes to the page as it stands and the command does not run.
      auto& registry = dispatcher_.registry();
      auto refusal = registry.check(command, args, bridge::kWebView);
      answer(callId, refusal ? *refusal : registry.run(*registry.find(command), args));
    });
    return;
  }
  // The chosen path is used up before the command is submitted, so a write that then fails needs a
  // new answer from the save dialog.
  if (entry && entry->writes_chosen_file && !take_chosen_path(args)) {
    answer(callId,
           bridge::Answer::failure(ErrorKind::Denied,
                                   "Files are saved only where the save dialog was answered"));
    return;
  }
  // The result may arrive after the window and its bridge are gone; the QPointer then reads as
  // null, where a plain pointer would dangle.
  QPointer<WebBridge> self(this);
  dispatcher_.submit(command, std::move(args), bridge::kWebView,
                     [self, callId](bridge::Answer result) {
                       // Queued delivery runs the answer from the event loop of the bridge's
                       // thread, whichever thread the callback came on, so the signal to the page
                       // is emitted there.
                       QMetaObject::invokeMethod(
                           self,
                           [self, callId, result = std::move(result)]() mutable {
                             if (self) self->answer(callId, std::move(result));
                           },
                           Qt::QueuedConnection);
                     });
}

// Uses up the answer and sends its envelope as one JSON text, the same form in which invoke
// receives the arguments.
void WebBridge::answer(double call_id, bridge::Answer answer) {
  const boost::json::value envelope = std::move(answer).envelope();
  emit answered(call_id, QString::fromStdString(json::to_text(envelope)));
}

}  // namespace roomvale::shell
