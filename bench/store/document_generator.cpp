/*
 * Builds a hotel document by playing through its trading days in order: each day adds bookings,
 * restaurant orders and stock movements to arrays that document() owns and finally moves into the
 * result. The money side of these events goes through posting(), which numbers the vouchers in one
 * running series. All random choices draw from one seeded engine, so adding, removing or
 * reordering a draw changes everything generated after it. Records refer to each other by ids
 * built from indexes, and the code that creates an id and the code that names it must keep the
 * same formula.
 */
#include "bench/store/document_generator.hpp"

#include <boost/json/array.hpp>
#include <cmath>
#include <random>
#include <string>

#include "core/common/clock.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/document.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::bench {
namespace {

namespace json = boost::json;

constexpr int kRooms = 30;
constexpr int kStockItems = 40;
// 64-bit on purpose: ten years are 3650 * 86,400,000 ms, about 3.2e11, far beyond a 32-bit int.
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kStartMs = 1'459'468'800'000;  // 2016-04-01 00:00 UTC

const char* const kFirstNames[] = {"Asha",  "Ravi",  "Meera", "Arjun",   "Fatima",
                                   "John",  "Priya", "Karan", "Lakshmi", "Vikram",
                                   "Sneha", "Imran", "Divya", "Rahul"};
const char* const kLastNames[] = {"Sharma", "Nair",  "Iyer", "Khan",   "D'Souza", "Reddy", "Patel",
                                  "Menon",  "Gupta", "Das",  "Pillai", "Singh",   "Joshi", "Rao"};
const char* const kCities[] = {"Kochi", "Bengaluru", "Chennai", "Mumbai",   "Pune",
                               "Delhi", "Madurai",   "Mysuru",  "Thrissur", "Hyderabad"};
// A dish's index here is its identity: menu() and add_order() both derive its id and price from
// it, and add_order() its stock item too. Reordering the list changes all of them together.
const char* const kDishes[] = {"Masala Dosa",     "Paneer Butter Masala", "Veg Biryani",
                               "Chicken Biryani", "Butter Naan",          "Fish Curry",
                               "Filter Coffee",   "Fresh Lime Soda",      "Gulab Jamun",
                               "Appam with Stew", "Tomato Soup",          "Gobi Manchurian"};
// Repeated entries act as weights: Cash and Online are each drawn two times in five, Bank one time
// in five.
const char* const kModes[] = {"Cash", "Online", "Bank", "Cash", "Online"};

// Good for one document: the serial counters and the random engine carry on from where they stand,
// so a second call of document() would not start again at 1.
class Generator {
 public:
  Generator(int years, std::uint64_t seed) : years_(years), random_(seed) {}

  json::object document() {
    json::object doc = store::default_document();
    doc["companyDetails"] = json::object{{"name", "Hotel Sea Breeze Palace"},
                                         {"address", "12 Beach Road, Fort Kochi, Kerala 682001"},
                                         {"phone", "04842211234"},
                                         {"email", "frontdesk@seabreeze.example"},
                                         {"gstn", "32ABCDE1234F1Z5"}};
    doc["rooms"] = rooms();
    doc["menuItems"] = menu();
    json::array bookings, customers, transactions, orders, inventory_logs, stock_logs;
    // A year is 365 days here, leap days left out, so 10 years are 3650 days.
    for (int day = 0; day < years_ * 365; ++day) {
      const std::int64_t day_ms = kStartMs + day * kDayMs;
      // The bound is drawn again at every test of the condition, which uses up a random number
      // each time. A day gets 8, 9 or 10 bookings: the ninth follows with a chance of 2/3, the
      // tenth with 1/3 after that. The two loops below work the same way, giving 23 to 27 orders
      // and 5 to 9 movements.
      for (int i = 0; i < 8 + static_cast<int>(random_() % 3); ++i) {
        add_booking(day_ms, bookings, customers, transactions);
      }
      for (int i = 0; i < 23 + static_cast<int>(random_() % 5); ++i) {
        add_order(day_ms, orders, transactions, stock_logs);
      }
      for (int i = 0; i < 5 + static_cast<int>(random_() % 5); ++i) {
        add_inventory_log(day_ms, inventory_logs, transactions);
      }
    }
    // Newest first, as the screens prepend.
    reverse(transactions);
    reverse(inventory_logs);
    reverse(stock_logs);
    doc["bookings"] = std::move(bookings);
    doc["customers"] = std::move(customers);
    doc["transactions"] = std::move(transactions);
    doc["restaurantOrders"] = std::move(orders);
    doc["inventory"] = stock_items();
    doc["inventoryLogs"] = std::move(inventory_logs);
    doc["restaurantStockLogs"] = std::move(stock_logs);
    doc["auditLogs"] = audit_trail(kStartMs + years_ * 365 * kDayMs);
    // The counters hold the last serial number handed out, so they agree with the newest booking
    // and order.
    doc["bookingCounter"] = booking_serial_;
    doc["restaurantCounter"] = order_serial_;
    return doc;
  }

 private:
  // Gives 0 to n - 1. `n` must be above zero, as the remainder of a division by zero is undefined.
  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  template <typename T, std::size_t N>
  const T& pick_of(const T (&list)[N]) {
    return list[pick(static_cast<int>(N))];
  }
  std::string iso(std::int64_t ms) { return Clock::iso_utc(ms); }
  // Adds a running offset of 0 to 996 to the time, so that records made for the same ms differ:
  // the first call with 1000 gives "1001", the next "1002". The offset comes round again after 997
  // calls.
  std::string next_ms_id(std::int64_t ms) { return std::to_string(ms + (++id_bump_ % 997)); }
  static void reverse(json::array& list) { std::reverse(list.begin(), list.end()); }

  json::array rooms() {
    json::array list;
    for (int i = 0; i < kRooms; ++i) {
      // Ten rooms to a floor: i = 0 is room 101, i = 9 is 110 and i = 29 is 310. The ordinal
      // endings below cover floors 1 to 3, which is as far as 30 rooms go.
      const int floor = i / 10 + 1;
      list.push_back(json::object{{"id", "room_" + std::to_string(i + 1)},
                                  {"number", std::to_string(floor * 100 + i % 10 + 1)},
                                  {"typeId", std::to_string(i % 3 + 1)},
                                  {"floor", std::to_string(floor) +
                                                (floor == 1   ? "st"
                                                 : floor == 2 ? "nd"
                                                              : "rd") +
                                                " Floor"},
                                  {"status", "available"}});
    }
    return list;
  }

  json::array menu() {
    json::array list;
    int i = 0;
    for (const char* dish : kDishes) {
      // add_order() rebuilds this id and the price below from the dish index alone, without
      // looking at the menu, so a change to either formula must be made in both places. Prices run
      // from 80 to 240 and start over at the tenth dish.
      list.push_back(json::object{{"id", "menu_" + std::to_string(1459468800000 + i)},
                                  {"name", dish},
                                  {"category", i % 2 ? "Main Course" : "Starters"},
                                  {"price", 80 + 20 * (i % 9)},
                                  {"taxPercent", 5},
                                  {"isActive", true}});
      ++i;
    }
    return list;
  }

  // Makes one ledger posting and takes the next voucher number. The number's prefix is the voucher
  // type's first letter and "V-", so a Receipt may be RV-7 and the Journal after it JV-8: one
  // series runs across all types, leaving gaps within each.
  json::object posting(std::int64_t ms, const char* ledger, double amount, bool debit,
                       const char* voucher, const char* mode, const std::string& receipt,
                       const char* kind, const char* description) {
    json::object t{
        {"id", next_ms_id(ms)},
        {"date", iso(ms)},
        {"voucherType", voucher},
        {"voucherNo", std::string(voucher).substr(0, 1) + "V-" + std::to_string(++voucher_serial_)},
        {"type", debit ? "Asset" : "Income"},
        {"ledgerId", ledger},
        {"category", kind},
        {"amount", amount},
        {"description", description},
        {"paymentMode", mode},
        {"isDebit", debit}};
    // receiptNo is left out when there is none, while the metadata below keeps its bookingId key
    // with an empty text. For restaurant postings that key carries the order reference.
    if (!receipt.empty()) t["receiptNo"] = receipt;
    t["metadata"] = json::object{{"type", kind}, {"bookingId", receipt}};
    return t;
  }

  void add_booking(std::int64_t day_ms, json::array& bookings, json::array& customers,
                   json::array& transactions) {
    // Arrival is on a full hour from 10:00 to 19:00 UTC of the given day.
    const std::int64_t in_ms = day_ms + (10 + pick(10)) * 3'600'000;
    const int nights = 1 + pick(3);
    const std::string id = store::format_serial_number(++booking_serial_, in_ms, "HSBP");
    std::string customer_id;
    // The empty test comes first because the other branch picks from the list and needs at least
    // one guest. After the first booking, six in ten bring a new guest and the rest go to a guest
    // already listed.
    if (customers.empty() || pick(10) < 6) {
      customer_id = next_ms_id(in_ms);
      const std::string name = std::string(pick_of(kFirstNames)) + " " + pick_of(kLastNames);
      customers.push_back(json::object{
          {"id", customer_id},
          {"name", name},
          {"phone",
           std::to_string(9000000000LL + static_cast<std::int64_t>(random_() % 999999999))},
          {"email", ""},
          {"idProofType", "Aadhaar"},
          {"idProofNo",
           std::to_string(100000000000LL + static_cast<std::int64_t>(random_() % 899999999999LL))},
          {"idProofImage", ""},
          {"address", std::string(pick_of(kCities)) + ", India"},
          {"pincode", std::to_string(600000 + pick(99999))},
          {"vehicleNo", pick(3) == 0 ? "KL07AB" + std::to_string(1000 + pick(8999)) : ""}});
    } else {
      customer_id =
          std::string(customers[static_cast<std::size_t>(pick(static_cast<int>(customers.size())))]
                          .at("id")
                          .as_string());
    }
    // For example a rate of 2500 for 2 nights with an extra of 200 makes a total of 5200. With a
    // discount of 100 and an advance of 500, totalBill is 5100 and the balance posted at check-out
    // is 4600.
    const int rate = (pick(3) + 1) * 1000 + 500 * pick(2);
    const double total = rate * nights + 200 * pick(3);
    const double advance = pick(10) < 7 ? 500.0 * (1 + pick(4)) : 0.0;
    const double discount = pick(8) == 0 ? 100.0 * (1 + pick(5)) : 0.0;
    const char* mode = pick_of(kModes);
    // The check-out date is the arrival plus the nights less three hours, so an arrival at 14:00
    // leaves at 11:00, matching the two fixed time texts.
    json::object booking{
        {"id", id},
        {"customerId", customer_id},
        {"roomIds", json::array{"room_" + std::to_string(1 + pick(kRooms))}},
        {"checkInDate", iso(in_ms)},
        {"checkInTime", "14:00"},
        {"checkOutDate", iso(in_ms + nights * kDayMs - 3 * 3'600'000)},
        {"checkOutTime", "11:00"},
        {"status", "checked-out"},
        {"members",
         json::object{{"males", 1 + pick(2)}, {"females", pick(2)}, {"children", pick(2)}}},
        {"advancePayment", advance},
        {"advanceReceiptNo", id},
        {"purposeOfVisit", pick(2) ? "Leisure" : "Business"},
        {"comingFrom", pick_of(kCities)},
        {"goingTo", pick_of(kCities)},
        {"referenceBy", ""},
        {"addons", json::array()},
        {"services", json::array()},
        {"bookingDate", iso(in_ms)},
        {"checkedInBy", json::object{{"id", "u_default_superadmin"},
                                     {"displayName", "Administrator"},
                                     {"username", "admin"},
                                     {"role", "superadmin"}}},
        {"paymentMode", mode},
        {"discount", discount},
        {"totalBill", total - discount}};
    if (advance > 0) booking["advancePaymentMode"] = "Cash";
    bookings.push_back(std::move(booking));
    // Same condition as the advancePaymentMode key above, so a booking shows an advance mode
    // exactly when a posting for it exists.
    if (advance > 0) {
      transactions.push_back(posting(in_ms, "l5", advance, false, "Receipt", "Cash", id,
                                     "advance_received", "Advance received"));
    }
    const std::int64_t out_ms = in_ms + nights * kDayMs;
    // Together with the advance this adds up to totalBill, 500 + 4600 = 5100 in the example above.
    // The discount is already taken off here, and its own debit posting follows only when there is
    // one.
    transactions.push_back(posting(out_ms, "l3", total - discount - advance, false, "Receipt", mode,
                                   id, "checkout_balance", "Room charges at check-out"));
    if (discount > 0) {
      transactions.push_back(posting(out_ms, "l6", discount, true, "Journal", "Journal", id,
                                     "discount", "Discount allowed"));
    }
  }

  void add_order(std::int64_t day_ms, json::array& orders, json::array& transactions,
                 json::array& stock_logs) {
    // Between 07:00 and just before 22:00, so an order never slips into the next day.
    const std::int64_t ms = day_ms + (7 + pick(15)) * 3'600'000 + pick(3'600'000);
    const std::string reference = store::format_serial_number(++order_serial_, ms, "HSBP", "-R");
    json::array items;
    double subtotal = 0, tax = 0;
    // The number of lines, 1 to 4, is drawn once as the start value and counted down, unlike the
    // loops in document(). The same dish may come up on more than one line.
    for (int i = 1 + pick(4); i > 0; --i) {
      const int dish = pick(static_cast<int>(std::size(kDishes)));
      const int qty = 1 + pick(3);
      const double price = 80 + 20 * (dish % 9);
      // Rounds half up to a whole amount. Every line is a multiple of 20, so 5% is whole already
      // (300 gives 15) and the rounding only removes floating-point error.
      const double line = price * qty, line_tax = std::floor(line * 0.05 + 0.5);
      subtotal += line;
      tax += line_tax;
      items.push_back(json::object{{"menuItemId", "menu_" + std::to_string(1459468800000 + dish)},
                                   {"name", kDishes[dish]},
                                   {"qty", qty},
                                   {"unitPrice", price},
                                   {"taxPercent", 5},
                                   {"lineSubtotal", line},
                                   {"lineTax", line_tax},
                                   {"lineTotal", line + line_tax},
                                   {"addedAt", iso(ms)}});
      // About one line in three also records a use of stock, under rstk_0 to rstk_11 by dish
      // index. The generator adds no restaurant stock items of its own, so a caller that needs
      // them must supply these ids.
      if (pick(3) == 0) {
        stock_logs.push_back(json::object{{"id", "rsl_" + next_ms_id(ms)},
                                          {"itemId", "rstk_" + std::to_string(dish)},
                                          {"type", "consume"},
                                          {"qty", 0.25 * qty},
                                          {"date", iso(ms)},
                                          {"note", "Order " + reference}});
      }
    }
    const double total = subtotal + tax;
    const std::string id = "ord_" + next_ms_id(ms);
    const char* mode = pick_of(kModes);
    // Each order is settled at once: its single payment equals the total, and the balance is 0.
    orders.push_back(
        json::object{{"id", id},
                     {"reference", reference},
                     {"type", pick(3) ? "outside" : "inside"},
                     {"paymentType", "prepaid"},
                     {"status", "paid"},
                     {"customerId", ""},
                     {"tableNo", std::to_string(1 + pick(12))},
                     {"items", std::move(items)},
                     {"subtotal", subtotal},
                     {"tax", tax},
                     {"discount", 0},
                     {"total", total},
                     {"payments", json::array{json::object{{"id", "pay_" + next_ms_id(ms)},
                                                           {"date", iso(ms)},
                                                           {"amount", total},
                                                           {"mode", mode}}}},
                     {"amountPaid", total},
                     {"balance", 0},
                     {"createdAt", iso(ms)},
                     {"settledAt", iso(ms)},
                     {"waiterName", pick_of(kFirstNames)}});
    // The sale is split into two credits that add up to the order total: a subtotal of 300 goes to
    // l4 and its tax of 15 to l9.
    transactions.push_back(posting(ms, "l4", subtotal, false, "Receipt", mode, reference,
                                   "restaurant_revenue", "Restaurant sale"));
    transactions.push_back(posting(ms, "l9", tax, false, "Receipt", mode, reference,
                                   "restaurant_tax", "GST on restaurant sale"));
  }

  // Movements of the 40 stock items, as the stock screen writes them.
  void add_inventory_log(std::int64_t day_ms, json::array& logs, json::array& transactions) {
    const std::int64_t ms = day_ms + pick(static_cast<int>(kDayMs));
    // One movement in four is a purchase. Its price of 45 is the same as the lastPrice in
    // stock_items() and the rate used for the posting below.
    const bool purchase = pick(4) == 0;
    const int qty = 1 + pick(20);
    logs.push_back(
        json::object{{"id", next_ms_id(ms)},
                     {"itemId", "inv_" + std::to_string(pick(kStockItems))},
                     {"type", purchase ? "received" : "taken"},
                     {"logType", purchase ? "purchase" : "consume"},
                     {"quantity", qty},
                     {"price", purchase ? 45 : 0},
                     {"description", purchase ? "Stock received" : "Issued to housekeeping"},
                     {"godownId", "gd_main"},
                     {"date", iso(ms)}});
    // Only purchases reach the books; goods taken out leave a log entry and no posting. Twenty
    // pieces cost 45 * 20 = 900, and the empty receipt keeps receiptNo off the posting.
    if (purchase) {
      transactions.push_back(posting(ms, "l7", 45.0 * qty, true, "Payment", "Cash", "",
                                     "inventory_purchase", "Stock purchase"));
    }
  }

  // The items the movements name: every fifth one non-consumable, each with
  // some stock in both default godowns.
  static json::array stock_items() {
    static const char* const kKinds[] = {"Soap",      "Shampoo",   "Towel",      "Tea Bags",
                                         "Detergent", "Bed Sheet", "Tissue Box", "Water Bottle"};
    json::array list;
    // No random draws here, so the call can move without changing the rest of the document. The
    // quantities are fixed figures, not the sum of the logged movements.
    for (int i = 0; i < kStockItems; ++i) {
      const bool returnable = i % 5 == 0;
      // Eight kinds in five rounds give 40 different names: item 9 is "Shampoo 2".
      const std::string name = std::string(kKinds[i % 8]) + " " + std::to_string(i / 8 + 1);
      // currentStock has to equal the sum over the godowns: 120 + i is 100 + i in gd_main plus 20
      // in gd_1.
      list.push_back(json::object{{"id", "inv_" + std::to_string(i)},
                                  {"name", name},
                                  {"category", returnable ? "Linen" : "Amenities"},
                                  {"unit", "pcs"},
                                  {"currentStock", 120 + i},
                                  {"minThreshold", 10},
                                  {"lastPrice", 45},
                                  {"assetType", "Current Asset"},
                                  {"ledgerId", ""},
                                  {"itemType", returnable ? "non_consumable" : "consumable"},
                                  {"godownStock", json::object{{"gd_main", 100 + i}, {"gd_1", 20}}},
                                  {"inUseCount", 0}});
    }
    return list;
  }

  json::array audit_trail(std::int64_t end_ms) {
    json::array list;
    // Fills the trail to its cap whatever the number of years. Entry 0 is the newest, at end_ms,
    // and each further one is ten minutes older, so the list is newest first without a reverse.
    for (std::size_t i = 0; i < store::kMaxAuditEntries; ++i) {
      const std::int64_t ms = end_ms - static_cast<std::int64_t>(i) * 600'000;
      json::object entry{
          {"category", "booking"},
          {"action", pick(4) ? "create" : "checkout"},
          {"summary", "New booking " + std::to_string(i) + " — " + pick_of(kFirstNames)},
          {"entityId", std::to_string(ms)},
          {"amount", 500 * (1 + pick(6))},
          {"metadata", json::object{{"status", "checked-in"}, {"rooms", json::array{"101"}}}},
          {"performedBy", json::object{{"id", "u_default_superadmin"},
                                       {"displayName", "Administrator"},
                                       {"username", "admin"},
                                       {"role", "superadmin"}}}};
      list.push_back(store::make_audit_entry(entry, ms));
    }
    return list;
  }

  int years_;
  std::mt19937_64 random_;
  // Every counter is raised before use, so the first booking, order and voucher are number 1.
  std::int64_t booking_serial_ = 0, order_serial_ = 0, voucher_serial_ = 0, id_bump_ = 0;
};

}  // namespace

json::object generate_hotel_document(int years, std::uint64_t seed) {
  // A new Generator for each call, so equal arguments start from the same engine state and
  // counters.
  return Generator(years, seed).document();
}

void add_stock_ledgers(json::object& document, int count) {
  // The document must already have a ledgers array: indexing a missing key would create a null,
  // and as_array() throws on that.
  auto& ledgers = document["ledgers"].as_array();
  for (int i = 0; i < count; ++i) {
    // Ids count up from a fixed base, so a second call on the same document would repeat them.
    // Every seventh ledger opens with 250, which is 72 of the default 500.
    ledgers.push_back(json::object{{"id", std::to_string(1700000000000LL + i) + "_ledger"},
                                   {"name", "STOCK ITEM " + std::to_string(i)},
                                   {"groupId", "11"},
                                   {"openingBalance", i % 7 == 0 ? 250 : 0}});
  }
}

}  // namespace roomvale::bench
