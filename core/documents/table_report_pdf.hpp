#pragma once
#include <optional>
#include <string>

#include "core/documents/export_table.hpp"
#include "core/store/records/company_details.hpp"

namespace roomvale::documents {

// Everything a PDF table report prints.
struct TableReport {
  std::string title;
  std::optional<store::CompanyDetails>
      company;               // none: the heading shows "ROOMVALE" and no address line
  std::string generated_on;  // "05 March 2026"
  ExportTable table;
};

// The report as PDF bytes: A4 pages with the company heading on the first,
// the column header row repeated on every page, zebra-striped rows whose long
// texts wrap, and "Page n of N  •  company" at every foot. Throws
// std::runtime_error when cairo cannot produce the file.
std::string render_table_report_pdf(const TableReport& report);

}  // namespace roomvale::documents
