/*
 * Writes an export table as CSV text; header and data cells pass through the same escaping, and no
 * line break follows the last line.
 */
#include "core/documents/csv_export.hpp"

#include <vector>

namespace roomvale::documents {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool starts_like_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string csv_line(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    line += csv_cell(cells[i]);
  }
  return line;
}

}  // namespace

std::string csv_cell(std::string_view text) {
  std::string cell;
  if (starts_like_formula(text)) cell += '\'';
  for (char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  // Runs last so that the added apostrophe ends up inside the quotes: =1,2 first becomes '=1,2 and
  // then "'=1,2".
  if (cell.find_first_of("\",\n\r") != std::string::npos) cell = '"' + cell + '"';
  return cell;
}

std::string csv_file_text(const ExportTable& table) {
  std::string text(kByteOrderMark);
  text += csv_line(table.columns);
  for (const auto& row : table.rows) {
    text += "\r\n";
    text += csv_line(row);
  }
  return text;
}

}  // namespace roomvale::documents
