#pragma once
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <vector>

namespace roomvale::documents {

// The rows a screen exports, reduced to texts: the columns are the first
// row's names in order, and every row holds one text per column.
struct ExportTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// Throws CommandError(Invalid, "No data to export") when there is nothing to
// write (no rows, or a first row without fields) and CommandError(Failed)
// when a row is not an object.
ExportTable export_table_from_rows(const boost::json::array& rows);

// A value as an exported cell: empty when missing or null, texts as they
// stand, everything else in its JSON form (numbers as 1500 or 2.75, flags as
// true / false).
std::string cell_text(const boost::json::value* value);

}  // namespace roomvale::documents
