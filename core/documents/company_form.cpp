/*
 * Reads the hotel's details from a command's arguments under the store's own field names, so the
 * form must send exactly those keys.
 */
#include "core/documents/company_form.hpp"

#include "core/bridge/command_args.hpp"

namespace roomvale::documents {

store::CompanyDetails company_details_arg(const boost::json::object& args) {
  using bridge::text_arg;
  namespace field = store::company_field;
  return {.name = text_arg(args, field::kName),
          .address = text_arg(args, field::kAddress),
          .phone = text_arg(args, field::kPhone),
          .gstn = text_arg(args, field::kGstn)};
}

}  // namespace roomvale::documents
