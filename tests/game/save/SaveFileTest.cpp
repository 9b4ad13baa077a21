// The save file's write protocol and the start-up load over an in-memory file
// layer: order and syncing of the two copies, storage full, torn copies, files
// without a check trailer, and the unreadable-file rescue.
#include "game/save/SaveFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "game/save/DatabaseCodec.h"
#include "game/save/SaveManager.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quill::save {
namespace {

using testing::dataPath;
using testing::kDir;
using testing::realisticDatabase;
using Bytes = std::vector<std::uint8_t>;

const LocalDateTime kNow{2026, 6, 10, 8, 30, 15};

class SaveFileTest : public ::testing::Test {
 protected:
  Bytes& bytesOf(std::string_view name) { return fs.files().at(dataPath(name)); }
  StartupLoad reload() {
    SaveFile fresh{fs, kDir};
    return fresh.loadOrRecover(kNow);
  }

  MemoryFileSystem fs;
  SaveFile file{fs, kDir};
  Database big = realisticDatabase(20);
  Database small = realisticDatabase(2);
};

TEST_F(SaveFileTest, WritesTheProbeThenTheSaveFileEachSyncedBeforeTheNextStep) {
  fs.recordJournal(true);
  ASSERT_EQ(file.save(big), SaveResult::Saved);
  const std::string n = std::to_string(encodeDatabase(big).size()), trailer = std::to_string(kTrailerSize);
  const std::string t = dataPath(kProbeFileName), u = dataPath(kSaveFileName);
  EXPECT_EQ(fs.journal(), (std::vector<std::string>{"open " + t, "write " + t + " " + n, "write " + t + " " + trailer,
                                                    "sync " + t, "close " + t, "open " + u, "write " + u + " " + n,
                                                    "write " + u + " " + trailer, "sync " + u, "close " + u}));
  EXPECT_EQ(bytesOf(kSaveFileName), bytesOf(kProbeFileName));
}

TEST_F(SaveFileTest, ShorterGraphLeavesAStaleTailAndLoadsAsTheNewGraph) {
  file.save(big);
  const Bytes old = bytesOf(kSaveFileName);
  file.save(small);
  const Bytes& now = bytesOf(kSaveFileName);
  ASSERT_EQ(now.size(), old.size());  // not truncated
  const std::size_t written = encodeDatabase(small).size() + kTrailerSize;
  EXPECT_TRUE(std::equal(now.begin() + long(written), now.end(), old.begin() + long(written)));
  const StartupLoad load = reload();
  ASSERT_TRUE(load.database);
  EXPECT_EQ(*load.database, small);
  EXPECT_EQ(load.loadedFrom, kSaveFileName);
  EXPECT_EQ(load.saveFile.state, CopyState::Intact);
}

TEST_F(SaveFileTest, StorageFullAtTheProbeLeavesTheSaveFileByteIdentical) {
  file.save(small);
  const Bytes before = bytesOf(kSaveFileName);
  for (const int err : {ENOSPC, EDQUOT}) {
    fs.failWriteTo(dataPath(kProbeFileName), err, 700);
    EXPECT_EQ(file.save(big), SaveResult::StorageFull);
    EXPECT_EQ(bytesOf(kSaveFileName), before);
  }
  EXPECT_EQ(*reload().database, small);
}

TEST_F(SaveFileTest, StorageFullOnTheSaveFileIsIgnoredAndTheProbeStandsIn) {
  file.save(small);
  fs.failWriteTo(dataPath(kSaveFileName), ENOSPC, encodeDatabase(big).size() / 2);  // a torn save file
  EXPECT_EQ(file.save(big), SaveResult::SecondCopyStorageFull);
  {
    log::Capture capture;
    const StartupLoad load = reload();
    ASSERT_TRUE(load.database);
    EXPECT_EQ(*load.database, big);
    EXPECT_EQ(load.loadedFrom, kProbeFileName);
    EXPECT_EQ(load.saveFile.state, CopyState::Torn);
    EXPECT_TRUE(capture.contains("Users_v1.dat is torn"));
  }
  // Now the probe is the only good copy: the next save must not start with it,
  // or storage full there would leave no good copy at all.
  fs.recordJournal(true);
  fs.failWriteTo(dataPath(kSaveFileName), ENOSPC, 10);
  EXPECT_EQ(file.save(small), SaveResult::StorageFull);
  EXPECT_EQ(fs.journal().front(), "open " + dataPath(kSaveFileName));
  EXPECT_EQ(*reload().database, big);
  // Once the save file is whole again the usual order returns.
  ASSERT_EQ(file.save(small), SaveResult::Saved);
  fs.clearJournal();
  file.save(big);
  EXPECT_EQ(fs.journal().front(), "open " + dataPath(kProbeFileName));
  EXPECT_EQ(*reload().database, big);
}

TEST_F(SaveFileTest, AStartUpFromTheProbeWritesTheSaveFileFirst) {
  file.save(small);
  fs.failWriteTo(dataPath(kSaveFileName), EIO, 100);
  EXPECT_EQ(file.save(big), SaveResult::OneCopyFailed);
  SaveFile next{fs, kDir};
  ASSERT_EQ(next.loadOrRecover(kNow).loadedFrom, kProbeFileName);
  EXPECT_TRUE(next.writesSaveFileFirst());
  fs.failWriteTo(dataPath(kSaveFileName), ENOSPC, 50);
  EXPECT_EQ(next.save(big), SaveResult::StorageFull);
  EXPECT_EQ(*reload().database, big);
}

TEST_F(SaveFileTest, NewerProbeWinsOverAnIntactOlderSaveFile) {
  file.save(small);
  fs.failWriteTo(dataPath(kSaveFileName), ENOSPC, 0);  // nothing of the new graph reached it
  EXPECT_EQ(file.save(big), SaveResult::SecondCopyStorageFull);
  const StartupLoad load = reload();
  EXPECT_EQ(load.saveFile.state, CopyState::Intact);
  EXPECT_EQ(load.loadedFrom, kProbeFileName);
  EXPECT_EQ(*load.database, big);
}

TEST_F(SaveFileTest, FilesWithoutATrailerLoadEvenWithTrailingBytes) {
  Bytes legacy = encodeDatabase(big);
  legacy.insert(legacy.end(), {0x00, 0x11, 0x0B, 0xFF, 0x42});
  fs.files()[dataPath(kSaveFileName)] = legacy;
  const StartupLoad load = reload();
  ASSERT_TRUE(load.database);
  EXPECT_EQ(*load.database, big);
  EXPECT_EQ(load.saveFile.state, CopyState::Legacy);
  ASSERT_TRUE(file.load(kSaveFileName));
  EXPECT_EQ(*file.load(kSaveFileName), big);
}

TEST_F(SaveFileTest, AGraphFollowedByATrailerMarkThatDoesNotMatchIsTorn) {
  // What a cut-short write over one of our files can leave: a graph that decodes,
  // with our old trailer somewhere behind it instead of right after it.
  Bytes torn = encodeDatabase(small);
  const Bytes stale = withTrailer(encodeDatabase(big), 7);
  torn.insert(torn.end(), stale.begin() + long(torn.size()), stale.end());
  ASSERT_TRUE(std::holds_alternative<Decoded>(decodeDatabase(torn)));
  EXPECT_EQ(inspectCopy("x", torn).state, CopyState::Torn);
  fs.files()[dataPath(kSaveFileName)] = torn;
  log::Capture capture;
  EXPECT_FALSE(file.load(kSaveFileName));
  EXPECT_TRUE(capture.contains("Error deserializing data: "));
}

TEST_F(SaveFileTest, AStaleTrailerOfAnOlderGraphNeverBeatsTheNewerCopy) {
  // big (g1), small (g2) leave big's trailer behind small's; a torn write of a
  // graph equal to big up to the cut resurrects big's trailer in that copy.
  file.save(big);
  file.save(small);
  Database bigChanged = big;
  bigChanged.saveLevelTable.back().bucket_words.back() = "MALE";  // differs only near the end of the graph
  const Bytes next = encodeDatabase(bigChanged);
  const Bytes bigBytes = encodeDatabase(big);
  const std::size_t cut =
      std::size_t(std::mismatch(next.begin(), next.end(), bigBytes.begin(), bigBytes.end()).first - next.begin());
  ASSERT_GT(cut, encodeDatabase(small).size() + kTrailerSize);
  Bytes& probe = bytesOf(kProbeFileName);
  std::copy(next.begin(), next.begin() + long(cut), probe.begin());
  const CopyReport r = inspectCopy(kProbeFileName, probe);
  ASSERT_EQ(r.state, CopyState::Intact);
  EXPECT_EQ(r.generation, 1u);
  EXPECT_EQ(*reload().database, small);
}

TEST_F(SaveFileTest, UndecodableSaveFileFallsBackToTheProbeWithALogLine) {
  file.save(big);
  Bytes& u = bytesOf(kSaveFileName);
  u[u.size() / 2] ^= 0x5A;
  log::Capture capture;
  const StartupLoad load = reload();
  EXPECT_EQ(load.loadedFrom, kProbeFileName);
  EXPECT_EQ(*load.database, big);
  EXPECT_TRUE(capture.contains("Users_v1.dat is torn"));
}

TEST_F(SaveFileTest, ASaveFileNeitherCopyCanReplaceIsKeptAndStartUpStartsOver) {
  const Bytes junk{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  fs.files()[dataPath(kSaveFileName)] = junk;
  fs.files()[dataPath(kProbeFileName)] = Bytes{0x00, 0x01};
  fs.files()[dataPath("Users_v1.dat.unreadable-20260610-083015")] = {};
  log::Capture capture;
  const StartupLoad load = reload();
  EXPECT_FALSE(load.database);
  EXPECT_EQ(load.keptUnreadableAs, "Users_v1.dat.unreadable-20260610-083015-2");
  EXPECT_EQ(fs.files().at(dataPath(load.keptUnreadableAs)), junk);
  EXPECT_FALSE(fs.files().contains(dataPath(kSaveFileName)));
  EXPECT_EQ(load.saveFile.state, CopyState::Undecodable);
  EXPECT_TRUE(capture.contains("kept it as Users_v1.dat.unreadable-20260610-083015-2"));
}

TEST_F(SaveFileTest, WithSavingOffABrokenSaveFileIsLeftWhereItIs) {
  const Bytes junk{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
  fs.files()[dataPath(kSaveFileName)] = junk;
  log::Capture capture;
  SaveFile guest{fs, kDir};
  guest.disableWrites("another copy of the game owns the directory");
  const StartupLoad load = guest.loadOrRecover(kNow);
  EXPECT_EQ(load.outcome, StartupOutcome::FirstStart);
  EXPECT_TRUE(load.keptUnreadableAs.empty());
  EXPECT_EQ(fs.files().size(), 1u);
  EXPECT_EQ(fs.files().at(dataPath(kSaveFileName)), junk);
}

TEST_F(SaveFileTest, FirstStartsAndAProbeLeftByAnInterruptedFirstSave) {
  StartupLoad load = reload();
  EXPECT_FALSE(load.database);
  EXPECT_TRUE(load.keptUnreadableAs.empty());
  // A probe of ours without a save file: the first save stopped between the copies.
  fs.files()[dataPath(kProbeFileName)] = withTrailer(encodeDatabase(small), 1);
  load = reload();
  ASSERT_TRUE(load.database);
  EXPECT_EQ(load.loadedFrom, kProbeFileName);
  // A probe without a trailer and no save file is what older builds left: first start.
  fs.files()[dataPath(kProbeFileName)] = encodeDatabase(small);
  EXPECT_FALSE(reload().database);
}

TEST_F(SaveFileTest, SaveOriginalKeepsAGoodCopyAndIgnoresStorageFull) {
  SaveManager manager{big, file};
  bool warned = false;
  manager.setHooks({[] { return true; }, [&](std::string_view, std::string_view, double) { warned = true; },
                    [&](std::string_view) { warned = true; }});
  manager.SaveOriginal(small);
  EXPECT_EQ(*reload().database, small);
  fs.failWriteTo(dataPath(kProbeFileName), ENOSPC, 5);
  EXPECT_NO_THROW(manager.SaveOriginal(big));
  EXPECT_FALSE(warned);
  EXPECT_EQ(*reload().database, small);
}

TEST_F(SaveFileTest, ACopyThatCannotBeWrittenNeverBlocksTheOther) {
  struct Case {
    const char* name;
    std::string_view denied;  // "" when both are
    bool tornSaveFileAtStart;  // start-up then loads the probe and writes the save file first
    SaveResult expected;
  };
  for (const Case& c : {Case{"save file, after a start from the probe", kSaveFileName, true, SaveResult::OneCopyFailed},
                        Case{"save file, usual order", kSaveFileName, false, SaveResult::OneCopyFailed},
                        Case{"probe", kProbeFileName, false, SaveResult::OneCopyFailed},
                        Case{"both", "", false, SaveResult::Failed}}) {
    for (const int err : {EACCES, EISDIR, EIO}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(err));
      MemoryFileSystem disk;
      SaveFile(disk, kDir).save(small);
      if (c.tornSaveFileAtStart) disk.files().at(dataPath(kSaveFileName)).resize(50);
      log::Capture capture;
      SaveFile writer(disk, kDir);
      ASSERT_EQ(writer.loadOrRecover(kNow).outcome, StartupOutcome::Loaded);
      const auto before = disk.files();
      for (std::string_view name : {kSaveFileName, kProbeFileName})
        if (c.denied.empty() || c.denied == name) disk.denyWritesTo(dataPath(name), err);
      for (const Database* db : {&big, &small, &big}) EXPECT_EQ(writer.save(*db), c.expected);
      EXPECT_NE(writer.lastError().find(c.denied.empty() ? "Temp.dat" : std::string(c.denied)), std::string::npos)
          << writer.lastError();
      disk.disarm();
      const StartupLoad load = SaveFile(disk, kDir).loadOrRecover(kNow);
      if (c.expected == SaveResult::Failed) {
        EXPECT_EQ(disk.files(), before) << "nothing written";
      } else {
        ASSERT_TRUE(load.database);
        EXPECT_EQ(*load.database, big);
        EXPECT_NE(load.loadedFrom, c.denied);
      }
    }
  }
}

// Whatever sits under a copy's name that is not a file of the game's own (a link, a FIFO,
// a directory, a file with other names) or is far too long to be a save: the other copy
// loads, the thing is kept under another name, and the saves make new copies.
TEST_F(SaveFileTest, ACopyThatIsNotAFileOfTheGamesOwnIsUnusableAndKeptAside) {
  using safefile::Refusal;
  for (const std::string_view odd : {kSaveFileName, kProbeFileName}) {
    const std::string_view other = odd == kSaveFileName ? kProbeFileName : kSaveFileName;
    for (const Refusal why : {Refusal::SymbolicLink, Refusal::NotRegular, Refusal::TooLarge}) {
      SCOPED_TRACE(std::string(odd) + " " + make_error_code(why).message());
      MemoryFileSystem disk;
      SaveFile(disk, kDir).save(small);
      if (why == Refusal::TooLarge) disk.files()[dataPath(odd)] = Bytes(kMaxSaveFileBytes + 1, 0);
      else disk.plant(dataPath(odd), why);
      log::Capture capture;
      SaveFile writer(disk, kDir);
      const StartupLoad load = writer.loadOrRecover(kNow);
      ASSERT_EQ(load.outcome, StartupOutcome::Loaded);
      EXPECT_EQ(load.loadedFrom, other);
      EXPECT_EQ(*load.database, small);
      EXPECT_EQ((odd == kSaveFileName ? load.saveFile : load.probeFile).state, CopyState::Unusable);
      const std::string aside = dataPath(std::string(odd) + ".unusable-20260610-083015");
      EXPECT_TRUE(disk.files().contains(aside) || disk.planted(aside)) << "kept under another name";
      EXPECT_FALSE(disk.exists(dataPath(odd)));
      EXPECT_EQ(writer.save(big), SaveResult::Saved);
      EXPECT_EQ(SaveFile(disk, kDir).load(kSaveFileName), big);
      EXPECT_EQ(SaveFile(disk, kDir).load(kProbeFileName), big);
    }
  }
  // Planted while the game runs (a file with other names among them): moved aside at the
  // next save, which then writes both copies.
  for (const Refusal why : {Refusal::SymbolicLink, Refusal::NotRegular, Refusal::OtherNames, Refusal::OtherOwner}) {
    for (const std::string_view odd : {kSaveFileName, kProbeFileName}) {
      SCOPED_TRACE(std::string(odd) + " planted: " + make_error_code(why).message());
      MemoryFileSystem disk;
      SaveFile writer(disk, kDir);
      ASSERT_EQ(writer.save(small), SaveResult::Saved);
      disk.plant(dataPath(odd), why);
      log::Capture capture;
      EXPECT_EQ(writer.save(big), SaveResult::Saved);
      const auto kept = disk.plantedNames();
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_TRUE(kept[0].starts_with(dataPath(std::string(odd) + ".unusable-"))) << kept[0];
      EXPECT_TRUE(capture.contains(std::string(odd) + " " + make_error_code(why).message()));
      const StartupLoad load = SaveFile(disk, kDir).loadOrRecover(kNow);
      EXPECT_EQ(load.saveFile.state, CopyState::Intact);
      EXPECT_EQ(load.probeFile.state, CopyState::Intact);
      EXPECT_EQ(*load.database, big);
    }
  }
  // Neither copy usable: a first start, the save file kept for repair, the probe aside.
  MemoryFileSystem disk;
  disk.plant(dataPath(kSaveFileName), Refusal::NotRegular);
  disk.plant(dataPath(kProbeFileName), Refusal::SymbolicLink);
  log::Capture capture;
  SaveFile writer(disk, kDir);
  const StartupLoad load = writer.loadOrRecover(kNow);
  EXPECT_EQ(load.outcome, StartupOutcome::FirstStart);
  EXPECT_EQ(load.keptUnreadableAs, "Users_v1.dat.unreadable-20260610-083015");
  EXPECT_TRUE(disk.planted(dataPath(load.keptUnreadableAs)));
  EXPECT_TRUE(disk.planted(dataPath("Temp.dat.unusable-20260610-083015")));
  EXPECT_EQ(writer.save(small), SaveResult::Saved);
  EXPECT_EQ(*SaveFile(disk, kDir).loadOrRecover(kNow).database, small);
}

TEST_F(SaveFileTest, AReadErrorAtStartUpIsRetriedAndIfItPersistsTouchesNothing) {
  file.save(big);
  const auto before = fs.files();
  for (const int err : {EIO, EACCES, ENOMEM}) {
    for (std::string_view name : {kSaveFileName, kProbeFileName}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(err));
      log::Capture capture;
      // A passing error: the next attempt reads the file.
      SaveFile passing{fs, kDir};
      passing.setReadRetry({3, std::chrono::milliseconds(0)});
      fs.failReadOf(dataPath(name), err, 2);
      StartupLoad load = passing.loadOrRecover(kNow);
      EXPECT_EQ(load.outcome, StartupOutcome::Loaded);
      EXPECT_EQ(*load.database, big);
      // A lasting one: start-up stops, says why, and touches nothing, now or later.
      SaveFile stuck{fs, kDir};
      stuck.setReadRetry({3, std::chrono::milliseconds(0)});
      fs.failReadOf(dataPath(name), err, 3);
      load = stuck.loadOrRecover(kNow);
      EXPECT_EQ(load.outcome, StartupOutcome::CannotRead);
      EXPECT_FALSE(load.database);
      EXPECT_TRUE(load.keptUnreadableAs.empty());
      EXPECT_NE(load.message.find(std::string(name)), std::string::npos) << load.message;
      EXPECT_NE(load.message.find(std::strerror(err)), std::string::npos) << load.message;
      EXPECT_EQ(stuck.save(small), SaveResult::WritesDisabled);
      EXPECT_EQ(fs.files(), before);
    }
  }
}

TEST_F(SaveFileTest, LoadOfOneFile) {
  EXPECT_THROW(file.load(kSaveFileName), std::system_error);  // missing
  fs.files()[dataPath(kSaveFileName)] = Bytes{0x00, 0x01, 0x02};
  auto decoded = decodeDatabase(fs.files()[dataPath(kSaveFileName)]);
  const std::string message = std::get<DecodeError>(decoded).message;
  log::Capture capture;
  SaveManager manager{big, file};
  EXPECT_FALSE(manager.Load<Database>(kSaveFileName));
  EXPECT_TRUE(capture.contains("Error deserializing data: " + message)) << message;
}

}  // namespace
}  // namespace quill::save
