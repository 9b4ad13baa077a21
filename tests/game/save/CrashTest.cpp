// Power cut during a save: each of the two writes is cut after every possible
// byte count, for changes that grow, shrink and keep the graph's length. The
// next start must find the old state or the new one: never a mixture, never
// garbage, never a first start.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "game/save/DatabaseCodec.h"
#include "game/save/SaveFile.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quill::save {
namespace {

using testing::dataPath;
using testing::kDir;
using testing::realisticDatabase;
using Bytes = std::vector<std::uint8_t>;

struct Scenario {
  const char* name;
  Database old;
  Database changed;
  // Leaves the files holding `old` (and whatever history the scenario wants).
  std::function<void(MemoryFileSystem&, SaveFile&, const Scenario&)> prepare;
};

void saveTwiceWithHistory(MemoryFileSystem&, SaveFile& writer, const Scenario& s) {
  writer.save(s.changed);  // the stale tails then hold the new graph's own bytes
  writer.save(realisticDatabase(25));
  writer.save(s.old);
}

void saveFileLeftTornByStorageFull(MemoryFileSystem& fs, SaveFile& writer, const Scenario& s) {
  writer.save(realisticDatabase(20));
  fs.failWriteTo(dataPath(kSaveFileName), ENOSPC, 4000);
  ASSERT_EQ(writer.save(s.old), SaveResult::SecondCopyStorageFull);
  ASSERT_TRUE(writer.writesSaveFileFirst());
}

std::vector<Scenario> scenarios() {
  const Database base = realisticDatabase(20);
  Database grown = base;
  grown.saveLevelTable.push_back(SaveLevel{{5, 6}, {"KELAM", "KAL"}, {"MAL"}, 77, std::string("tr")});
  Database shrunk = base;
  shrunk.saveLevelTable.erase(shrunk.saveLevelTable.begin() + 7);
  Database sameLength = base;
  sameLength.userTable[0].coin += 1;
  sameLength.saveLevelTable.back().found_words[0] = "KELAM";
  Database other = base;
  other.userTable[0].coin = 5;
  return {
      {"grow", base, grown, saveTwiceWithHistory},
      {"shrink", base, shrunk, saveTwiceWithHistory},
      {"same length", base, sameLength, saveTwiceWithHistory},
      {"after a torn save file", other, sameLength, saveFileLeftTornByStorageFull},
  };
}

// The copy the loader will take: its payload must be the old or the new encoding.
// (A copy whose trailer verifies is decoded as is, so byte equality is the state.)
std::string verdict(const MemoryFileSystem& fs, const Bytes& oldPayload, const Bytes& newPayload) {
  const Bytes& u = fs.files().at(dataPath(kSaveFileName));
  const Bytes& t = fs.files().at(dataPath(kProbeFileName));
  const CopyReport ru = inspectCopy(kSaveFileName, u), rt = inspectCopy(kProbeFileName, t);
  const auto order = intactCopiesNewestFirst(ru, rt);
  if (order.empty()) return "no intact copy";
  const Bytes& chosen = order[0] == 0 ? u : t;
  const std::size_t n = (order[0] == 0 ? ru : rt).payloadLength;
  const std::span<const std::uint8_t> payload(chosen.data(), n);
  if (std::ranges::equal(payload, oldPayload)) return "old";
  if (std::ranges::equal(payload, newPayload)) return "new";
  return "mixture";
}

class CrashTest : public ::testing::TestWithParam<int> {};

TEST_P(CrashTest, EveryCutPointOfBothWritesLoadsTheOldOrTheNewState) {
  const Scenario s = scenarios()[std::size_t(GetParam())];
  SCOPED_TRACE(s.name);
  MemoryFileSystem fs;
  SaveFile primed{fs, kDir};
  s.prepare(fs, primed, s);
  const MemoryFileSystem::Files before = fs.files();
  ASSERT_EQ(before.size(), 2u);
  const Bytes oldPayload = encodeDatabase(s.old);
  const Bytes newPayload = encodeDatabase(s.changed);
  const std::size_t oneCopy = newPayload.size() + kTrailerSize;
  int oldCount = 0, newCount = 0;

  for (std::size_t cut = 0; cut <= 2 * oneCopy; ++cut) {
    for (const auto& [path, bytes] : before) fs.files()[path].assign(bytes.begin(), bytes.end());
    fs.cutPowerAfterBytes(cut);
    SaveFile writer = primed;  // the write order and generation the save starts from
    writer.saveEncoded(newPayload);
    const bool cutShort = fs.poweredOff();
    fs.disarm();
    ASSERT_EQ(cutShort, cut < 2 * oneCopy) << cut;

    const std::string v = verdict(fs, oldPayload, newPayload);
    ASSERT_TRUE(v == "old" || v == "new") << "cut after " << cut << " bytes: " << v;
    (v == "old" ? oldCount : newCount)++;
    // Once the first copy is complete, the new state must win.
    if (cut >= oneCopy) {
      ASSERT_EQ(v, "new") << cut;
    }

    // The whole start-up path, decode included, on a sample of the cut points.
    if (cut % 1999 == 0 || cut + 1 == oneCopy || cut == oneCopy || cut + 1 == 2 * oneCopy) {
      SaveFile reader{fs, kDir};
      const StartupLoad load = reader.loadOrRecover({2026, 6, 10, 8, 0, 0});
      ASSERT_TRUE(load.database) << cut;
      ASSERT_EQ(*load.database, v == "old" ? s.old : s.changed) << cut;
    }
  }
  EXPECT_GT(oldCount, 0);
  EXPECT_GT(newCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, CrashTest, ::testing::Range(0, int(scenarios().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = scenarios()[std::size_t(info.param)].name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace quill::save
