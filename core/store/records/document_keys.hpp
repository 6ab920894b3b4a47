/*
 * Ties the code to the key spellings found in stored databases. If a text here changed,
 * `lay_onto_defaults` would append the old key of an existing file as an unknown one, while the
 * new key kept its default, so the stored data would seem to vanish. The key order of a new
 * document comes from the assignments in `default_document`, so a new key has to be added there as
 * well.
 */
#pragma once
#include <string_view>

// The top-level keys of the database document, in the order of the default
// document. Every module names document keys through these constants.
namespace roomvale::store::key {

// A new document gets `kCurrentDbVersion`; a loaded document's own version replaces it when laid
// over the defaults.
inline constexpr std::string_view kDbVersion = "dbVersion";
inline constexpr std::string_view kRooms = "rooms";
inline constexpr std::string_view kRoomTypes = "roomTypes";
inline constexpr std::string_view kFloors = "floors";
inline constexpr std::string_view kAddons = "addons";
inline constexpr std::string_view kBookings = "bookings";
inline constexpr std::string_view kCustomers = "customers";
inline constexpr std::string_view kTransactions = "transactions";
inline constexpr std::string_view kInventory = "inventory";
inline constexpr std::string_view kInventoryLogs = "inventoryLogs";
inline constexpr std::string_view kServices = "services";
// Null until details are first saved, which is how `has_company_details` tells a new hotel from a
// set-up one.
inline constexpr std::string_view kCompanyDetails = "companyDetails";
inline constexpr std::string_view kPrintConfig = "printConfig";
inline constexpr std::string_view kLedgerGroups = "ledgerGroups";
inline constexpr std::string_view kLedgers = "ledgers";
// A plain number starting at 0, unlike the lists around it.
inline constexpr std::string_view kClosingStock = "closingStock";
inline constexpr std::string_view kBookingCounter = "bookingCounter";
inline constexpr std::string_view kAuditLogs = "auditLogs";
inline constexpr std::string_view kVoidedBookings = "voidedBookings";
inline constexpr std::string_view kUsers = "users";
inline constexpr std::string_view kFinancialYears = "financialYears";
inline constexpr std::string_view kGodowns = "godowns";
inline constexpr std::string_view kMenuItems = "menuItems";
inline constexpr std::string_view kRestaurantOrders = "restaurantOrders";
inline constexpr std::string_view kMenuCategories = "menuCategories";
inline constexpr std::string_view kRestaurantStock = "restaurantStock";
inline constexpr std::string_view kRestaurantStockLogs = "restaurantStockLogs";
inline constexpr std::string_view kStockCategories = "stockCategories";
inline constexpr std::string_view kStockUnits = "stockUnits";
inline constexpr std::string_view kRestaurantSettings = "restaurantSettings";
// A number starting at 0 and kept apart from `bookingCounter`, so the two count independently.
inline constexpr std::string_view kRestaurantCounter = "restaurantCounter";
inline constexpr std::string_view kBackupSettings = "backupSettings";

}  // namespace roomvale::store::key
