/*
 * Serves the web interface to the engine from the program's Qt resources, under a URL scheme of
 * its own. For each request requestStarted checks the host, has resource_for map the URL path to a
 * resource, reads that whole and replies with the type mime_for finds by its extension. A path
 * that matches no resource file gets index.html.
 */
#include "shell/app_scheme.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace roomvale::shell {
namespace {

QByteArray mime_for(const QString& path) {
  static const QMap<QString, QByteArray> kTypes = {
      {"html", "text/html"},   {"js", "text/javascript"},    {"mjs", "text/javascript"},
      {"css", "text/css"},     {"svg", "image/svg+xml"},     {"png", "image/png"},
      {"ico", "image/x-icon"}, {"json", "application/json"}, {"woff2", "font/woff2"},
      {"woff", "font/woff"},   {"ttf", "font/ttf"},          {"txt", "text/plain"},
  };
  return kTypes.value(path.section('.', -1).toLower(), "application/octet-stream");
}

QString resource_for(const QString& url_path) {
  if (url_path == "/qwebchannel.js") return ":/qtwebchannel/qwebchannel.js";
  const QString candidate = ":/ui" + url_path;
  // QFile::exists also accepts a resource folder, which cannot be read as a file, hence the isDir
  // test.
  if (!url_path.contains("..") && url_path != "/" && QFile::exists(candidate) &&
      !QFileInfo(candidate).isDir()) {
    return candidate;
  }
  return ":/ui/index.html";
}

}  // namespace

void register_app_scheme() {
  QWebEngineUrlScheme scheme(kScheme);
  // Host syntax gives the URLs a host part, the "app" that requestStarted compares.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Not a local scheme: the engine treats local schemes like file: and then
  // refuses history changes of the path, which real-path routes need.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void AppSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (job->requestUrl().host() != "app") {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  const QString resource = resource_for(job->requestUrl().path());
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The engine reads the buffer after this method has returned; as a child of the job it lives
  // exactly as long as needed.
  auto* buffer = new QBuffer(job);
  buffer->setData(file.readAll());
  buffer->open(QIODevice::ReadOnly);
  job->reply(mime_for(resource), buffer);
}

}  // namespace roomvale::shell
