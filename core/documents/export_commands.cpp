/*
 * Registers the export_table command, which writes a screen's rows to a file as CSV or as a PDF
 * report. The handler checks the format, reduces the rows to texts once for both kinds, then
 * branches; only the PDF branch asks for company details. These come from a function stored in the
 * handler, so the store is consulted when a PDF is exported and not when the command is
 * registered.
 */
#include "core/documents/export_commands.hpp"

#include <boost/json/object.hpp>
#include <string>

#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/documents/csv_export.hpp"
#include "core/documents/export_table.hpp"
#include "core/documents/table_report_layout.hpp"
#include "core/documents/table_report_pdf.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/company_details.hpp"
#include "core/store/records/document_keys.hpp"
#include "host/base64.hpp"
#include "host/db_file.hpp"

namespace roomvale::documents {
namespace {

namespace json = boost::json;

using bridge::optional_text_arg;
using bridge::text_arg;

void export_csv(const json::object& args, const ExportTable& table) {
  host::write_text_file(text_arg(args, "path"), csv_file_text(table));
}

// Takes the table by value so that its rows can move into the report instead of being copied.
// Rendering finishes before the file is written, so a failure while rendering leaves the chosen
// file untouched.
void export_pdf(const json::object& args, ExportTable table, const CompanyDetailsSource& company) {
  TableReport report;
  report.title = report_title(optional_text_arg(args, "title"), text_arg(args, "baseName"));
  report.company = company();
  report.generated_on = report_date_text(Clock::to_local(Clock::now_ms()));
  report.table = std::move(table);
  const std::string pdf = render_table_report_pdf(report);
  // The renderer gives raw bytes, while the writer is handed base64 text.
  host::write_binary_file(text_arg(args, "path"), host::base64_encode(pdf));
}

// The process's data store's company details; nullopt when there are none
// or the store cannot be read (a report is still worth printing then).
std::optional<store::CompanyDetails> read_company_details() noexcept {
  // Covers app_data_store itself as well: the function is noexcept, so an exception let out of
  // here would end the process.
  try {
    auto& store = store::app_data_store();
    // A report made before anything was loaded (the CLI on a fresh folder)
    // must not create the database just to find there is no company yet.
    if (!store.is_loaded() && !host::stat_db_file().as_object().at("exists").as_bool()) {
      return std::nullopt;
    }
    return store::company_details_from(store.read(store::key::kCompanyDetails));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

void add_document_commands(bridge::Registry& registry) {
  add_document_commands(registry, &read_company_details);
}

void add_document_commands(bridge::Registry& registry, CompanyDetailsSource company) {
  using bridge::ArgType;
  registry.add({.name = "export_table",
                .args = {{"format", ArgType::Text},
                         {"rows", ArgType::Array},
                         {"baseName", ArgType::Text},
                         {"title", ArgType::Text, false},
                         {"path", ArgType::Text}},
                .writes_chosen_file = true,
                .run = [company = std::move(company)](const json::object& args) {
                  const std::string format = text_arg(args, "format");
                  // Checked ahead of the rows, so an unknown format is reported even when the rows
                  // are empty as well.
                  if (format != "csv" && format != "pdf") {
                    throw CommandError(ErrorKind::Failed, "Unknown export format: " + format);
                  }
                  // Empty or malformed rows throw here, before either writer is reached.
                  ExportTable table = export_table_from_rows(bridge::list_arg(args, "rows"));
                  if (format == "csv") {
                    export_csv(args, table);
                  } else {
                    export_pdf(args, std::move(table), company);
                  }
                  return json::value(nullptr);
                }});
}

}  // namespace roomvale::documents
