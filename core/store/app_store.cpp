/*
 * Holds the process's one data store and its audit logger, each built on its first call. The
 * logger asks for the store while being built, so the store comes first and, at exit, is destroyed
 * last.
 */
#include "core/store/app_store.hpp"

#include "core/store/installation_settings.hpp"

namespace roomvale::store {

DataStore& app_data_store() {
  static DataStore store(installation_settings());
  return store;
}

AuditLogger& app_audit_logger() {
  static AuditLogger logger(app_data_store());
  return logger;
}

}  // namespace roomvale::store
