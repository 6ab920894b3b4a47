#pragma once
#include <string_view>

#include "core/documents/document_description.hpp"

namespace roomvale::documents {

// A made-up but realistic description of each document type, for the
// "Printing" tab's preview and test print: dated by the clock, numbered like
// the hotel's own papers (`hotel_name` gives the initials). A type other than
// the six is refused with "Unknown document type: {type}" (invalid).
DocumentDescription sample_description(std::string_view type, std::string_view hotel_name);

}  // namespace roomvale::documents
