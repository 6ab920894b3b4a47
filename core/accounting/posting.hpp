#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/records/voucher_number.hpp"

// Building postings and putting them in front of the posting list: the one
// way every flow writes a `Transaction`. Used inside a DataStore::write, on
// the list that write will commit, so numbers drawn here are drawn inside
// the write.
namespace roomvale::accounting {

inline constexpr std::string_view kAmountRefusal = "Amount must be a number greater than zero";

// What a flow knows about one posting; the module adds the id, the stored
// date, the whole-rupee amount and the voucher number.
struct NewPosting {
  std::string voucher_type{};  // "Receipt", "Payment", …
  std::string ledger_id{};
  std::string category{};  // the ledger's name, or the flow's caption
  std::string type{};      // the ledger's nature at posting time
  double amount = 0;       // rupees; rounded here
  bool is_debit = true;
  std::string payment_mode{};
  std::int64_t at_ms = 0;  // the moment, stored as ISO 8601 UTC
  // The stored date when the flow already holds it as text (a stock
  // movement dates its log and its lines alike); empty: `at_ms`.
  std::string date{};
  std::string description{};
  std::optional<boost::json::object> metadata{};
  std::string id{};      // empty: a fresh id from the id source
  bool numbered = true;  // false: the next load's backfill numbers it
  // A number the flow fixes itself (stock lines store "" and leave the
  // numbering to the backfill), stored right after `voucherType`; the batch
  // draws none for such a posting.
  std::optional<std::string> voucher_no{};
  // Further top-level fields some flows carry (`receiptNo`, …).
  boost::json::object fields{};
};

// The stored record of one posting as PostingBatch::add builds it, without
// its amount check and without a drawn number: for flows that decide
// themselves which lines are due and where they go (lines that replace
// others, or are gathered from several steps before one list is written).
boost::json::object posting_record(const NewPosting& posting);

// Writes a posting's own fields (date, voucher type, type, ledger, category,
// amount, description, payment mode and side) over a stored record, each in
// its place; the id, the number, the metadata and every other field stay.
void rewrite_posting(boost::json::object& record, const NewPosting& posting);

// Postings added to one list: each is built, numbered after every number the
// list and the batch already hold, and goes in front of the list, the
// batch's postings in the order they were added.
//   PostingBatch batch(read_list);
//   batch.add(posting);            // throws CommandError (invalid) below ₹1
//   set[key::kTransactions] = std::move(batch).list();
class PostingBatch {
 public:
  explicit PostingBatch(boost::json::array transactions);

  // A copy of the stored record. Throws kAmountRefusal (invalid) when the amount, in
  // whole rupees, is below 1 or not finite.
  boost::json::object add(const NewPosting& posting);

  // The batch's postings followed by the list.
  boost::json::array list() &&;

 private:
  boost::json::array transactions_;
  store::VoucherNumbering numbering_;
  std::vector<boost::json::object> added_;
};

// The posting list as the accounting screens read it (legacy records in
// today's terms; see store::read_legacy_transaction); entries that are not
// objects stay as they are.
boost::json::array read_posting_list(const boost::json::array& transactions);

}  // namespace roomvale::accounting
