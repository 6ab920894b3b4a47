#include "core/documents/company_details.hpp"

#include "core/store/app_store.hpp"
#include "core/store/document/company_details.hpp"
#include "core/store/document/document_keys.hpp"
#include "core/store/document/json_fields.hpp"
#include "host/db_file.hpp"

namespace roomvale::documents {

std::optional<CompanyDetails> company_details_from(const boost::json::value& stored) {
  if (!stored.is_object()) return std::nullopt;
  const auto& record = stored.get_object();
  return CompanyDetails{
      store::text_or_empty(record, store::company_field::kName),
      store::text_or_empty(record, store::company_field::kAddress),
      store::text_or_empty(record, store::company_field::kPhone),
      store::text_or_empty(record, store::company_field::kGstn)};
}

std::optional<CompanyDetails> read_company_details() noexcept {
  try {
    auto& store = store::app_data_store();
    // A report made before anything was loaded (the CLI on a fresh folder)
    // must not create the database just to find there is no company yet.
    if (!store.is_loaded() && !host::stat_db_file().as_object().at("exists").as_bool()) {
      return std::nullopt;
    }
    return company_details_from(store.read(store::key::kCompanyDetails));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace roomvale::documents
