#pragma once
#include <string>
#include <string_view>

#include "core/documents/export_table.hpp"

namespace roomvale::documents {

// One cell as written to a CSV file. Text that a spreadsheet would run as a
// formula (leading "=", "+", "-", "@", tab or carriage return) gets a
// leading "'"; double quotes are doubled, and a cell holding a quote, comma
// or line break is wrapped in double quotes.
std::string csv_cell(std::string_view text);

// The whole file: a UTF-8 byte order mark (so spreadsheets read the text as
// UTF-8), the header line, then one line per row, lines joined with CR LF.
std::string csv_file_text(const ExportTable& table);

}  // namespace roomvale::documents
