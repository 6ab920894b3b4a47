// roomvale: the desktop application.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "core/app/allocator_settings.hpp"
#include "core/app/app_commands.hpp"
#include "core/bridge/dispatcher.hpp"
#include "shell/app_scheme.hpp"
#include "shell/crash_handler.hpp"
#include "shell/main_window.hpp"
#include "shell/single_instance.hpp"
#include "shell/web_bridge.hpp"

using namespace roomvale;

int main(int argc, char* argv[]) {
  app::tune_allocator();
  shell::install_crash_handler();
  try {
    shell::register_app_scheme();
    // Dates are read and typed the Indian way (dd/mm/yyyy) in every date field:
    // the web engine takes its language from the default locale when it starts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Roomvale");
    QApplication::setApplicationVersion("0.1.0");
    QApplication::setOrganizationDomain("roomvale.app");
    QApplication::setDesktopFileName("app.roomvale.roomvale");

    shell::SingleInstance instance(shell::instance_key());
    if (!instance.claim()) return 0;

    bridge::Registry registry;
    app::add_app_commands(registry);
    shell::WebBridge::add_gui_commands(registry);
    bridge::Dispatcher dispatcher(registry);

    shell::MainWindow window(dispatcher);
    QObject::connect(&instance, &shell::SingleInstance::activationRequested, &window,
                     &shell::MainWindow::bring_forward);
    window.show();
    return app.exec();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[Roomvale] Could not start: %s\n", e.what());
    return 1;
  }
}
