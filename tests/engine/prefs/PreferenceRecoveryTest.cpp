// What happens to the save file when the game dies mid-write or finds a file
// it cannot use.
#include "engine/prefs/PreferenceStore.h"
#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <functional>

using namespace engine;
using prefs_test::CapturedLog;
using prefs_test::ReadBytes;
using prefs_test::TempDirectory;
using prefs_test::WriteBytes;
using ::testing::HasSubstr;

namespace {

// Lets a damage function change a closed store through plain SQL, past the store class.
void Exec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// Returns the first column of the first row as text, through a read-only connection so that
// looking does not alter the file. If the open or the statement fails, or there is no row, the
// result is "<error>", which matches none of the expected answers.
std::string QueryText(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::string result = "<error>";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The statement must be finalized before the close, which SQLite refuses while one is left.
    // Finalizing null does nothing, so a failed prepare needs no branch.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

std::string KeyFor(int i) { return "station-" + std::to_string(i); }

// A child saves without end and sends each number through a pipe once its save has returned. The
// parent kills it after reading number 300 and then expects all values up to the last number sent.
TEST(PreferenceDurabilityTest, EverySetThatReturnedSurvivesASigkill) {
  TempDirectory dir;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    CapturedLog quiet;
    auto opened = PreferenceStore::Open({dir.Path()});
    if (!opened) ::_exit(2);
    for (int i = 0;; ++i) {
      // The number decides type and value, so the parent can work out what to expect: 7 is stored
      // as the float 1.75, 8 as a text of eight letters, and 50 as an empty text, which must
      // survive too.
      const bool saved = i % 3 == 0   ? opened.store->SetInt(KeyFor(i), i * 7)
                         : i % 3 == 1 ? opened.store->SetFloat(KeyFor(i), static_cast<float>(i) / 4)
                                      : opened.store->SetString(KeyFor(i), std::string(i % 50, 'v'));
      if (!saved) ::_exit(3);
      // Sent only after the save reported success. A save cut off by the kill is therefore not
      // counted, whether or not it reached the file.
      if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
  ::close(fds[1]);
  int reported = -1;
  // Ends at number 300, or early if the child stops. The parent has closed its own writing end,
  // without which neither this loop nor the one after the kill would see the end of the pipe.
  for (int i = 0; reported < 300 && ::read(fds[0], &i, sizeof i) == sizeof i;) reported = i;
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
  // Whatever was still in the pipe had been acknowledged too.
  for (int i = 0; ::read(fds[0], &i, sizeof i) == sizeof i;) reported = i;
  ::close(fds[0]);
  ASSERT_GE(reported, 300);

  auto opened = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(opened) << opened.error;
  // Playing back the journal of a killed game is an ordinary start and must not be announced as
  // damage.
  EXPECT_EQ(opened.recoveryNotice, "");
  auto& store = *opened.store;
  const auto file = store.Path();
  for (int i = 0; i <= reported; ++i) {
    SCOPED_TRACE(i);
    if (i % 3 == 0) {
      EXPECT_EQ(store.GetInt(KeyFor(i), -1), i * 7);
    } else if (i % 3 == 1) {
      EXPECT_EQ(store.GetFloat(KeyFor(i), -1), static_cast<float>(i) / 4);
    } else {
      // The fallback "missing" tells a lost key from a stored empty text.
      EXPECT_EQ(store.GetString(KeyFor(i), "missing"), std::string(i % 50, 'v'));
    }
  }
  opened.store.reset();  // the game holds its file alone while it runs
  EXPECT_EQ(QueryText(file, "PRAGMA integrity_check"), "ok");
}

struct DamagedCase {
  const char* name;
  // Leaves an unusable preferences.db (and maybe side files) in the directory.
  std::function<void(const std::filesystem::path& dir)> damage;
  // The part of the notice that says why the file could not be used.
  const char* reason;
};

// With 400 keys the texts alone come to 80,000 characters, so the store spreads over many pages
// and cutting it in half loses real rows. The store is closed on return.
void FillStore(const std::filesystem::path& dir, int keys) {
  auto opened = PreferenceStore::Open({dir});
  ASSERT_TRUE(opened) << opened.error;
  for (int i = 0; i < keys; ++i) ASSERT_TRUE(opened.store->SetString(KeyFor(i), std::string(200, 'c')));
  ASSERT_TRUE(opened.store->SetInt("currency", 999));
}

const DamagedCase kDamagedCases[] = {
    {"garbage",
     [](const std::filesystem::path& dir) {
       // Makes 13,500 bytes, so the file is turned down for what it holds and not for being too
       // short.
       std::string bytes;
       for (int i = 0; i < 500; ++i) bytes += "not a database, just bytes ";
       WriteBytes(dir / "preferences.db", bytes);
     },
     "not a readable SQLite database"},
    {"truncated store",
     [](const std::filesystem::path& dir) {
       FillStore(dir, 400);
       std::filesystem::resize_file(dir / "preferences.db", std::filesystem::file_size(dir / "preferences.db") / 2);
     },
     "malformed"},
    {"another program's database with its WAL",
     [](const std::filesystem::path& dir) {
       // Copied while the other program still has it open, as after its crash.
       const auto scratch = dir / "other";
       std::filesystem::create_directory(scratch);
       sqlite3* other = nullptr;
       ASSERT_EQ(sqlite3_open((scratch / "scores.db").c_str(), &other), SQLITE_OK);
       ASSERT_EQ(sqlite3_exec(other,
                              "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
                              "INSERT INTO scores VALUES('ada', 31337);",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
       // Both files are copied while the other program's connection is open. Closing it first
       // would move the row into the main file and remove the -wal, and the case would lose its
       // point.
       std::filesystem::copy_file(scratch / "scores.db", dir / "preferences.db");
       std::filesystem::copy_file(scratch / "scores.db-wal", dir / "preferences.db-wal");
       sqlite3_close(other);
     },
     "another program's database"},
    {"store of a newer schema version",
     [](const std::filesystem::path& dir) {
       FillStore(dir, 3);
       // The content is sound and only the version number is raised, so the file must be refused
       // for being newer and not for being damaged.
       Exec(dir / "preferences.db", "PRAGMA user_version = 3");
     },
     "schema version 3"},
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// "preferences.db.damaged-" + YYYYMMDD-HHMMSS
bool IsDamagedName(const std::string& name) {
  const std::string prefix = "preferences.db.damaged-";
  // The 15 characters are eight digits, a dash and six digits, so the dash is expected at offset 8
  // after the prefix. A name with anything added behind the time is turned down.
  if (name.size() != prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const bool dash = i == prefix.size() + 8;
    if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
  TempDirectory dir;
  const auto file = dir.Path() / "preferences.db";
  GetParam().damage(dir.Path());
  ASSERT_FALSE(HasFatalFailure());
  // The bytes are taken before the store is opened, since opening is what moves the file.
  const std::string original = ReadBytes(file);
  const bool hadWal = std::filesystem::exists(dir.Path() / "preferences.db-wal");
  const std::string originalWal = hadWal ? ReadBytes(dir.Path() / "preferences.db-wal") : "";

  CapturedLog log;
  auto opened = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(opened) << opened.error;
  const auto moved = opened.movedAsideTo;
  EXPECT_TRUE(IsDamagedName(moved.filename().string())) << moved;
  EXPECT_EQ(moved.parent_path(), dir.Path());
  EXPECT_THAT(opened.recoveryNotice, HasSubstr(file.string()));
  EXPECT_THAT(opened.recoveryNotice, HasSubstr(moved.string()));
  EXPECT_THAT(opened.recoveryNotice, HasSubstr(GetParam().reason));
  EXPECT_THAT(log.warnings, ::testing::Contains(opened.recoveryNotice)) << "mended: a warning";
  EXPECT_TRUE(log.errors.empty());

  EXPECT_EQ(ReadBytes(moved), original);
  if (hadWal) {
    // The journal must move along under the matching name. SQLite pairs the two by name, and the
    // query below finds its row only if they still belong together.
    EXPECT_EQ(ReadBytes(moved.string() + "-wal"), originalWal);
    EXPECT_EQ(QueryText(moved, "SELECT points FROM scores WHERE name = 'ada'"), "31337");
  }

  // Rows that still read back with their checksum are kept, with their
  // values; nothing comes back changed.
  if (opened.store->HasKey("currency")) {
    EXPECT_EQ(opened.store->GetInt("currency"), 999);
  }
  // 400 is the largest number of keys a case writes. Which rows survive the cut is left open, but
  // one that is there must hold its full text.
  for (int i = 0; i < 400; ++i)
    if (opened.store->HasKey(KeyFor(i))) {
      EXPECT_EQ(opened.store->GetString(KeyFor(i)), std::string(200, 'c'));
    }
  EXPECT_FALSE(opened.store->HasKey("points"));
  ASSERT_TRUE(opened.store->SetInt("currency", 5));
  opened.store.reset();
  auto reopened = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(reopened) << reopened.error;
  EXPECT_EQ(reopened.recoveryNotice, "") << "the fresh store is itself valid";
  EXPECT_EQ(reopened.store->GetInt("currency"), 5);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& test) {
                           std::string name = test.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(DamagedFileNamingTest, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
  TempDirectory dir;
  CapturedLog quiet;
  // The two files have different fillings, so a second move that overwrote the first would show in
  // the bytes.
  WriteBytes(dir.Path() / "preferences.db", std::string(4096, 'A'));
  auto first = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(first) << first.error;
  // Closes the new store so that its file can be overwritten with the second piece of garbage.
  // Both opens usually fall in the same second, which gives them the same time stamp to build a
  // name from.
  first.store.reset();
  WriteBytes(dir.Path() / "preferences.db", std::string(4096, 'B'));
  auto second = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(second) << second.error;
  ASSERT_NE(first.movedAsideTo, second.movedAsideTo);
  EXPECT_EQ(ReadBytes(first.movedAsideTo), std::string(4096, 'A'));
  EXPECT_EQ(ReadBytes(second.movedAsideTo), std::string(4096, 'B'));
}

TEST(EmptyFileTest, AZeroByteFileBecomesTheStoreWithoutBeingMovedAside) {
  TempDirectory dir;
  // No count of earlier saves lies beside this file, so an empty file is taken for a new store and
  // not for a loss.
  WriteBytes(dir.Path() / "preferences.db", "");
  auto opened = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(opened.recoveryNotice, "");
  EXPECT_TRUE(opened.store->SetInt("level", 2));
  // Counted while the store is open, because the -wal is one of the four entries. A file moved
  // aside would make it five.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4)
      << "preferences.db, its -wal, the lock file and the commit count";
}

}  // namespace
