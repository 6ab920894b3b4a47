#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

// The chart of accounts as the rules read it: ledgers and groups by id.
namespace roomvale::accounting {

namespace nature {
inline constexpr std::string_view kAsset = "Asset";
inline constexpr std::string_view kLiability = "Liability";
inline constexpr std::string_view kIncome = "Income";
inline constexpr std::string_view kExpense = "Expense";
inline constexpr std::string_view kEquity = "Equity";
}  // namespace nature

// One of the five natures, exactly as written.
bool is_nature(std::string_view text);
// "Asset" and "Expense": a debit raises the balance.
bool is_debit_natured(std::string_view nature);

// Hashing that lets a map keyed by std::string be searched with a view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
template <typename T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// An index over the stored `ledgers` and `ledgerGroups`; the lists must
// outlive it. Entries that are not objects are skipped; of records sharing
// an id the first counts.
class Chart {
 public:
  Chart(const boost::json::array& groups, const boost::json::array& ledgers);
  // The document's `ledgerGroups` and `ledgers`.
  explicit Chart(const boost::json::object& document);

  const boost::json::object* ledger(std::string_view id) const;
  const boost::json::object* group(std::string_view id) const;
  // The group of a ledger, null when it cannot be found.
  const boost::json::object* group_of(const boost::json::object& ledger) const;

  // The nature of the ledger's group; "Asset" when the ledger or its group
  // cannot be found.
  std::string nature_of(std::string_view ledger_id) const;
  std::string nature_of(const boost::json::object& ledger) const;

  const boost::json::array& groups() const { return groups_; }
  const boost::json::array& ledgers() const { return ledgers_; }

 private:
  const boost::json::array& groups_;
  const boost::json::array& ledgers_;
  TextMap<const boost::json::object*> group_by_id_;
  TextMap<const boost::json::object*> ledger_by_id_;
};

}  // namespace roomvale::accounting
