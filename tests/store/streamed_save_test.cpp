// What a save writes, checked against an envelope built step by step with
// OpenSSL from the same text and IV; and what a failing disk leaves behind.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <boost/json/array.hpp>
#include <cerrno>
#include <random>

#include "core/store/document_saver.hpp"
#include "core/store/document_text.hpp"
#include "host/backup_store.hpp"
#include "host/base64.hpp"
#include "host/file_faults.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// "ENC:" + base64(iv ‖ AES-256-GCM(text) ‖ tag), in one piece, with the key
// of the default installation (PBKDF2-HMAC-SHA-256, 100000 rounds).
std::string reference_envelope(std::string_view text, std::string_view iv) {
  const auto settings = default_installation_settings();
  unsigned char key[32];
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(settings.database_pass_phrase.data(),
                              static_cast<int>(settings.database_pass_phrase.size()),
                              bytes_of(settings.database_salt),
                              static_cast<int>(settings.database_salt.size()), 100000, EVP_sha256(),
                              32, key),
            1);
  std::string raw(iv);
  raw.resize(iv.size() + text.size() + 16);
  auto* out = reinterpret_cast<unsigned char*>(raw.data());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int n = 0;
  EXPECT_EQ(EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, bytes_of(iv)), 1);
  EXPECT_EQ(
      EVP_EncryptUpdate(ctx, out + iv.size(), &n, bytes_of(text), static_cast<int>(text.size())),
      1);
  EXPECT_EQ(EVP_EncryptFinal_ex(ctx, out + iv.size() + text.size(), &n), 1);
  EXPECT_EQ(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, out + iv.size() + text.size()), 1);
  EVP_CIPHER_CTX_free(ctx);
  std::string encoded(host::base64_encoded_size(raw.size()) + 1, '\0');
  encoded.resize(static_cast<std::size_t>(EVP_EncodeBlock(
      reinterpret_cast<unsigned char*>(encoded.data()), out, static_cast<int>(raw.size()))));
  return "ENC:" + encoded;
}

// The IV an envelope carries: its first 12 bytes.
std::string iv_of(std::string_view envelope) {
  return host::base64_decode(envelope.substr(4, 16)).substr(0, 12);
}

// A document whose text is about 85 bytes a row with every kind of
// character, so that it spans many encoder blocks and chunks.
json::object sizeable_document(int rows_wanted = 3000) {
  std::mt19937 random(7);
  json::array rows;
  for (int i = 0; i < rows_wanted; ++i) {
    std::string note;
    for (int k = 0; k < 40; ++k) note.push_back(static_cast<char>(0x20 + random() % 0x5f));
    rows.push_back(json::object{{"id", i}, {"note", note + "₹ wörld"}, {"amount", i * 1.5}});
  }
  return {{"dbVersion", 1}, {"rooms", std::move(rows)}, {"hotel", "Sea Breeze"}};
}

TEST(StreamedSeal, EveryChunkSizeGivesTheOneEnvelopeText) {
  const std::string text = document_text(json::value(sizeable_document()));
  // Around the encoder's block (48 KiB of bytes), odd sizes, and one chunk.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{4093}, std::size_t{65536},
                                  std::size_t{65537}, std::size_t{1} << 24}) {
    std::string joined, buffer;
    std::size_t chunks = 0;
    const std::string_view piece = text;
    default_envelope()->seal_stream(std::span(&piece, 1), buffer, chunk, [&](std::string_view c) {
      EXPECT_FALSE(c.empty());
      joined.append(c);
      ++chunks;
    });
    EXPECT_EQ(joined, reference_envelope(text, iv_of(joined))) << "chunk " << chunk;
    if (chunk < text.size()) EXPECT_GT(chunks, 1u) << "chunk " << chunk;
  }
}

TEST(StreamedSeal, AChunkKeptInSwappedOutStorageSurvivesTheNextOne) {
  // As the writer does: each chunk is kept (being written) while the next
  // one is sealed into the storage swapped in for it.
  const std::string text = document_text(json::value(sizeable_document()));
  for (const std::size_t chunk : {std::size_t{4093}, std::size_t{65537}}) {
    std::string joined, buffer, spare;
    std::string_view kept;
    const std::string_view piece = text;
    default_envelope()->seal_stream(std::span(&piece, 1), buffer, chunk, [&](std::string_view c) {
      joined.append(kept);
      if (spare.size() < buffer.size()) spare.resize(buffer.size());
      buffer.swap(spare);
      kept = c;
    });
    joined.append(kept);
    EXPECT_EQ(joined, reference_envelope(text, iv_of(joined))) << "chunk " << chunk;
  }
}

class StreamedSaveTest : public StoreTest {
 protected:
  void TearDown() override {
    host::set_file_fault({});
    StoreTest::TearDown();
  }
};

TEST_F(StreamedSaveTest, DbJsonAndItsBackupHoldTheEnvelopeOfTheDocumentText) {
  auto store = make_store();
  store->initialize();
  // Several of the writer's 2 MB chunks, each written while the next is sealed.
  store->write([](const json::object&) {
    return DataStore::Change{sizeable_document(60000), nullptr};
  });
  const auto backup = store->create_manual_backup();
  ASSERT_TRUE(backup);

  const std::string db = read_db();
  EXPECT_EQ(db, reference_envelope(document_text(json::value(store->document())), iv_of(db)));
  EXPECT_EQ(read_file(backup_dir() / *backup), db);
  EXPECT_FALSE(fs::exists(data_dir() / "db.tmp"));
}

TEST_F(StreamedSaveTest, ABackupIsASecondNameForTheFileAndOutlivesTheNextSave) {
  auto store = make_store();
  store->initialize();
  const auto backup = store->create_manual_backup();
  ASSERT_TRUE(backup);
  const fs::path copy = backup_dir() / *backup;
  struct stat db_info {
  }, backup_info{};
  ASSERT_EQ(::stat(db_file().c_str(), &db_info), 0);
  ASSERT_EQ(::stat(copy.c_str(), &backup_info), 0);
  EXPECT_EQ(db_info.st_ino, backup_info.st_ino) << "both folders are on one file system here";
  EXPECT_EQ(backup_info.st_nlink, 2u);

  const std::string kept = read_file(copy);
  store->save("closingStock", 5);  // db.json is replaced, not written through
  EXPECT_EQ(read_file(copy), kept);
  EXPECT_NE(read_db(), kept);

  // Where a link cannot be made (another file system), the backup is a copy.
  host::set_file_fault(
      [](host::FileStep step) { return step == host::FileStep::Link ? EXDEV : 0; });
  const auto copied = store->create_manual_backup();
  ASSERT_TRUE(copied);
  ASSERT_EQ(::stat((backup_dir() / *copied).c_str(), &backup_info), 0);
  EXPECT_EQ(backup_info.st_nlink, 1u);
  EXPECT_EQ(read_file(backup_dir() / *copied), read_db());
}

TEST_F(StreamedSaveTest, AFailingDiskFailsTheCommandAndChangesNothing) {
  auto store = make_store();
  store->initialize();
  store->save("closingStock", 1);
  const json::object before = store->document();
  const std::string db_before = read_db();
  const auto backups_before = backup_names();

  for (const auto step : {host::FileStep::Write, host::FileStep::Sync, host::FileStep::Rename}) {
    for (const int code : {ENOSPC, EIO}) {
      host::set_file_fault([&](host::FileStep s) { return s == step ? code : 0; });
      host::reset_backup_throttle();  // this save would take a backup
      const auto error = error_of<std::exception>([&] {
        store->batch_update(
            {{"closingStock", 2}, {"rooms", json::array{json::object{{"id", "9"}}}}});
      });
      const std::string what = std::to_string(static_cast<int>(step)) + "/" + std::to_string(code);
      EXPECT_NE(error.find(std::error_code(code, std::system_category()).message()),
                std::string::npos)
          << what << ": " << error;
      EXPECT_EQ(store->document(), before) << what;
      EXPECT_EQ(read_db(), db_before) << what;
      EXPECT_EQ(backup_names(), backups_before) << what;
      EXPECT_FALSE(fs::exists(data_dir() / "db.tmp")) << what;
    }
  }
}

TEST_F(StreamedSaveTest, AFailedBackupFailsOnlyAManualOne) {
  auto store = make_store();
  store->initialize();
  host::set_file_fault([](host::FileStep step) { return step == host::FileStep::Link ? EIO : 0; });
  const auto backups_before = backup_names();
  host::reset_backup_throttle();
  store->save("closingStock", 3);  // automatic: logged, the save stands
  EXPECT_EQ(db_document().at("closingStock"), 3);
  EXPECT_NE(diagnostics().find("[backup] Backup creation failed"), std::string::npos);
  EXPECT_THROW(store->create_manual_backup(), std::exception);
  EXPECT_EQ(backup_names(), backups_before) << "no half-made backup is left";
}

}  // namespace
}  // namespace roomvale::store::testing
