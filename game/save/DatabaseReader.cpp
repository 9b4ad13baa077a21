#include "game/save/DatabaseReader.h"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

#include "game/save/DatabaseLayout.h"
#include "nrbf/Bytes.h"
#include "nrbf/GraphBuilder.h"
#include "nrbf/Records.h"

namespace quill::save {
namespace {

using layout::Layout;
using nrbf::RecordType;

// Thrown at the first byte that differs from our layout.
struct NotOurs {};

struct Pending {
  enum class Kind : std::uint8_t { RowList, RowArray, Row, Int32List, StringList, Int32Array, StringArray };
  Kind kind = Kind::Row;
  std::uint8_t row = 0;  // RowList, RowArray, Row: index into layout::kRowLayouts
  std::int32_t id = 0;
  void* data = nullptr;     // the table, row or list the object fills
  std::uint32_t count = 0;  // arrays: the list's size
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes)
      : in_(bytes), budget_(8 * bytes.size() + 4096) {
    // Room for a usual save's objects and strings at once (bounded: the
    // input may be anything, and both grow as needed).
    queue_.reserve(std::min<std::size_t>(bytes.size() / 8 + 16, 8192));
    strings_.resize(std::min<std::size_t>(bytes.size() / 16 + 16, 4096));
  }

  Decoded run() {
    Decoded out;
    Database& db = out.db;
    expect(static_cast<std::uint8_t>(RecordType::SerializationHeader));
    expectI32(layout::kRootId);
    if (const std::int32_t header = i32(); header != layout::kOwnHeaderId && header != layout::kForeignHeaderId)
      throw NotOurs{};
    expectI32(1);
    expectI32(0);
    next_ = layout::kRootId + 1;
    expect(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    expectI32(next_++);
    expectString(layout::kLibraryName);
    classHeader(Layout::Database, layout::kRootId);
    newReference(Pending::Kind::RowList, 0, &db.userTable);
    newReference(Pending::Kind::RowList, 1, &db.saveLevelTable);
    newReference(Pending::Kind::RowList, 2, &db.saveDailyTable);
    newReference(Pending::Kind::RowList, 3, &db.dailyPuzzleTable);
    db.lastPlayedDate = text();
    db.userLanguage = text();
    for (std::int32_t* v : {&db.sound, &db.music, &db.notification, &db.rateus, &db.premium}) *v = i32();
    db.lastRewardedWatchedDate = text();
    db.watchedRewardedCount = i32();
    db.bucketactive = u8() != 0;
    db.gameStartDate = i64();
    for (std::int32_t* v : {&db.feature1, &db.feature2, &db.feature3, &db.feature4, &db.feature5}) *v = i32();
    for (Text* t : {&db.strFeature1, &db.strFeature2, &db.strFeature3, &db.strFeature4, &db.strFeature5}) *t = text();

    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const Pending p = queue_[head];
      switch (p.kind) {
        case Pending::Kind::RowList:
          classHeader(static_cast<Layout>(static_cast<std::size_t>(Layout::UserList) + p.row), p.id);
          list(Pending::Kind::RowArray, p.row, p.data, emptyRows_[p.row]);
          break;
        case Pending::Kind::RowArray: rowArray(p); break;
        case Pending::Kind::Row: row(p); break;
        case Pending::Kind::Int32List:
          classHeader(Layout::Int32List, p.id);
          list(Pending::Kind::Int32Array, 0, p.data, emptyInts_);
          break;
        case Pending::Kind::StringList:
          classHeader(Layout::StringList, p.id);
          list(Pending::Kind::StringArray, 0, p.data, emptyStrings_);
          break;
        case Pending::Kind::Int32Array: intArray(p); break;
        case Pending::Kind::StringArray: stringArray(p); break;
      }
    }
    expect(static_cast<std::uint8_t>(RecordType::MessageEnd));
    out.bytesRead = in_.position();
    return out;
  }

 private:
  std::size_t remaining() const { return in_.remaining(); }
  void need(std::size_t n) const {
    if (!in_.has(n)) throw NotOurs{};
  }
  std::uint8_t u8() {
    std::uint8_t v;
    if (!in_.u8(v)) throw NotOurs{};
    return v;
  }
  void expect(std::uint8_t b) {
    if (u8() != b) throw NotOurs{};
  }
  std::int32_t i32() {
    std::int32_t v;
    if (!in_.i32(v)) throw NotOurs{};
    return v;
  }
  std::int64_t i64() {
    std::int64_t v;
    if (!in_.i64(v)) throw NotOurs{};
    return v;
  }
  void expectI32(std::int32_t v) {
    if (i32() != v) throw NotOurs{};
  }
  void expectBytes(std::span<const std::uint8_t> b) {
    const std::uint8_t* at = in_.take(b.size());
    if (!at) throw NotOurs{};
    if (!b.empty() && std::memcmp(at, b.data(), b.size()) != 0) throw NotOurs{};
  }

  void spend(std::size_t units) {
    // Past the general decoder's budget: let it report the error.
    if (units > budget_) throw NotOurs{};
    budget_ -= units;
  }

  // A length-prefixed string as the general reader takes it, if it would
  // take it unchanged (well-formed UTF-8).
  std::string_view string() {
    std::uint32_t length = 0;
    if (in_.length(length) != nrbf::LengthError::None) throw NotOurs{};
    const auto* first = reinterpret_cast<const char*>(in_.take(length));
    if (!first) throw NotOurs{};
    if (!nrbf::isAscii(first, length) && !utf8::is_valid(first, first + length)) throw NotOurs{};
    return {first, length};
  }
  void expectString(std::string_view s) {
    if (string() != s) throw NotOurs{};
  }

  // A string in a string slot: inline under the next id, or a reference to
  // one read before.
  std::string_view stringSlot(std::uint8_t record) {
    if (record == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
      const std::int32_t id = next_++;
      expectI32(id);
      const std::string_view s = string();
      if (strings_.size() <= static_cast<std::size_t>(id)) strings_.resize(std::max<std::size_t>(static_cast<std::size_t>(id) + 1, 2 * strings_.size()));
      strings_[static_cast<std::size_t>(id)] = s;
      spend(s.size() + 1);
      return s;
    }
    if (record == static_cast<std::uint8_t>(RecordType::MemberReference)) {
      const std::int32_t id = i32();
      if (id <= 0 || static_cast<std::size_t>(id) >= strings_.size()) throw NotOurs{};
      const std::string_view s = strings_[static_cast<std::size_t>(id)];
      if (!s.data()) throw NotOurs{};
      spend(s.size() + 1);
      return s;
    }
    throw NotOurs{};
  }
  Text text() {
    const std::uint8_t record = u8();
    if (record == static_cast<std::uint8_t>(RecordType::ObjectNull)) return std::nullopt;
    return std::string(stringSlot(record));
  }

  // Filled in place: copying a just-built Pending stalls on store forwarding.
  void push(Pending::Kind kind, std::uint8_t row, std::int32_t id, void* data, std::uint32_t count) {
    Pending& q = queue_.emplace_back();
    q.kind = kind;
    q.row = row;
    q.id = id;
    q.data = data;
    q.count = count;
  }

  // A member referring to an object written later under the next id.
  void newReference(Pending::Kind kind, std::uint8_t row, void* data, std::uint32_t count = 0) {
    expect(static_cast<std::uint8_t>(RecordType::MemberReference));
    const std::int32_t id = next_++;
    expectI32(id);
    push(kind, row, id, data, count);
  }

  void classHeader(Layout l, std::int32_t id) {
    std::int32_t& metadataId = layoutIds_[static_cast<std::size_t>(l)];
    if (metadataId != 0) {
      expect(static_cast<std::uint8_t>(RecordType::ClassWithId));
      expectI32(id);
      expectI32(metadataId);
      return;
    }
    metadataId = id;
    const layout::ClassRecord& r = layout::classRecord(l);
    expect(r.recordType);
    expectI32(id);
    expectBytes(r.tail);
  }

  // A List<T>'s members: _items, _size, _version. An empty list's items are
  // the array every empty list of its type shares.
  void list(Pending::Kind arrayKind, std::uint8_t row, void* data, std::int32_t& sharedEmpty) {
    expect(static_cast<std::uint8_t>(RecordType::MemberReference));
    const std::int32_t items = i32();
    const std::int32_t size = i32();
    if (size < 0 || i32() != size) throw NotOurs{};
    if (size > 0) {
      spend(static_cast<std::uint32_t>(size));
    } else if (sharedEmpty != 0) {
      if (items != sharedEmpty) throw NotOurs{};
      return;
    } else {
      sharedEmpty = next_;
    }
    if (items != next_++) throw NotOurs{};
    push(arrayKind, row, items, data, static_cast<std::uint32_t>(size));
  }

  // Room for `count` entries of at least `each` bytes, so a claimed size
  // cannot allocate more than the input holds.
  void entries(std::uint32_t count, std::size_t each) const {
    if (std::size_t{count} > remaining() / each) throw NotOurs{};
  }

  void nullRun(std::uint32_t n) {
    if (n == 0) return;
    if (n == 1) {
      expect(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (n < 256) {
      expect(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
      if (u8() != n) throw NotOurs{};
    } else {
      expect(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
      expectI32(static_cast<std::int32_t>(n));
    }
  }

  template <class Row>
  void rows(const Pending& p) {
    auto& table = *static_cast<std::vector<Row>*>(p.data);
    entries(p.count, 5);
    table.resize(p.count);
    for (Row& r : table) newReference(Pending::Kind::Row, p.row, &r);
  }

  void rowArray(const Pending& p) {
    const std::uint32_t capacity = nrbf::listCapacity(p.count);
    expect(static_cast<std::uint8_t>(RecordType::BinaryArray));
    expectI32(p.id);
    expect(0);  // single
    expectI32(1);
    expectI32(static_cast<std::int32_t>(capacity));
    expectBytes(layout::rowArrayElementType(p.row));
    switch (p.row) {
      case 0: rows<User>(p); break;
      case 1: rows<SaveLevel>(p); break;
      case 2: rows<SaveDaily>(p); break;
      default: rows<DailyPuzzle>(p); break;
    }
    nullRun(capacity - p.count);
  }

  void row(const Pending& p) {
    classHeader(layout::kRowLayouts[p.row], p.id);
    switch (p.row) {
      case 0: {
        auto& u = *static_cast<User*>(p.data);
        for (std::int32_t* v : {&u.id, &u.coin, &u.level, &u.free_search, &u.free_arrow, &u.bucket}) *v = i32();
        u.language = text();
        break;
      }
      case 1: progress(*static_cast<SaveLevel*>(p.data)); break;
      case 2: progress(*static_cast<SaveDaily*>(p.data)); break;
      default: {
        auto& d = *static_cast<DailyPuzzle*>(p.data);
        d.day = i32();
        d.month = i32();
        d.language = text();
        break;
      }
    }
  }

  template <class Progress>
  void progress(Progress& r) {
    newReference(Pending::Kind::Int32List, 0, &r.hintids);
    newReference(Pending::Kind::StringList, 0, &r.found_words);
    newReference(Pending::Kind::StringList, 0, &r.bucket_words);
    r.level = i32();
    r.language = text();
  }

  void intArray(const Pending& p) {
    const std::uint32_t capacity = nrbf::listCapacity(p.count);
    expect(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
    expectI32(p.id);
    expectI32(static_cast<std::int32_t>(capacity));
    expect(static_cast<std::uint8_t>(nrbf::PrimitiveType::Int32));
    need(std::size_t{capacity} * 4);
    auto& items = *static_cast<std::vector<std::int32_t>*>(p.data);
    items.resize(p.count);
    for (std::int32_t& v : items) v = i32();
    in_.take(std::size_t{capacity - p.count} * 4);  // spare slots: not part of the list
  }

  void stringArray(const Pending& p) {
    const std::uint32_t capacity = nrbf::listCapacity(p.count);
    expect(static_cast<std::uint8_t>(RecordType::ArraySingleString));
    expectI32(p.id);
    expectI32(static_cast<std::int32_t>(capacity));
    auto& items = *static_cast<std::vector<std::string>*>(p.data);
    entries(p.count, 5);
    items.resize(p.count);
    for (std::string& s : items) s = stringSlot(u8());
    nullRun(capacity - p.count);
  }

  nrbf::ByteReader in_;
  std::size_t budget_;
  std::int32_t next_ = 1;
  std::array<std::int32_t, layout::kLayoutCount> layoutIds_{};
  std::int32_t emptyInts_ = 0;
  std::int32_t emptyStrings_ = 0;
  std::array<std::int32_t, 4> emptyRows_{};
  std::vector<Pending> queue_;
  std::vector<std::string_view> strings_;  // by id; no data() for ids that are not strings
};

}  // namespace

std::optional<Decoded> readOwnLayout(std::span<const std::uint8_t> bytes) {
  try {
    return Reader(bytes).run();
  } catch (const NotOurs&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace quill::save
