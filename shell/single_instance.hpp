#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace roomvale::shell {

// One running copy per user profile. The first copy holds a lock file and
// listens on a local socket; a later copy finds the lock taken, sends
// "activate" to the first and ends.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& key);

  // True when this process is the running copy; otherwise the running copy
  // has been asked to come forward and this one should exit.
  bool claim();

 signals:
  void activationRequested();

 private:
  QString key_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};

// Key for this user profile: user id plus the configuration folder in use.
QString instance_key();

}  // namespace roomvale::shell
