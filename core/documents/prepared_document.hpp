#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>

#include "core/documents/document_description.hpp"
#include "core/store/records/company_details.hpp"
#include "core/store/records/print_config.hpp"

// The document template's rules: from a description, the print
// configuration and the company details to what the view draws, already
// worded (the view adds only its fixed captions).
namespace roomvale::documents {

// What applies when no configuration is given: "Premium Hospitality Audit",
// "Official Hospitality Protocol", every block shown, "Powered by Roomvale",
// on the producer's paper.
store::PrintConfig builtin_print_config(std::string_view format);

// The given configuration (a full `PrintConfig` record), or the built-in set
// on `default_format` when it is null. Anything else, and a default format
// other than "a4"/"half_a4", is refused with "Invalid print configuration"
// (invalid).
store::PrintConfig effective_print_config(const boost::json::value& given,
                                          std::string_view default_format);

// The `PreparedDocument` of docs/commands.md.
boost::json::object prepare_document(const DocumentDescription& description,
                                     const store::PrintConfig& config,
                                     const std::optional<store::CompanyDetails>& company);

}  // namespace roomvale::documents
