// Seeded random damage to stored documents: the loader must always answer a
// complete document, one of its load errors or the host's read error, never
// crash or throw anything else, and never touch a file it refused.
#include <gtest/gtest.h>

#include <boost/json/array.hpp>
#include <chrono>
#include <map>
#include <random>

#include "core/store/document_text.hpp"
#include "core/store/records/document.hpp"
#include "core/store/store_errors.hpp"
#include "host/host_error.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;
using Random = std::mt19937_64;

// The generator runs on from one iteration to the next, so reaching iteration N again means
// replaying every one before it.
constexpr std::uint64_t kSeed = 0x526f6f6d76616c65;  // fixed: failures can be replayed
// Checked only between iterations, so the one under way when the time runs out still finishes.
constexpr auto kBudget = std::chrono::seconds(4);

// A small trading history touching every area the normalisation repairs.
json::object seed_document(const json::object& normalised) {
  // Starts from a full document, so keys that are not replaced below keep their normalised values.
  json::object doc = normalised;
  // Money appears both as numbers and as text, such as 4500.5 beside "150.5", and the second
  // booking lacks most of the first one's fields.
  doc["bookings"] =
      json::array{json::object{{"id", "260301-HTL-0001"},
                               {"totalBill", 4500.5},
                               {"discount", "150.5"},
                               {"advancePayment", "1000"},
                               {"roomIds", json::array{"r1"}}},
                  json::object{{"id", "B-57"}, {"totalBill", "2000"}, {"status", "checked-out"}}};
  // t1 points back to the first booking through metadata.bookingId. t2 has no metadata, a text
  // amount and a date without a time.
  doc["transactions"] = json::array{
      json::object{
          {"id", "t1"},
          {"ledgerId", "l3"},
          {"amount", 4500.4},
          {"isDebit", false},
          {"voucherType", "Receipt"},
          {"paymentMode", "Cash"},
          {"date", "2026-03-01T06:30:00.000Z"},
          {"metadata", json::object{{"type", "room_revenue"}, {"bookingId", "260301-HTL-0001"}}}},
      json::object{{"id", "t2"},
                   {"ledgerId", "l6"},
                   {"amount", "150"},
                   {"isDebit", true},
                   {"voucherType", "Journal"},
                   {"paymentMode", "Journal"},
                   {"date", "2026-03-02"}}};
  doc["inventory"] = json::array{
      json::object{{"id", "i1"}, {"name", "Bath Towel"}, {"category", "Linen"}, {"quantity", 40}},
      json::object{{"id", "i2"}, {"name", "Soap"}, {"quantity", "12"}}};
  doc["customers"] =
      json::array{json::object{{"id", "c1"}, {"name", "Asha"}, {"phone", "98450 12345"}}};
  doc["auditLogs"] = json::array{
      json::object{{"id", "a_1"}, {"metadata", json::object{{"rooms", json::array{"r1"}}}}}};
  return doc;
}

// Nesting far deeper than any record, still within what the parser accepts.
json::value deeply_nested() {
  // Built from the inside out: each pass wraps the previous value, which ends as 300 arrays around
  // one object.
  json::value deep = json::object{{"leaf", 1}};
  for (int i = 0; i < 300; ++i) deep = json::array{std::move(deep)};
  return deep;
}

// Up to depth 2 the draw has eight outcomes, two of them containers. From depth 3 on it is limited
// to cases 0 to 5, all scalars, so the recursion always ends.
json::value random_value(Random& random, int depth = 0) {
  static const char* texts[] = {"",     "0",         "150.5",      "-3", "1e3",  "abc", "null",
                                "true", "\u20B9 12", "2026-02-30", "l1", "Cash", " 7 "};
  switch (random() % (depth > 2 ? 6 : 8)) {
    case 0:
      return nullptr;
    case 1:
      return random() % 2 == 0;
    case 2:
      // The remainder is 0 to 2000, so the result lies between -1000 and 1000.
      return static_cast<std::int64_t>(random() % 2001) - 1000;
    case 3: {
      static const double numbers[] = {0.5, -2.5, 1e300, -1e-300, 4503599627370497.0, 12.345};
      return numbers[random() % std::size(numbers)];
    }
    case 4:
      return texts[random() % std::size(texts)];
    case 5:
      // Uses the full unsigned range, so about half of these values do not fit a signed 64-bit
      // integer.
      return static_cast<std::uint64_t>(random());
    case 6: {
      json::array list;
      for (std::uint64_t i = random() % 4; i > 0; --i)
        list.push_back(random_value(random, depth + 1));
      return list;
    }
    default: {
      json::object object;
      static const char* keys[] = {"id", "amount", "name", "category", "status", "users", "x"};
      for (std::uint64_t i = random() % 4; i > 0; --i) {
        // The same key can be drawn twice. The later value then replaces the earlier one, so three
        // draws may leave a single member.
        object[keys[random() % std::size(keys)]] = random_value(random, depth + 1);
      }
      return object;
    }
  }
}

// Replaces, removes or adds one node somewhere in the tree.
void mutate_tree(json::value& root, Random& random) {
  // The pointer walks down inside the caller's tree, so the write at the end changes that tree and
  // not a copy. Each non-empty container is entered with a chance of two in three; otherwise, or
  // at a scalar or an empty container, the walk stops there.
  json::value* node = &root;
  while (true) {
    if (auto* object = node->if_object(); object && !object->empty() && random() % 3 != 0) {
      auto it = object->begin() + static_cast<std::ptrdiff_t>(random() % object->size());
      if (random() % 6 == 0) {
        // The removal is this call's whole change: the chosen member no longer exists, so there is
        // nothing to walk into. At the first level this drops an entire top-level key.
        object->erase(it);
        return;
      }
      node = &it->value();
    } else if (auto* list = node->if_array(); list && !list->empty() && random() % 3 != 0) {
      node = &(*list)[random() % list->size()];
    } else {
      break;
    }
  }
  // If the walk stopped at once, node is still the root and the whole document may be replaced by
  // a scalar or a list.
  if (random() % 32 == 0) {
    *node = deeply_nested();
  } else if (auto* list = node->if_array(); list && random() % 2 == 0) {
    // Half of the lists reached here grow by one element, and the others are replaced like any
    // other node.
    list->push_back(random_value(random));
  } else {
    *node = random_value(random);
  }
}

// Applies one kind of damage at one random position. It works on bytes, so it can cut a multi-byte
// character in two.
void mutate_text(std::string& text, Random& random) {
  static const char* tokens[] = {
      "{",    "}",     "[",  "]",       ",",    ":",       "\"",
      "null", "1e999", "-0", "\\u0000", "\xFF", "\\ud800", "\xEF\xBB\xBF",
      "0x10", "NaN"};
  // Keeps the remainder below from dividing by zero.
  if (text.empty()) text = "{";
  const std::size_t at = random() % text.size();
  switch (random() % 5) {
    case 0:
      // Flips a single bit. Flipping the top bit of an ASCII character, such as 0x61 to 0xE1,
      // gives a byte that is not UTF-8 on its own.
      text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8)));
      break;
    case 1:
      text.resize(at);
      break;
    case 2:
      // Removes 0 to 63 bytes, fewer near the end of the text, so this case can also leave it
      // unchanged.
      text.erase(at, random() % 64);
      break;
    case 3:
      text.insert(at, tokens[random() % std::size(tokens)]);
      break;
    default:
      // Between 1 and 2000 opening brackets with nothing to close them, to strain the parser's
      // depth handling.
      text.insert(at, std::string(random() % 2000 + 1, random() % 2 ? '[' : '{'));
      break;
  }
}

using LoaderFuzzTest = StoreTest;

TEST_F(LoaderFuzzTest, DamagedDocumentsGiveADocumentOrALoadError) {
  auto store = make_store();
  store->initialize();
  // The seed needs the normalised document, which exists only once the store has been initialised.
  const json::object base = seed_document(store->reload());
  const std::string good_backup = default_envelope()->seal(document_text(json::value(base)));
  const auto default_keys = default_document();

  Random random(kSeed);
  std::map<std::string, int> outcomes;
  const auto deadline = std::chrono::steady_clock::now() + kBudget;
  int iteration = 0;
  for (; std::chrono::steady_clock::now() < deadline; ++iteration) {
    // A fresh copy each time, so damage does not pile up over the iterations.
    json::value tree = base;
    for (std::uint64_t n = random() % 4 + 1; n > 0; --n) mutate_tree(tree, random);
    std::string text = document_text(tree);
    // Damage done before sealing sits inside an intact envelope and reaches the JSON parser;
    // damage done after sealing hits the envelope itself. Half of the inputs stay unsealed.
    if (random() % 3 == 0) mutate_text(text, random);
    if (random() % 2 == 0) {
      text = default_envelope()->seal(text);
      if (random() % 8 == 0) mutate_text(text, random);
    }
    // Clears backups left by earlier iterations, so a recovery can draw only on what this one
    // provides.
    fs::remove_all(backup_dir());
    if (random() % 4 == 0) write_backup(1000 + static_cast<std::uint64_t>(iteration), good_backup);
    write_db(text);

    try {
      const json::object& loaded = store->reload();
      for (const auto& member : default_keys) {
        ASSERT_TRUE(loaded.contains(member.key()))
            << "iteration " << iteration << " lost " << member.key();
      }
      // The file is read back and opened, so whatever was repaired or recovered must be on disk
      // exactly as reload() returned it.
      ASSERT_EQ(db_document(), loaded) << "iteration " << iteration;
      ++outcomes[store->take_recovery_notice() ? "recovered from a backup" : "loaded"];
    } catch (const DBLoadError& e) {
      // A refusal has two halves: the store turns read-only, and the file keeps the very bytes it
      // was given.
      ASSERT_TRUE(store->read_only_reason()) << "iteration " << iteration;
      ASSERT_EQ(read_db(), text) << "iteration " << iteration << ": a refused file was written";
      ++outcomes["load error, kind " + e.load_kind()];
    } catch (const host::HostError& e) {
      // Bytes that are not UTF-8: the host refuses to read the file, and
      // that error is the load's answer; the file stays as it was.
      ASSERT_TRUE(std::string_view(e.what()).starts_with("Failed to read ")) << e.what();
      ASSERT_EQ(read_db(), text) << "iteration " << iteration;
      ++outcomes["refused by the host's read"];
    } catch (const std::exception& e) {
      // The input is saved first because FAIL() returns from the test.
      write_file(fs::temp_directory_path() / "roomvale_fuzz_failure.txt", text);
      FAIL() << "iteration " << iteration << " threw " << e.what()
             << " (input kept in roomvale_fuzz_failure.txt)";
    }
  }
  std::printf("[loader fuzz] %d damaged documents in %lld s:", iteration,
              static_cast<long long>(kBudget.count()));
  for (const auto& [outcome, count] : outcomes) std::printf(" %s %d;", outcome.c_str(), count);
  std::printf("\n");
  // Guards against a run that exercises one path only. A missing outcome reads as 0 through
  // operator[] and fails here.
  EXPECT_GT(outcomes["loaded"], 0);
  EXPECT_GT(outcomes["load error, kind parse"], 0);
}

}  // namespace
}  // namespace roomvale::store::testing
