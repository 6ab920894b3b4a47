#pragma once
#include <boost/json/object.hpp>
#include <string>

namespace roomvale::store {

inline constexpr int kCurrentDbVersion = 1;

// The default database document: 32 keys in their fixed order, fresh copies
// of every default record each call.
boost::json::object default_document();

// The default document with every key of `loaded` laid over it: a loaded
// value replaces the default whatever it is (a stored null stays null), and
// keys the defaults lack follow the default keys in their loaded order. Used
// by normalise and by the restore of a backup.
boost::json::object lay_onto_defaults(boost::json::object loaded);

struct NormaliseOptions {
  std::string factory_password;        // password of the first account when there is none
  bool recovered_from_backup = false;  // the load fell back to a backup: write it back
};

struct NormaliseResult {
  boost::json::object document;
  bool changed = false;
};

// Lays a loaded document onto the defaults, then installs missing defaults,
// upgrades older records and repairs known damage, in a fixed order. Takes
// the document by value: a caller that hands it over (std::move) spares a
// copy of the whole document.
NormaliseResult normalise(boost::json::object loaded, const NormaliseOptions& options);

}  // namespace roomvale::store
