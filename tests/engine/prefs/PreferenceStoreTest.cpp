/*
 * Exercises a store that keeps typed values under text keys in preferences.db, and the static
 * Preferences facade that forwards to one installed store. Each fixture test opens its store on a
 * fresh directory and judges it by its getters, by what a reopened store reads back, or by the
 * lines a CapturedLog collects. A directory admits one open store at a time, so a test that
 * reopens must destroy the earlier store first. Later tests disturb the files under an open store,
 * and one runs out of file space in a forked child, because that limit binds a whole process.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <limits>

using namespace engine;
using prefs_test::CapturedLog;
using prefs_test::TempDirectory;
using ::testing::HasSubstr;

namespace {

// Stores live in the test bodies' local variables, so they close before the fixture removes the
// directory under them.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Uses EXPECT because ASSERT needs a function returning void; after a failed open the caller
  // still receives the result's pointer. Demanding an empty recoveryNotice makes each reopen
  // through here also a check that nothing had to be recovered.
  std::unique_ptr<PreferenceStore> OpenStore() {
    auto opened = PreferenceStore::Open({dir.Path()});
    EXPECT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.recoveryNotice, "");
    // A member of a local variable is not moved implicitly on return, so handing over the
    // unique_ptr takes an explicit move.
    return std::move(opened.store);
  }
  TempDirectory dir;
};

TEST_F(PreferenceStoreTest, EachTypeRoundTripsAndMissingKeysGiveTheDefault) {
  auto store = OpenStore();
  // One key is overwritten each time, so a set must also replace; the two extremes would expose
  // any narrowing.
  for (int value : {0, -1, 250, INT_MIN, INT_MAX}) {
    ASSERT_TRUE(store->SetInt("currency", value));
    EXPECT_EQ(store->GetInt("currency"), value);
  }
  const float inf = std::numeric_limits<float>::infinity();
  // The comparison is exact, so a value such as 1.1f would fail if it passed through too few
  // decimal digits on its way.
  for (float value : {0.0f, -0.5f, 1.1f, std::numeric_limits<float>::min(), inf, -inf}) {
    ASSERT_TRUE(store->SetFloat("multiplier", value));
    EXPECT_EQ(store->GetFloat("multiplier"), value);
  }
  // NaN never equals itself, hence isnan. The default of 1.0f tells a stored NaN from a missing
  // key.
  ASSERT_TRUE(store->SetFloat("multiplier", std::nanf("")));
  EXPECT_TRUE(std::isnan(store->GetFloat("multiplier", 1.0f)));
  // Keys and values are data: quotes, SQL, bytes beyond ASCII, an embedded NUL.
  const std::string texts[] = {"", "2026-12-23 10:15:00", "'); DROP TABLE prefs; --",
                               "Stromkette \xE2\x9A\xA1 \xE9\x9B\xBB\xE6\xB1\xA0", std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    ASSERT_TRUE(store->SetString("LastLogin", text));
    EXPECT_EQ(store->GetString("LastLogin", "default"), text);
    // The empty text and the one with an embedded NUL are tried as values only; the other three
    // also serve as keys.
    if (text.find('\0') != std::string::npos || text.empty()) continue;
    ASSERT_TRUE(store->SetInt(text, 42));
    EXPECT_EQ(store->GetInt(text), 42);
  }
  EXPECT_EQ(store->GetInt("level"), 0);
  EXPECT_EQ(store->GetInt("level", 7), 7);
  EXPECT_EQ(store->GetFloat("speed", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("upgradeStartUnitKey", "none"), "none");
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_TRUE(store->HasKey("currency"));
}

TEST_F(PreferenceStoreTest, AReadOfAnotherTypeGivesTheDefaultAndASetReplacesTheType) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("Skin", 3));
  EXPECT_EQ(store->GetFloat("Skin", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("Skin", "none"), "none");
  // The text "3" could be parsed as the integer 3, so getting -1 back shows that reads do not
  // convert.
  ASSERT_TRUE(store->SetString("Skin", "3"));
  EXPECT_EQ(store->GetInt("Skin", -1), -1);
  EXPECT_EQ(store->GetString("Skin"), "3");
  ASSERT_TRUE(store->SetFloat("Skin", 3.0f));
  EXPECT_EQ(store->GetInt("Skin", -1), -1);
  EXPECT_EQ(store->GetFloat("Skin"), 3.0f);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOneKeyAndDeleteAllRemovesEvery) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("level", 4));
  ASSERT_TRUE(store->SetInt("chapter", 1));
  ASSERT_TRUE(store->SetString("LastLogin", "x"));
  ASSERT_TRUE(store->DeleteKey("level"));
  // Deleting a key that does not exist counts as success.
  ASSERT_TRUE(store->DeleteKey("never-set"));
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_EQ(store->GetInt("level", 9), 9);
  EXPECT_TRUE(store->HasKey("chapter"));
  ASSERT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("chapter"));
  EXPECT_FALSE(store->HasKey("LastLogin"));
  ASSERT_TRUE(store->SetInt("level", 1));  // still usable afterwards
  EXPECT_EQ(store->GetInt("level"), 1);
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
  {
    // The inner block destroys this store before the reopen below, which would otherwise be
    // refused.
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt("currency", 1234));
    ASSERT_TRUE(store->SetFloat("volume", 0.25f));
    ASSERT_TRUE(store->SetString("upgradeStartUnitKey", "{\"level\":3}"));
    ASSERT_TRUE(store->SetInt("deleted", 1));
    ASSERT_TRUE(store->DeleteKey("deleted"));
    EXPECT_EQ(store->Path(), dir.Path() / "preferences.db");
  }
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("currency"), 1234);
  EXPECT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetString("upgradeStartUnitKey"), "{\"level\":3}");
  EXPECT_FALSE(store->HasKey("deleted"));
}

TEST_F(PreferenceStoreTest, TheDirectoryIsCreatedPrivateWhenMissing) {
  // Two levels are missing here, so the open has to create the parent as well.
  const auto nested = dir.Path() / "share" / "voltchain";
  auto opened = PreferenceStore::Open({nested});
  ASSERT_TRUE(opened) << opened.error;
  struct stat st {};
  ASSERT_EQ(::stat(nested.c_str(), &st), 0);
  // The mask drops the file type bits; 0700 leaves access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(opened.store->Path(), nested / "preferences.db");
}

// Both opens come from this one process, so the expected pid is the test's own, and a lock that
// binds only between processes would not pass.
TEST_F(PreferenceStoreTest, ASecondOpenWhileTheFirstIsOpenIsRefusedWithTheOwnersPid) {
  auto first = OpenStore();
  ASSERT_TRUE(first->SetInt("currency", 10));
  CapturedLog log;
  auto second = PreferenceStore::Open({dir.Path()});
  EXPECT_FALSE(second);
  EXPECT_THAT(second.error, HasSubstr((dir.Path() / "preferences.db").string()));
  EXPECT_THAT(second.error, HasSubstr("already in use by another running Voltchain (pid " +
                                      std::to_string(::getpid()) + ")"));
  EXPECT_THAT(log.errors, ::testing::Contains(second.error));
  EXPECT_EQ(first->GetInt("currency"), 10);  // the refused open did not disturb it

  first.reset();
  auto third = OpenStore();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetInt("currency"), 10);
}

TEST_F(PreferenceStoreTest, AFileRemovedWhileRunningIsWrittenAgainFromMemory) {
  const auto file = dir.Path() / "preferences.db";
  for (const char* removed : {"preferences.db", "preferences.db-wal", ""}) {
    SCOPED_TRACE(*removed ? removed : "the whole directory");
    // Each pass starts from an empty place, so files from the previous case cannot help this one.
    std::filesystem::remove_all(dir.Path());
    // The temporary store closes at the end of this statement and leaves a file holding 1. After
    // the rewrite the value must be 7, so falling back to that older state would show.
    OpenStore()->SetInt("currency", 1);
    auto store = OpenStore();  // an existing store, as on every start but the first
    ASSERT_TRUE(store->SetInt("currency", 7));
    ASSERT_TRUE(store->SetString("LastLogin", "today"));
    if (*removed) {
      ASSERT_TRUE(std::filesystem::remove(dir.Path() / removed));
    } else {
      std::filesystem::remove_all(dir.Path());
    }
    CapturedLog log;
    Log::SetEnabled(false);  // as in a running game
    // This set is the first call after the removal: it must succeed, write the earlier values
    // along with its own, and warn exactly once even with logging switched off.
    EXPECT_TRUE(store->SetInt("totalCurrency", 2));
    Log::SetEnabled(true);
    EXPECT_TRUE(store->Status().saved);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr(file.string()));
    EXPECT_THAT(log.warnings[0], HasSubstr("written again from the game's memory"));
    // The reset has to come first: in the assignment alone, OpenStore would run while the old
    // store was still open and be refused.
    store.reset();
    store = OpenStore();
    EXPECT_EQ(store->GetInt("currency"), 7);
    EXPECT_EQ(store->GetString("LastLogin"), "today");
    EXPECT_EQ(store->GetInt("totalCurrency"), 2);
  }
}

TEST_F(PreferenceStoreTest, AFileReplacedWhileRunningIsKeptAsideAndTheGamesValuesWritten) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetInt("currency", 7));
  const auto file = dir.Path() / "preferences.db";
  ASSERT_TRUE(std::filesystem::remove(file));
  prefs_test::WriteBytes(file, "someone else's file");
  CapturedLog log;
  EXPECT_TRUE(store->SetInt("level", 3));
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_THAT(log.warnings[0], HasSubstr("the file found in its place was moved to"));
  // The name given to the moved file is not fixed here, so it is looked for by its content.
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    keptAside |= prefs_test::ReadBytes(entry.path()) == "someone else's file";
  EXPECT_TRUE(keptAside);
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetInt("currency"), 7);
  EXPECT_EQ(store->GetInt("level"), 3);
}

// The child fills the disk (a file size limit stands in for it) and reports
// through a pipe each key whose set returned true, then the failure.
TEST_F(PreferenceStoreTest, AFullDiskIsReportedAsAFailureAndEarlierValuesSurvive) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    CapturedLog quiet;
    auto opened = PreferenceStore::Open({dir.Path()});
    // _exit skips destructors, so the child's copy of the fixture does not delete the directory
    // the parent still needs. It also means the child's store is never closed in an orderly way.
    if (!opened) ::_exit(2);
    // By default this signal kills the process; ignored, the write that passes the limit fails
    // with an error the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for each file: 262144 bytes take about 32 texts of 8000, so a thousand sets
    // are sure to reach it.
    const rlim_t limit = 256 * 1024;
    const rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    const std::string big(8000, 'x');
    for (int i = 0; i < 1000; ++i) {
      const bool saved = opened.store->SetString("k" + std::to_string(i), big);
      const int report = saved ? i : -1;
      if (::write(fds[1], &report, sizeof report) != sizeof report) ::_exit(3);
      if (!saved) ::_exit(opened.store->LastError().empty() ? 4 : 0);
    }
    ::_exit(5);
  }
  ::close(fds[1]);
  std::vector<int> saved;
  bool failed = false;
  // End of file comes only when both copies of the write end are closed: the parent's just above,
  // the child's when it exits.
  for (int report = 0; ::read(fds[0], &report, sizeof report) == sizeof report;) {
    if (report < 0) {
      failed = true;
    } else {
      saved.push_back(report);
    }
  }
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2 open failed, 4 no error text, 5 the limit never hit";
  ASSERT_TRUE(failed);
  // Must stop the test when empty, since saved.back() below needs an element.
  ASSERT_FALSE(saved.empty());

  auto store = OpenStore();
  for (int i : saved) EXPECT_EQ(store->GetString("k" + std::to_string(i)).size(), 8000u) << i;
  // The child stops at its first failure, so the failed key follows the last saved one: with k0 to
  // k30 saved, k31 must be absent.
  EXPECT_FALSE(store->HasKey("k" + std::to_string(saved.back() + 1)));
}

TEST(PreferencesFacadeTest, ForwardsToTheInstalledStoreAndThrowsWithoutOne) {
  TempDirectory dir;
  // The installed pointer is shared by the whole process, so this test needs it to be unset at the
  // start.
  ASSERT_EQ(Preferences::Installed(), nullptr);
  {
    CapturedLog log;
    EXPECT_THROW(Preferences::SetInt("currency", 5), PreferencesNotInstalled);
    EXPECT_THROW(Preferences::GetInt("currency"), PreferencesNotInstalled);
    // One error per refused call: the facade logs the call and its key as well as throwing.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_THAT(log.errors[0], HasSubstr("SetInt(\"currency\")"));
  }
  auto opened = PreferenceStore::Open({dir.Path()});
  ASSERT_TRUE(opened) << opened.error;
  // Installing passes a plain pointer; opened.store remains the owner and is what ends the store
  // below.
  EXPECT_EQ(Preferences::Install(opened.store.get()), nullptr);
  EXPECT_TRUE(Preferences::SetInt("currency", 5));
  EXPECT_TRUE(Preferences::SetFloat("f", 0.5f));
  EXPECT_TRUE(Preferences::SetString("LastLogin", "today"));
  EXPECT_EQ(opened.store->GetInt("currency"), 5);
  EXPECT_EQ(Preferences::GetFloat("f"), 0.5f);
  EXPECT_EQ(Preferences::GetString("LastLogin"), "today");
  EXPECT_TRUE(Preferences::DeleteKey("f"));
  EXPECT_FALSE(Preferences::HasKey("f"));
  EXPECT_TRUE(Preferences::DeleteAll());
  EXPECT_EQ(Preferences::GetInt("currency", 250), 250);

  // A destroyed store must not stay reachable through the facade.
  opened.store.reset();
  EXPECT_EQ(Preferences::Installed(), nullptr);
  CapturedLog quiet;
  EXPECT_THROW(Preferences::SetInt("currency", 6), PreferencesNotInstalled);
}

}  // namespace
