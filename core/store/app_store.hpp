#pragma once
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::store {

// The data store of this process, built on first use from the installation
// settings, and the audit logger writing to it. Core thread only.
DataStore& app_data_store();
AuditLogger& app_audit_logger();

}  // namespace roomvale::store
