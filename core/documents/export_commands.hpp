#pragma once
#include <functional>
#include <optional>

#include "core/bridge/registry.hpp"
#include "core/store/records/company_details.hpp"

namespace roomvale::documents {

// `export_table` {format: "csv" | "pdf", rows, baseName, title?, path}: writes
// the rows as a CSV file (UTF-8 with byte order mark) or a PDF table report
// to the path the user chose, through the storage service's export writers.
void add_document_commands(bridge::Registry& registry);

// The same, with the company details of PDF reports taken from `company`.
using CompanyDetailsSource = std::function<std::optional<store::CompanyDetails>()>;
void add_document_commands(bridge::Registry& registry, CompanyDetailsSource company);

}  // namespace roomvale::documents
