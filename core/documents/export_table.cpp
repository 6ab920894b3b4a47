/*
 * Turns exported JSON rows into a table of texts with the first row deciding the columns;
 * row_object guards each row's type and cell_text words each value.
 */
#include "core/documents/export_table.hpp"

#include <boost/json/object.hpp>

#include "core/common/command_error.hpp"
#include "core/common/refuse.hpp"
#include "core/json/json_text.hpp"

namespace roomvale::documents {
namespace {

const boost::json::object& row_object(const boost::json::value& row) {
  if (!row.is_object())
    throw CommandError(ErrorKind::Failed, "Every exported row must be an object");
  return row.get_object();
}

}  // namespace

ExportTable export_table_from_rows(const boost::json::array& rows) {
  // Has to come before rows.front(), which needs at least one row.
  if (rows.empty()) refuse("No data to export");
  ExportTable table;
  for (const auto& field : row_object(rows.front())) table.columns.emplace_back(field.key());
  if (table.columns.empty()) refuse("No data to export");

  table.rows.reserve(rows.size());
  for (const auto& row : rows) {
    const auto& record = row_object(row);
    std::vector<std::string> cells;
    cells.reserve(table.columns.size());
    // Later rows are matched by name: {a: 1, b: 2} followed by {b: 3, c: 4} gives columns a, b and
    // a second row of "" and "3"; c is dropped.
    for (const auto& column : table.columns) cells.push_back(cell_text(record.if_contains(column)));
    table.rows.push_back(std::move(cells));
  }
  return table;
}

std::string cell_text(const boost::json::value* value) {
  if (value == nullptr || value->is_null()) return {};
  if (value->is_string()) return std::string(value->get_string());
  return json::to_text(*value);
}

}  // namespace roomvale::documents
