#include "game/save/DatabaseWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "game/save/DatabaseLayout.h"
#include "nrbf/Bytes.h"
#include "nrbf/GraphBuilder.h"
#include "nrbf/Records.h"
#include "nrbf/StringIds.h"
#include "nrbf/RecordWriting.h"

namespace quill::save {
namespace {

using layout::Layout;
using nrbf::RecordType;

// An object that has its id and waits its turn in the breadth-first order
// the serializer writes in.
struct Pending {
  enum class Kind : std::uint8_t { RowList, RowArray, Row, Int32List, StringList, Int32Array, StringArray };
  Kind kind = Kind::Row;
  std::uint8_t row = 0;  // RowList, RowArray, Row: index into layout::kRowLayouts
  std::int32_t id = 0;
  const void* data = nullptr;  // the table, row or list behind the object
};

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : target_(out), out_(out) {}

  void run(const Database& db) {
    out_.restart(std::max(target_.capacity(), estimate(db)));
    queue_.reserve(64 + db.userTable.size() + db.dailyPuzzleTable.size() +
                   4 * (db.saveLevelTable.size() + db.saveDailyTable.size()));

    const std::int32_t root = next_++;
    record(RecordType::SerializationHeader);
    i32(root);
    i32(layout::kOwnHeaderId);
    i32(1);
    i32(0);
    record(RecordType::BinaryLibrary);
    i32(next_++);
    string(layout::kLibraryName);
    classHeader(Layout::Database, root);
    reference(Pending::Kind::RowList, 0, &db.userTable);
    reference(Pending::Kind::RowList, 1, &db.saveLevelTable);
    reference(Pending::Kind::RowList, 2, &db.saveDailyTable);
    reference(Pending::Kind::RowList, 3, &db.dailyPuzzleTable);
    text(db.lastPlayedDate);
    text(db.userLanguage);
    for (std::int32_t v : {db.sound, db.music, db.notification, db.rateus, db.premium}) i32(v);
    text(db.lastRewardedWatchedDate);
    i32(db.watchedRewardedCount);
    u8(db.bucketactive ? 1 : 0);
    i64(db.gameStartDate);
    for (std::int32_t v : {db.feature1, db.feature2, db.feature3, db.feature4, db.feature5}) i32(v);
    for (const Text* t : {&db.strFeature1, &db.strFeature2, &db.strFeature3, &db.strFeature4, &db.strFeature5}) text(*t);

    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const Pending p = queue_[head];
      switch (p.kind) {
        case Pending::Kind::RowList: rowList(p); break;
        case Pending::Kind::RowArray: rowArray(p); break;
        case Pending::Kind::Row: row(p); break;
        case Pending::Kind::Int32List: list<std::int32_t>(p, Layout::Int32List, Pending::Kind::Int32Array, emptyInts_); break;
        case Pending::Kind::StringList: list<std::string>(p, Layout::StringList, Pending::Kind::StringArray, emptyStrings_); break;
        case Pending::Kind::Int32Array: intArray(p); break;
        case Pending::Kind::StringArray: stringArray(p); break;
      }
    }
    record(RecordType::MessageEnd);
    out_.finish();
  }

 private:
  template <class Row>
  static const std::vector<Row>& table(const Pending& p) {
    return *static_cast<const std::vector<Row>*>(p.data);
  }
  static std::size_t rowCount(const Pending& p) {
    switch (p.row) {
      case 0: return table<User>(p).size();
      case 1: return table<SaveLevel>(p).size();
      case 2: return table<SaveDaily>(p).size();
      default: return table<DailyPuzzle>(p).size();
    }
  }

  // Bytes enough for the whole graph in one go (it is grown if not).
  static std::size_t estimate(const Database& db) {
    std::size_t n = 4096 + 64 * (db.userTable.size() + db.dailyPuzzleTable.size());
    const auto strings = [&](const std::vector<std::string>& v) {
      for (const std::string& s : v) n += s.size() + 8;
    };
    const auto progress = [&](const auto& rows) {
      for (const auto& r : rows) {
        n += 160 + 8 * r.hintids.size() + 16 + textSize(r.language);
        strings(r.found_words);
        strings(r.bucket_words);
      }
    };
    progress(db.saveLevelTable);
    progress(db.saveDailyTable);
    for (const User& u : db.userTable) n += textSize(u.language);
    for (const DailyPuzzle& d : db.dailyPuzzleTable) n += textSize(d.language);
    for (const Text* t : {&db.lastPlayedDate, &db.userLanguage, &db.lastRewardedWatchedDate, &db.strFeature1,
                          &db.strFeature2, &db.strFeature3, &db.strFeature4, &db.strFeature5}) {
      n += textSize(*t);
    }
    return n;
  }
  static std::size_t textSize(const Text& t) { return t ? t->size() + 8 : 0; }

  std::uint8_t* room(std::size_t n) { return out_.room(n); }
  void u8(std::uint8_t v) { out_.u8(v); }
  void record(RecordType t) { out_.u8(static_cast<std::uint8_t>(t)); }
  void i32(std::int32_t v) { out_.i32(v); }
  void i64(std::int64_t v) { out_.i64(v); }
  void bytes(const void* data, std::size_t n) { out_.bytes(data, n); }
  void string(std::string_view s) { out_.lengthPrefixedString(s); }

  // A string slot: inline the first time a text is met, a reference after.
  void stringSlot(std::string_view s) {
    if (const std::int32_t known = strings_.findOrAdd(s, next_)) {
      record(RecordType::MemberReference);
      i32(known);
    } else {
      record(RecordType::BinaryObjectString);
      i32(next_++);
      string(s);
    }
  }
  void text(const Text& t) {
    if (t) {
      stringSlot(*t);
    } else {
      record(RecordType::ObjectNull);
    }
  }

  // A member that refers to an object met here first: it gets the next id.
  void reference(Pending::Kind kind, std::uint8_t row, const void* data) {
    const std::int32_t id = next_++;
    // Filled in place: copying a just-built Pending stalls on store forwarding.
    Pending& q = queue_.emplace_back();
    q.kind = kind;
    q.row = row;
    q.id = id;
    q.data = data;
    record(RecordType::MemberReference);
    i32(id);
  }
  // The element array of an empty list is the one every empty list of that
  // type shares.
  void emptyArray(Pending::Kind kind, std::uint8_t row, const void* data, std::int32_t& shared) {
    if (shared == 0) {
      shared = next_;
      reference(kind, row, data);
    } else {
      record(RecordType::MemberReference);
      i32(shared);
    }
  }

  void classHeader(Layout l, std::int32_t id) {
    std::int32_t& metadataId = layoutIds_[static_cast<std::size_t>(l)];
    if (metadataId != 0) {
      record(RecordType::ClassWithId);
      i32(id);
      i32(metadataId);
      return;
    }
    metadataId = id;
    const layout::ClassRecord& r = layout::classRecord(l);
    u8(r.recordType);
    i32(id);
    bytes(r.tail.data(), r.tail.size());
  }

  void nullRun(std::uint32_t n) { nrbf::writeNullRun(out_, n); }

  void rowList(const Pending& p) {
    classHeader(static_cast<Layout>(static_cast<std::size_t>(Layout::UserList) + p.row), p.id);
    const auto count = static_cast<std::int32_t>(rowCount(p));
    if (count > 0) {
      reference(Pending::Kind::RowArray, p.row, p.data);
    } else {
      emptyArray(Pending::Kind::RowArray, p.row, p.data, emptyRows_[p.row]);
    }
    i32(count);
    i32(count);
  }

  void rowArray(const Pending& p) {
    const auto count = static_cast<std::uint32_t>(rowCount(p));
    const std::uint32_t capacity = nrbf::listCapacity(count);
    record(RecordType::BinaryArray);
    i32(p.id);
    u8(0);  // single
    i32(1);
    i32(static_cast<std::int32_t>(capacity));
    const auto type = layout::rowArrayElementType(p.row);
    bytes(type.data(), type.size());
    const auto each = [&](const auto& rows) {
      for (const auto& r : rows) reference(Pending::Kind::Row, p.row, &r);
    };
    switch (p.row) {
      case 0: each(table<User>(p)); break;
      case 1: each(table<SaveLevel>(p)); break;
      case 2: each(table<SaveDaily>(p)); break;
      default: each(table<DailyPuzzle>(p)); break;
    }
    nullRun(capacity - count);
  }

  void row(const Pending& p) {
    classHeader(layout::kRowLayouts[p.row], p.id);
    switch (p.row) {
      case 0: {
        const auto& u = *static_cast<const User*>(p.data);
        for (std::int32_t v : {u.id, u.coin, u.level, u.free_search, u.free_arrow, u.bucket}) i32(v);
        text(u.language);
        break;
      }
      case 1: progress(*static_cast<const SaveLevel*>(p.data)); break;
      case 2: progress(*static_cast<const SaveDaily*>(p.data)); break;
      default: {
        const auto& d = *static_cast<const DailyPuzzle*>(p.data);
        i32(d.day);
        i32(d.month);
        text(d.language);
        break;
      }
    }
  }

  template <class Progress>
  void progress(const Progress& r) {
    reference(Pending::Kind::Int32List, 0, &r.hintids);
    reference(Pending::Kind::StringList, 0, &r.found_words);
    reference(Pending::Kind::StringList, 0, &r.bucket_words);
    i32(r.level);
    text(r.language);
  }

  template <class T>
  void list(const Pending& p, Layout l, Pending::Kind arrayKind, std::int32_t& shared) {
    classHeader(l, p.id);
    const auto& items = *static_cast<const std::vector<T>*>(p.data);
    const auto count = static_cast<std::int32_t>(items.size());
    if (count > 0) {
      reference(arrayKind, 0, p.data);
    } else {
      emptyArray(arrayKind, 0, p.data, shared);
    }
    i32(count);
    i32(count);
  }

  void intArray(const Pending& p) {
    const auto& items = *static_cast<const std::vector<std::int32_t>*>(p.data);
    const std::uint32_t capacity = nrbf::listCapacity(static_cast<std::uint32_t>(items.size()));
    record(RecordType::ArraySinglePrimitive);
    i32(p.id);
    i32(static_cast<std::int32_t>(capacity));
    u8(static_cast<std::uint8_t>(nrbf::PrimitiveType::Int32));
    for (std::int32_t v : items) i32(v);
    std::memset(room((capacity - items.size()) * 4), 0, (capacity - items.size()) * 4);
  }

  void stringArray(const Pending& p) {
    const auto& items = *static_cast<const std::vector<std::string>*>(p.data);
    const std::uint32_t capacity = nrbf::listCapacity(static_cast<std::uint32_t>(items.size()));
    record(RecordType::ArraySingleString);
    i32(p.id);
    i32(static_cast<std::int32_t>(capacity));
    for (const std::string& s : items) stringSlot(s);
    nullRun(capacity - static_cast<std::uint32_t>(items.size()));
  }

  std::vector<std::uint8_t>& target_;
  nrbf::ByteWriter out_;  // writes into target_
  std::int32_t next_ = 1;
  std::array<std::int32_t, layout::kLayoutCount> layoutIds_{};
  std::int32_t emptyInts_ = 0;
  std::int32_t emptyStrings_ = 0;
  std::array<std::int32_t, 4> emptyRows_{};
  std::vector<Pending> queue_;
  nrbf::StringIds strings_;
};

}  // namespace

void writeDatabase(const Database& db, std::vector<std::uint8_t>& out) { Writer(out).run(db); }

}  // namespace quill::save
