#pragma once
#include <string>

#include <boost/json/object.hpp>

namespace roomvale::store {

inline constexpr int kCurrentDbVersion = 1;

// The default database document: 32 keys in their fixed order, fresh copies
// of every default record each call.
boost::json::object default_document();

struct NormaliseOptions {
  std::string factory_password;        // password of the first account when there is none
  bool recovered_from_backup = false;  // the load fell back to a backup: write it back
};

struct NormaliseResult {
  boost::json::object document;
  bool changed = false;
};

// Lays a loaded document onto the defaults, then installs missing defaults,
// upgrades older records and repairs known damage, in a fixed order.
NormaliseResult normalise(const boost::json::object& loaded, const NormaliseOptions& options);

}  // namespace roomvale::store
