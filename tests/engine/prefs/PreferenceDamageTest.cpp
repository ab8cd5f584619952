// Save files that were changed on disk, and writes that fail while the game
// runs: each is reported in words, nothing is read as another value, and
// the game can always start.
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/PreferenceStore.h"
#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <functional>

using namespace engine;
using prefs_test::CapturedLog;
using prefs_test::ReadBytes;
using prefs_test::TempDirectory;
using prefs_test::WriteBytes;
using ::testing::HasSubstr;

namespace {

// Works on the file through SQLite itself, past the store class, so callers run it while no store
// holds the file. It creates the file when there is none, which the migration test relies on. The
// ASSERT leaves this helper alone, not the calling test.
void Exec(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // SQLite sets message only when a statement fails. On success it stays null, so an empty text is
  // streamed instead, and sqlite3_free below accepts the null.
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// The CapturedLog lives for the call only, so it covers what opening logs. Tests that expect later
// saves to fail make their own.
PreferenceStoreOpenResult OpenQuietly(const std::filesystem::path& dir, PreferenceStoreFaults faults = {}) {
  CapturedLog quiet;
  return PreferenceStore::Open({dir, "preferences.db", std::move(faults)});
}

// A closed store with one value of each type.
void WriteSampleStore(const std::filesystem::path& dir) {
  // The store closes when this local goes out of scope. The helpers that edit bytes depend on
  // that: after a clean close the rows are in the main file and not in a journal beside it.
  auto opened = OpenQuietly(dir);
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_TRUE(opened.store->SetInt("currency", 1234));
  ASSERT_TRUE(opened.store->SetInt("level", 3));
  ASSERT_TRUE(opened.store->SetFloat("volume", 0.5f));
  ASSERT_TRUE(opened.store->SetString("LastLogin", "2026-12-24 10:00:00"));
}

// Every key either reads its original value or is gone with a notice.
void ExpectNothingSilentlyChanged(const PreferenceStoreOpenResult& opened) {
  ASSERT_TRUE(opened) << opened.error;
  const PreferenceStore& s = *opened.store;
  // The fallback of -1 differs from the sample numbers, so a lost number cannot pass for an intact
  // one.
  const bool intact = s.GetInt("currency", -1) == 1234 && s.GetInt("level", -1) == 3 &&
                      s.GetFloat("volume", -1) == 0.5f && s.GetString("LastLogin") == "2026-12-24 10:00:00";
  // A flip can land on a byte that no value depends on. With all four values intact, no notice is
  // demanded.
  if (intact) return;
  // One notice covers the whole store. The checks below then allow a key to be absent, but not to
  // be present with another value.
  EXPECT_NE(opened.recoveryNotice, "") << "a value was lost without a word";
  if (s.HasKey("currency")) {
    EXPECT_EQ(s.GetInt("currency", -1), 1234);
  }
  if (s.HasKey("level")) {
    EXPECT_EQ(s.GetInt("level", -1), 3);
  }
  if (s.HasKey("volume")) {
    EXPECT_EQ(s.GetFloat("volume", -1), 0.5f);
  }
  if (s.HasKey("LastLogin")) {
    EXPECT_EQ(s.GetString("LastLogin"), "2026-12-24 10:00:00");
  }
}

// Takes the bytes by value, so the caller's original stays whole for the next flip. Bits count
// from the start of the file, lowest bit of a byte first: bit 19 is in byte 2 (19 / 8) and is
// flipped with the mask 1 << 3.
std::string FlipBit(std::string bytes, size_t bit) {
  bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
  return bytes;
}

// One edit of the sample store's "currency" row. The name also becomes the test's name, so two
// cases must not share one.
struct ValueCase {
  const char* name;
  const char* sql;  // run on the closed store
  // A piece of the recovery notice that has to appear for this edit.
  const char* problem;
};

// Rows changed behind the game's back: the value is reported with its key and
// reads as its default, the file as found is kept, the other values stay.
const ValueCase kChangedRows[] = {
    {"a value changed", "UPDATE prefs SET value = 9999 WHERE key = 'currency'", "checksum does not match"},
    {"a key renamed", "UPDATE prefs SET key = 'currencz' WHERE key = 'currency'", "\"currencz\""},
    {"text where a number belongs", "UPDATE prefs SET value = 'abc' WHERE key = 'currency'", "text value"},
    {"a real where an integer belongs", "UPDATE prefs SET value = 1e20 WHERE key = 'currency'", "real value"},
    {"an integer beyond 32 bits", "UPDATE prefs SET value = 1099511627776 WHERE key = 'currency'",
     "does not fit a 32-bit integer"},
};

class ChangedRowTest : public ::testing::TestWithParam<ValueCase> {};

// Edits one row of a closed store, then opens it twice: the first start must report the row and
// keep a copy, the second must have nothing left to report.
TEST_P(ChangedRowTest, IsReportedReadAsTheDefaultAndTheFileKeptAside) {
  TempDirectory dir;
  WriteSampleStore(dir.Path());
  Exec(dir.Path() / "preferences.db", GetParam().sql);
  auto opened = OpenQuietly(dir.Path());
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_THAT(opened.recoveryNotice, HasSubstr(GetParam().problem));
  EXPECT_THAT(opened.recoveryNotice, HasSubstr("start again from their defaults"));
  // The fallback of 250 is neither the saved 1234 nor the edited 9999, so reading it shows that
  // the row was dropped and not repaired or believed.
  EXPECT_EQ(opened.store->GetInt("currency", 250), 250);
  EXPECT_EQ(opened.store->GetInt("level"), 3);
  EXPECT_EQ(opened.store->GetString("LastLogin"), "2026-12-24 10:00:00");
  // The notice names the copy, which still holds the row as it was found.
  const std::string notice = opened.recoveryNotice;
  // The path is what follows the last " kept at ", a marker 9 characters long, so the notice has
  // to end with the path. Without the marker, npos + 9 wraps round to 8, the rest of the sentence
  // is taken for a path and the existence check fails.
  const std::string copy = notice.substr(notice.rfind(" kept at ") + 9);
  ASSERT_TRUE(std::filesystem::exists(copy)) << notice;
  // The file must be free before it is opened a second time.
  opened.store.reset();
  // Reported once: the next start finds a sound store.
  auto again = OpenQuietly(dir.Path());
  EXPECT_EQ(again.recoveryNotice, "");
}

INSTANTIATE_TEST_SUITE_P(Rows, ChangedRowTest, ::testing::ValuesIn(kChangedRows),
                         [](const ::testing::TestParamInfo<ValueCase>& test) {
                           // Test names may not hold spaces or punctuation, so "a value changed"
                           // becomes "a_value_changed".
                           std::string name = test.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Builds a version 1 file by hand, with a table that has no checksum column. Three rows are sound;
// the other three are marked as integers (0) but hold a text, a real and a number too wide for 32
// bits.
TEST(OlderStoreTest, IsMigratedKeepingEveryValueAndReportingTheOnesThatWereMisread) {
  TempDirectory dir;
  const auto file = dir.Path() / "preferences.db";
  // The value 4294967297 is 2^32 + 1. Cut to 32 bits it would read as 1, a believable wrong value,
  // so it has to be dropped and named like the two rows of the wrong type.
  Exec(file, fmt::format("PRAGMA journal_mode = WAL; {}; PRAGMA application_id = {}; PRAGMA user_version = 1;"
                         "INSERT INTO prefs VALUES('currency', 0, 1234), ('volume', 1, 0.5), ('LastLogin', 2, 'x'),"
                         "('keyCount', 0, 'abc'), ('virtualLevel', 0, 1e20), ('Skin', 0, 4294967297);",
                         preference_schema::kCreateTableWithoutChecksums, preference_schema::kApplicationId));
  auto opened = OpenQuietly(dir.Path());
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(opened.store->GetInt("currency"), 1234);
  EXPECT_EQ(opened.store->GetFloat("volume"), 0.5f);
  EXPECT_EQ(opened.store->GetString("LastLogin"), "x");
  // Being gone is not enough: the notice must also name the key, in quotes.
  for (const char* key : {"keyCount", "virtualLevel", "Skin"}) {
    EXPECT_FALSE(opened.store->HasKey(key)) << key;
    EXPECT_THAT(opened.recoveryNotice, HasSubstr(std::string("\"") + key + "\""));
  }
  opened.store.reset();
  // The second open shows that the migration was written to the file: the sound value is still
  // there and the dropped rows are not reported again.
  auto again = OpenQuietly(dir.Path());
  EXPECT_EQ(again.recoveryNotice, "");
  EXPECT_EQ(again.store->GetInt("currency"), 1234);
}

// Finds the stretch of the file that holds the four rows, then opens one fresh copy of the file
// for each flipped bit. A flip may leave the values intact or cost some of them with a notice, but
// it must not alter one.
TEST(FlippedBitTest, NoSingleBitFlipInTheRowsChangesAValueSilently) {
  TempDirectory sample;
  WriteSampleStore(sample.Path());
  const std::string original = ReadBytes(sample.Path() / "preferences.db");
  // The rows sit together near the end of their page; flip every bit around them.
  size_t first = original.find("LastLogin"), last = first;
  for (const char* key : {"currency", "level", "volume", "LastLogin"}) {
    // rfind takes the last place a key's text occurs, while the range began at the first
    // "LastLogin". Taking the minimum and maximum makes the range span all the places found.
    const size_t at = original.rfind(key);
    ASSERT_NE(at, std::string::npos) << key;
    first = std::min(first, at);
    last = std::max(last, at);
  }
  // Starts up to 24 bytes earlier, to take in what precedes the first key in its row. The inner
  // min keeps the unsigned subtraction from wrapping: with first at 10, it subtracts 10 and starts
  // at 0.
  first -= std::min<size_t>(first, 24);
  // last is where a key begins, so the end must reach past the key and its value. "LastLogin" with
  // its 19-character text takes 28 bytes, which fits in the 40; the min keeps the range inside the
  // file.
  last = std::min(original.size(), last + 40);
  int reported = 0;
  // One bit of each byte, a different one from byte to byte.
  for (size_t bit = first * 8; bit < last * 8; bit += 9) {
    SCOPED_TRACE(testing::Message() << "byte " << bit / 8 << " bit " << bit % 8);
    TempDirectory dir;
    // A new directory for each flip, so that no copy or side file from the flip before can
    // influence this open.
    WriteBytes(dir.Path() / "preferences.db", FlipBit(original, bit));
    auto opened = OpenQuietly(dir.Path());
    ExpectNothingSilentlyChanged(opened);
    reported += !opened.recoveryNotice.empty();
    // One broken flip is enough to look into. Stopping here spares the output hundreds of similar
    // failures.
    if (HasFailure()) break;
  }
  // Guards against a range that misses the rows: every flip would then count as intact and the
  // loop would prove nothing.
  EXPECT_GT(reported, 0);
}

TEST(FlippedBitTest, AFlipInTheTableDefinitionIsReportedAndTheGameStarts) {
  TempDirectory sample;
  WriteSampleStore(sample.Path());
  const std::string original = ReadBytes(sample.Path() / "preferences.db");
  // SQLite keeps the text of CREATE TABLE as it was given, so the constant can be searched for in
  // the raw file. If the two ever differ, the ASSERT below stops the test before it flips
  // unrelated bytes.
  const size_t at = original.find(preference_schema::kCreateTable);
  ASSERT_NE(at, std::string::npos);
  const size_t length = std::string(preference_schema::kCreateTable).size();
  for (size_t i = 0; i < length; ++i) {
    // Picks one bit in each byte of the definition, moving up by one from byte to byte: byte 0
    // loses bit 0, byte 9 loses bit 1.
    const size_t bit = (at + i) * 8 + i % 8;
    SCOPED_TRACE(testing::Message() << "schema byte " << i << " ('" << original[at + i] << "')");
    TempDirectory dir;
    WriteBytes(dir.Path() / "preferences.db", FlipBit(original, bit));
    auto opened = OpenQuietly(dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    // Here the file as a whole is moved away and a new store takes its place, unlike a changed
    // row, where the notice speaks of a copy "kept at" a path.
    EXPECT_THAT(opened.recoveryNotice, HasSubstr("moved to"));
    ExpectNothingSilentlyChanged(opened);
    opened.store.reset();
    EXPECT_EQ(OpenQuietly(dir.Path()).recoveryNotice, "") << "the next start finds a sound store";
    if (HasFailure()) break;
  }
}

TEST(OneByteFileTest, IsMovedAsideWithAMessage) {
  TempDirectory dir;
  // A single byte is too short to be a SQLite file but is not empty either, so it must be kept and
  // not simply written over.
  WriteBytes(dir.Path() / "preferences.db", "x");
  auto opened = OpenQuietly(dir.Path());
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_THAT(opened.recoveryNotice, HasSubstr("moved to"));
  EXPECT_EQ(ReadBytes(opened.movedAsideTo), "x");
}

// Damage that SQLite reads past without a word: each is reported, what was
// found is kept aside, every value that can still be trusted comes back, and
// once reported the damage is gone (no second notice, no second copy).
struct FamilyCase {
  const char* name;
  // Damages the closed sample store in `dir`.
  std::function<void(const std::filesystem::path& dir)> damage;
  // A piece of the recovery notice that tells this kind of damage from the others.
  const char* notice;
  std::vector<std::string> kept;  // sample keys that must come back
};

// Joins the names of the files kept aside into one string, empty when there are none. Comparing
// the string from two moments shows whether another copy was made in between.
std::string Aside(const std::filesystem::path& dir) {
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      names += entry.path().filename().string() + " ";
  return names;
}

const std::string kStoreFile = "preferences.db";

// The damage functions return void so that they can use ASSERT. A failed one leaves only the
// function, so the test checks HasFatalFailure after calling it.
const FamilyCase kFamilies[] = {
    {"an empty file although saves were made",
     [](const std::filesystem::path& dir) { std::filesystem::resize_file(dir / kStoreFile, 0); },
     "is empty although the game had saved to it",
     {}},
    {"the file gone, its count of saves left",
     [](const std::filesystem::path& dir) { std::filesystem::remove(dir / kStoreFile); },
     "is missing although the game had saved to it",
     {}},
    {"the journal of a first start lost",
     [](const std::filesystem::path& dir) {
       // What a kill leaves, without its journal: the file of a first start holds no table yet.
       std::filesystem::remove(dir / kStoreFile);
       TempDirectory live;
       // This store must stay open until both files are copied. Closing it would bring the
       // journal's content into the main file, and the copy would no longer be the table-less file
       // this case needs.
       auto opened = OpenQuietly(live.Path());
       ASSERT_TRUE(opened) << opened.error;
       ASSERT_TRUE(opened.store->SetInt("currency", 1234));
       for (const std::string& f : {kStoreFile, kStoreFile + ".commits"})
         std::filesystem::copy_file(live.Path() / f, dir / f, std::filesystem::copy_options::overwrite_existing);
     },
     "is empty although the game had saved to it",
     {}},
    {"a flipped bit that makes a second row of a key",
     [](const std::filesystem::path& dir) {
       // "currencx" becomes "currency": the table then holds two of them, out
       // of key order, which a lookup and the quick check both miss.
       Exec(dir / kStoreFile, fmt::format("INSERT INTO prefs VALUES('currencx', 0, 316, {})",
                                          StoredValue{316}.Checksum("currency")));
       // The row inserted above carries a checksum made for "currency", not for "currencx". Once
       // the key is changed, both rows pass their own checksum, so only finding the key twice can
       // give the damage away.
       std::string bytes = ReadBytes(dir / kStoreFile);
       const size_t at = bytes.find("currencx");
       ASSERT_NE(at, std::string::npos);
       // Offset 7 is the last letter of "currencx". The codes of 'x' and 'y' differ in the lowest
       // bit alone, so this is a true one-bit flip.
       bytes[at + 7] = 'y';
       WriteBytes(dir / kStoreFile, bytes);
     },
     "found twice with different contents and start again from their defaults: \"currency\"",
     {"level", "volume", "LastLogin"}},
    {"the schema page wiped",
     [](const std::filesystem::path& dir) {
       std::string bytes = ReadBytes(dir / kStoreFile);
       // The wipe takes the first 4096 bytes. A file of at least 8192 has more behind them, where
       // the rows are to survive; in a smaller file there would be nothing left to recover.
       ASSERT_GE(bytes.size(), 8192u);
       std::fill(bytes.begin(), bytes.begin() + 4096, '\0');
       WriteBytes(dir / kStoreFile, bytes);
     },
     "with the 4 value(s) that could still be read intact",
     {"currency", "level", "volume", "LastLogin"}},
    {"a header byte that makes SQLite take it for read-only",
     [](const std::filesystem::path& dir) {
       // Byte 18 is the write version and byte 19 the read version. Only the first is changed, so
       // the header then names 3 and 2, as the notice must say.
       std::string bytes = ReadBytes(dir / kStoreFile);
       bytes[18] = 3;  // the file format's write version
       WriteBytes(dir / kStoreFile, bytes);
     },
     "its header names file format versions 3 and 2",
     {"currency", "level", "volume", "LastLogin"}},
    {"a damaged row whose key is no longer text",
     [](const std::filesystem::path& dir) {
       // The cast keeps the letters but changes the type SQLite stores for the key. The notice
       // must still spell the key out, although a search for the text would not match it.
       Exec(dir / kStoreFile, "UPDATE prefs SET key = CAST('currencz' AS BLOB) WHERE key = 'currency'");
     },
     "\"currencz\" (its checksum does not match)",
     {"level", "volume", "LastLogin"}},
};

// GoogleTest calls this to print the parameter. Without it, a failure would show the raw bytes of
// the struct.
void PrintTo(const FamilyCase& c, std::ostream* out) { *out << c.name; }

class DamageFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

// Damages a closed sample store and opens it twice. The first open must report, recover and save
// again; the second must find nothing to report and make no further copy.
TEST_P(DamageFamilyTest, IsReportedOnceKeptAsideAndTheTrustedValuesComeBack) {
  TempDirectory dir;
  WriteSampleStore(dir.Path());
  GetParam().damage(dir.Path());
  ASSERT_FALSE(HasFatalFailure());
  {
    // The block closes the mended store before the directory is listed and the file opened again.
    auto opened = OpenQuietly(dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_THAT(opened.recoveryNotice, HasSubstr(GetParam().notice));
    ExpectNothingSilentlyChanged(opened);
    // ExpectNothingSilentlyChanged accepts a key that is gone as long as there is a notice. This
    // adds which keys may not be lost.
    for (const std::string& key : GetParam().kept) EXPECT_TRUE(opened.store->HasKey(key)) << key;
    ASSERT_TRUE(opened.store->SetInt("keyCount", 2)) << "the mended store saves";
  }
  const std::string aside = Aside(dir.Path());
  EXPECT_NE(aside, "") << "what was found is kept";
  auto again = OpenQuietly(dir.Path());
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(again.recoveryNotice, "") << "reported once";
  EXPECT_EQ(Aside(dir.Path()), aside) << "and copied once";
  EXPECT_EQ(again.store->GetInt("keyCount"), 2);
}

INSTANTIATE_TEST_SUITE_P(Families, DamageFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyCase>& test) {
                           std::string name = test.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// A first start killed while it made the new file leaves a rollback journal
// that only a writer can play back; the check must not take it for a
// read-only disk.
TEST(HotJournalTest, AJournalLeftByAKilledWriterIsPlayedBackAndTheGameStarts) {
  // The half-done transaction has to come from a process that ends without closing its database,
  // hence the fork. The parent first proves that the journal really needs playing back, and then
  // opens the store on it.
  TempDirectory dir;
  const auto file = dir.Path() / kStoreFile;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // This handle is left open on purpose, because closing it would roll the transaction back. The
    // 2000 rows of 300 random bytes come to about 600,000 bytes, far more than a cache of two
    // pages holds, so SQLite has to write to the file before any commit.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // A small cache spills the transaction's pages into the file before it commits.
    sqlite3_exec(db,
                 "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 2; BEGIN; CREATE TABLE t(x);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO t SELECT randomblob(300) FROM n;",
                 nullptr, nullptr, nullptr);
    ::_exit(0);  // killed mid-transaction
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(std::filesystem::exists(dir.Path() / "preferences.db-journal"));
  {
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Without extended codes the query would return plain SQLITE_READONLY, which does not tell a
    // journal waiting to be played back from other causes.
    sqlite3_extended_result_codes(reader, 1);
    EXPECT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr),
              SQLITE_READONLY_ROLLBACK)
        << "the fixture leaves a hot journal";
    // The probing connection must be gone before the store opens the same file.
    sqlite3_close(reader);
  }
  {
    auto opened = OpenQuietly(dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.recoveryNotice, "") << "nothing was saved before the kill";
    EXPECT_TRUE(opened.store->SetInt("currency", 300));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "preferences.db-journal"));
  EXPECT_EQ(OpenQuietly(dir.Path()).store->GetInt("currency"), 300);
}

// The journal's index is the one file SQLite maps into memory: cut or made
// unwritable while mapped, it would kill the game with SIGBUS.
TEST(MappedFileTest, SideFilesMadeUnwritableOrCutWhileOpenDoNotKillTheGame) {
  // Runs in a child process because a SIGBUS would end the whole test program. The parent only
  // looks at how the child ended.
  TempDirectory dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto opened = OpenQuietly(dir.Path());
    if (!opened) ::_exit(2);
    for (int i = 0; i < 20; ++i) opened.store->SetInt("currency", i);
    for (const char* side : {"preferences.db-wal", "preferences.db-shm"}) {
      const auto path = dir.Path() / side;
      if (!std::filesystem::exists(path)) continue;
      // Cut first, then made read-only: resizing needs write permission on the file.
      std::filesystem::resize_file(path, 0);
      std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    }
    // The saves that follow may fail, and their results are not looked at. What matters is that
    // the process lives through them and through closing the store.
    CapturedLog quiet;
    for (int i = 0; i < 20; ++i) opened.store->SetInt("currency", 100 + i);
    opened.store.reset();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "preferences.db-shm")) << "nothing is mapped";
}

// The journal a killed game left behind, cut or flipped: SQLite would quietly
// go back to an older save; the game says so and keeps the journal.
TEST(DamagedJournalTest, ACutOrFlippedJournalIsReportedAndKept) {
  // Each function is applied twice, once to write the damaged journal and once to compare it with
  // the kept one, so it must give the same bytes for the same input. For a journal of 8000 bytes
  // the flip hits bit 3 of byte 4000.
  const std::pair<const char*, std::function<std::string(const std::string&)>> damages[] = {
      {"cut short", [](const std::string& wal) { return wal.substr(0, wal.size() - 100); }},
      {"one bit flipped", [](const std::string& wal) { return FlipBit(wal, (wal.size() / 2) * 8 + 3); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    TempDirectory live, copy;
    auto opened = OpenQuietly(live.Path());
    ASSERT_TRUE(opened) << opened.error;
    for (int i = 1; i <= 20; ++i) ASSERT_TRUE(opened.store->SetInt("currency", i));
    // Copied while the store is open: what a kill leaves.
    for (const char* f : {"preferences.db", "preferences.db.commits"})
      std::filesystem::copy_file(live.Path() / f, copy.Path() / f);
    // Read while the live store is still open, since closing it would fold the journal into the
    // main file. For the same reason the reset comes after the copying.
    const std::string wal = ReadBytes(live.Path() / "preferences.db-wal");
    WriteBytes(copy.Path() / "preferences.db-wal", damage(wal));
    opened.store.reset();

    auto found = OpenQuietly(copy.Path());
    ASSERT_TRUE(found) << found.error;
    EXPECT_THAT(found.recoveryNotice, HasSubstr("cut short or damaged"));
    // SQLite stops playing the journal back at the first broken entry. The last commit sits at its
    // end, so both kinds of damage cost at least the value 20.
    EXPECT_LT(found.store->GetInt("currency"), 20);
    const std::string notice = found.recoveryNotice;
    const std::string kept = notice.substr(notice.rfind(" kept at ") + 9);
    // The kept journal must be the damaged one, byte for byte, as it was before SQLite touched it.
    EXPECT_EQ(ReadBytes(kept), damage(wal));
    found.store.reset();
    EXPECT_EQ(OpenQuietly(copy.Path()).recoveryNotice, "") << "reported once";
  }
}

// A write that fails (the disk, as a test sees it) keeps the value, says so
// even with the log off, and is written once the disk works again.
TEST(FailedWriteTest, IsKeptInMemoryReportedAndRetried) {
  TempDirectory dir;
  bool diskFull = false;
  PreferenceStoreFaults faults;
  // A text returned here makes the commit fail with that text; an empty one lets it pass. The flag
  // is captured by reference, so the test can break and mend the disk while the store is open.
  faults.beforeCommit = [&diskFull](int) { return diskFull ? std::string("database or disk is full") : std::string(); };
  auto opened = OpenQuietly(dir.Path(), faults);
  ASSERT_TRUE(opened) << opened.error;
  PreferenceStore& store = *opened.store;
  ASSERT_TRUE(store.SetInt("currency", 10));
  std::vector<SaveStatus> heard;
  // Subscribed after the first good save, so the first status heard is that of a failure.
  auto watch = store.StatusChanges().Subscribe([&heard](const SaveStatus& s) { heard.push_back(s); });

  diskFull = true;
  CapturedLog log;
  // Nothing but EXPECTs may stand between this line and the one that turns the log on again. A
  // failed ASSERT would return at once and leave it off for the tests that follow.
  Log::SetEnabled(false);
  EXPECT_FALSE(store.SetInt("currency", 20));
  EXPECT_FALSE(store.SetInt("level", 2));
  Log::SetEnabled(true);
  EXPECT_EQ(store.GetInt("currency"), 20) << "the game goes on with what it holds";
  EXPECT_FALSE(store.Status().saved);
  // Two keys wait, "currency" and "level". Both failed for the same cause, so the log below holds
  // one error and not two.
  EXPECT_EQ(store.Status().pending, 2u);
  EXPECT_THAT(store.Status().error, HasSubstr("database or disk is full"));
  EXPECT_THAT(store.Status().error, HasSubstr(store.Path().string()));
  ASSERT_EQ(log.errors.size(), 1u) << "one line per cause, and even with the log off";
  EXPECT_FALSE(store.RetryPending());

  diskFull = false;
  EXPECT_TRUE(store.RetryPending());
  EXPECT_TRUE(store.Status().saved);
  ASSERT_FALSE(heard.empty());
  EXPECT_FALSE(heard.front().saved);
  EXPECT_TRUE(heard.back().saved);
  ASSERT_EQ(log.notices.size(), 1u);
  EXPECT_THAT(log.notices.back(), HasSubstr("saved again"));
  opened.store.reset();
  // A fresh open without the fault reads from the file, so it shows that the retry wrote both
  // waiting values.
  auto reopened = OpenQuietly(dir.Path());
  EXPECT_EQ(reopened.store->GetInt("currency"), 20);
  EXPECT_EQ(reopened.store->GetInt("level"), 2);
}

TEST(FailedWriteTest, ATransactionCommitsAllOfItsWritesOrNone) {
  TempDirectory dir;
  // Failing from the start, so opening a new store has to succeed without the hook's consent.
  bool fail = true;
  PreferenceStoreFaults faults;
  faults.beforeCommit = [&fail](int) { return fail ? std::string("injected") : std::string(); };
  auto opened = OpenQuietly(dir.Path(), faults);
  ASSERT_TRUE(opened) << opened.error;
  {
    PreferenceStore::Transaction outer(*opened.store);
    {
      // The inner transaction ends inside the outer one and must not commit by itself. Its value
      // stays part of the outer, whose commit then fails as a whole.
      PreferenceStore::Transaction inner(*opened.store);
      // Returns true although commits fail, because inside a transaction nothing is committed yet.
      // The failure shows up at outer.Commit().
      EXPECT_TRUE(opened.store->SetInt("currency", 5));
    }
    EXPECT_TRUE(opened.store->SetInt("level", 1));
    CapturedLog quiet;
    EXPECT_FALSE(outer.Commit());
  }
  // What the failed commit held stays pending; the next one carries it.
  fail = false;
  // This one save must bring three values to the file: its own and the two left over from the
  // failed commit.
  EXPECT_TRUE(opened.store->SetInt("keyCount", 3));
  opened.store.reset();
  auto reopened = OpenQuietly(dir.Path());
  EXPECT_EQ(reopened.store->GetInt("currency"), 5);
  EXPECT_EQ(reopened.store->GetInt("level"), 1);
  EXPECT_EQ(reopened.store->GetInt("keyCount"), 3);
}

// Where files alone do not last (the browser's memory), each commit is handed
// on to be made lasting; a refusal there is a failed save like a full disk.
TEST(FailedWriteTest, APersistRefusalFailsTheSaveUntilItIsAccepted) {
  TempDirectory dir;
  int persisted = 0;
  // Follows the same rule as beforeCommit: empty means accepted, any text is the reason for the
  // refusal.
  std::string refusal;
  PreferenceStoreOptions options{dir.Path()};
  options.persist = [&] {
    ++persisted;
    return refusal;
  };
  CapturedLog quiet;
  auto opened = PreferenceStore::Open(options);
  ASSERT_TRUE(opened) << opened.error;
  PreferenceStore& store = *opened.store;
  ASSERT_TRUE(store.SetInt("currency", 10));
  {
    // Commit is not called here; the transaction commits when the block ends. With the single save
    // before it, that makes two calls of persist, and opening the store made none.
    PreferenceStore::Transaction both(store);
    store.SetInt("currency", 20);
    store.SetInt("level", 2);
  }
  EXPECT_EQ(persisted, 2) << "once per commit";

  refusal = "the browser keeps no data for this page";
  EXPECT_FALSE(store.SetInt("currency", 30));
  EXPECT_FALSE(store.Status().saved);
  EXPECT_THAT(store.Status().error, HasSubstr(refusal));
  EXPECT_EQ(store.Status().pending, 1u) << "kept to be written again";
  EXPECT_FALSE(store.RetryPending());

  refusal.clear();
  EXPECT_TRUE(store.RetryPending());
  EXPECT_TRUE(store.Status().saved);
  opened.store.reset();
  // Opened without the persist function, so the 30 is read from the file alone.
  EXPECT_EQ(OpenQuietly(dir.Path()).store->GetInt("currency"), 30);
}

TEST(ReadOnlyTest, ADataDirectoryThatCannotBeWrittenIsNamedNotCalledDamaged) {
  // Permission bits do not stop root, so the body runs through a helper, whose own result is
  // checked as well.
  EXPECT_TRUE(prefs_test::RunWherePermissionsBind([] {
    TempDirectory dir;
    WriteSampleStore(dir.Path());
    // Read and execute still let the store find and read its file, but no file can be created
    // beside it.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto opened = OpenQuietly(dir.Path());
    // Given back before the checks, because the last one opens the store again and needs a
    // writable directory.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(opened);
    EXPECT_THAT(opened.error, HasSubstr(dir.Path().string()));
    EXPECT_THAT(opened.error, testing::Not(HasSubstr("damaged")));
    EXPECT_THAT(opened.error, HasSubstr("writable"));
    // Nothing was moved or changed.
    EXPECT_EQ(OpenQuietly(dir.Path()).store->GetInt("currency"), 1234);
  }));
}

TEST(ReadOnlyTest, AReadOnlyFileStartsTheGameAndSavesOnceWritableAgain) {
  EXPECT_TRUE(prefs_test::RunWherePermissionsBind([] {
    TempDirectory dir;
    WriteSampleStore(dir.Path());
    const auto file = dir.Path() / "preferences.db";
    // Only the file is locked and the directory stays writable, so unlike the case above the game
    // can start, with its saves waiting.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    auto opened = OpenQuietly(dir.Path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_THAT(opened.recoveryNotice, HasSubstr("read-only"));
    // Nothing has been set yet, but the status must already tell that saves do not reach the disk.
    EXPECT_FALSE(opened.store->Status().saved);
    EXPECT_EQ(opened.store->GetInt("currency"), 1234);
    CapturedLog quiet;
    EXPECT_FALSE(opened.store->RetryPending()) << "still read-only";
    EXPECT_FALSE(opened.store->SetInt("currency", 1300));
    EXPECT_EQ(opened.store->GetInt("currency"), 1300);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The same open store recovers once the file can be written. No restart is needed, and the
    // 1300 held in memory reaches the file.
    EXPECT_TRUE(opened.store->RetryPending()) << opened.store->Status().error;
    EXPECT_TRUE(opened.store->Status().saved);
    opened.store.reset();
    EXPECT_EQ(OpenQuietly(dir.Path()).store->GetInt("currency"), 1300);
  }));
}

}  // namespace
