#include "shell/single_instance.hpp"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include "host/storage_paths.hpp"

namespace roomvale::shell {

QString instance_key() {
  QString profile;
  try {
    profile = QString::fromStdString(host::path_to_text(host::config_dir()));
  } catch (...) {
    // No configuration folder: the user id alone tells copies apart.
  }
  const auto hash =
      QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
  return QStringLiteral("roomvale-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::SingleInstance(const QString& key) : key_(key) {}

bool SingleInstance::claim() {
  lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(key_ + ".lock"));
  lock_->setStaleLockTime(0);  // stale only when its process is gone
  if (lock_->tryLock(0)) {
    QLocalServer::removeServer(key_);  // a socket left by a copy that crashed
    connect(&server_, &QLocalServer::newConnection, this, [this] {
      while (auto* peer = server_.nextPendingConnection()) {
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
          if (peer->readAll().contains("activate")) emit activationRequested();
          peer->disconnectFromServer();
        });
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      }
    });
    server_.listen(key_);
    return true;
  }
  // The running copy may still be starting: give its socket a moment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (socket.waitForConnected(250)) {
      socket.write("activate\n");
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return false;
    }
    QThread::msleep(100);
  }
  return false;
}

}  // namespace roomvale::shell
