#include "game/save/DatabaseCodec.h"

#include "game/save/DatabaseGraphCodec.h"
#include "game/save/DatabaseLayout.h"
#include "game/save/DatabaseReader.h"
#include "game/save/DatabaseWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <string_view>

#include "nrbf/GraphBuilder.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace quill::save {
namespace {

using nrbf::BinaryType;
using nrbf::ClassObject;
using nrbf::PrimitiveType;
using nrbf::Value;

using layout::kDailyPuzzleClass;
using layout::kDailyPuzzleFields;
using layout::kDatabaseClass;
using layout::kDatabaseFields;
using layout::kLibraryName;
using layout::kProgressFields;
using layout::kSaveDailyClass;
using layout::kSaveLevelClass;
using layout::kUserClass;
using layout::kUserFields;
constexpr std::array<std::string_view, 2> kListFields = {"_items", "_size"};

// --- encoding ---------------------------------------------------------------

constexpr nrbf::TypeInfo kInt32{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};
constexpr nrbf::TypeInfo kInt64{BinaryType::Primitive, PrimitiveType::Int64, {}, 0};
constexpr nrbf::TypeInfo kBoolean{BinaryType::Primitive, PrimitiveType::Boolean, {}, 0};
constexpr nrbf::TypeInfo kText{BinaryType::String, PrimitiveType::Null, {}, 0};

class Encoder {
 public:
  explicit Encoder(const Database& db) {
    // About what the graph holds, so the builder does not regrow.
    std::size_t objects = 32 + db.userTable.size() * 2 + db.dailyPuzzleTable.size() * 2;
    for (const SaveLevel& s : db.saveLevelTable) objects += 8 + s.found_words.size() + s.bucket_words.size();
    for (const SaveDaily& s : db.saveDailyTable) objects += 8 + s.found_words.size() + s.bucket_words.size();
    b_.reserve(objects, objects * 3);

    library_ = b_.addLibrary(kLibraryName);
    const nrbf::TypeInfo userTypes[] = {kInt32, kInt32, kInt32, kInt32, kInt32, kInt32, kText};
    user_ = b_.addLayout({kUserClass, false, library_, kUserFields, userTypes});
    const nrbf::TypeInfo progress[] = {nrbf::GraphBuilder::int32ListType(), nrbf::GraphBuilder::stringListType(),
                                       nrbf::GraphBuilder::stringListType(), kInt32, kText};
    saveLevel_ = b_.addLayout({kSaveLevelClass, false, library_, kProgressFields, progress});
    saveDaily_ = b_.addLayout({kSaveDailyClass, false, library_, kProgressFields, progress});
    const nrbf::TypeInfo dayTypes[] = {kInt32, kInt32, kText};
    dailyPuzzle_ = b_.addLayout({kDailyPuzzleClass, false, library_, kDailyPuzzleFields, dayTypes});
    const nrbf::TypeInfo root[] = {
        b_.classListType(kUserClass, library_), b_.classListType(kSaveLevelClass, library_),
        b_.classListType(kSaveDailyClass, library_), b_.classListType(kDailyPuzzleClass, library_),
        kText, kText,                                // lastPlayedDate, userLanguage
        kInt32, kInt32, kInt32, kInt32, kInt32,      // sound .. premium
        kText, kInt32, kBoolean, kInt64,             // lastRewardedWatchedDate .. gameStartDate
        kInt32, kInt32, kInt32, kInt32, kInt32,      // feature1..5
        kText, kText, kText, kText, kText};          // strFeature1..5
    database_ = b_.addLayout({kDatabaseClass, false, library_, kDatabaseFields, root});
  }

  nrbf::Graph encode(const Database& db) {
    std::array<Value, kDatabaseFields.size()> values;
    std::size_t m = 0;
    const auto set = [&](Value v) { values[m++] = v; };
    set(rows(kUserClass, db.userTable, [&](const User& u) { return user(u); }));
    set(rows(kSaveLevelClass, db.saveLevelTable, [&](const SaveLevel& s) { return progress(saveLevel_, s); }));
    set(rows(kSaveDailyClass, db.saveDailyTable, [&](const SaveDaily& s) { return progress(saveDaily_, s); }));
    set(rows(kDailyPuzzleClass, db.dailyPuzzleTable, [&](const DailyPuzzle& d) { return dailyPuzzle(d); }));
    set(text(db.lastPlayedDate));
    set(text(db.userLanguage));
    for (std::int32_t v : {db.sound, db.music, db.notification, db.rateus, db.premium}) set(Value::int32(v));
    set(text(db.lastRewardedWatchedDate));
    set(Value::int32(db.watchedRewardedCount));
    set(Value::boolean(db.bucketactive));
    set(Value::int64(db.gameStartDate));
    for (std::int32_t v : {db.feature1, db.feature2, db.feature3, db.feature4, db.feature5}) set(Value::int32(v));
    for (const Text* t : {&db.strFeature1, &db.strFeature2, &db.strFeature3, &db.strFeature4, &db.strFeature5}) {
      set(text(*t));
    }
    nrbf::Graph graph = b_.finish(b_.addClass(database_, values));
    graph.headerId = layout::kOwnHeaderId;
    return graph;
  }

 private:
  Value text(const Text& t) { return t ? b_.addString(*t) : Value::null(); }

  template <class Row, class F>
  Value rows(std::string_view className, const std::vector<Row>& rows, F&& toObject) {
    refs_.clear();
    for (const Row& r : rows) refs_.push_back(Value::reference(toObject(r)));
    return b_.addClassList(className, library_, refs_);
  }

  std::uint32_t user(const User& u) {
    const Value values[] = {Value::int32(u.id),         Value::int32(u.coin),       Value::int32(u.level),
                            Value::int32(u.free_search), Value::int32(u.free_arrow), Value::int32(u.bucket),
                            text(u.language)};
    return b_.addClass(user_, values);
  }

  template <class Progress>
  std::uint32_t progress(std::uint32_t layout, const Progress& p) {
    const Value hintids = b_.addInt32List(p.hintids);
    const Value found = b_.addStringList(p.found_words);
    const Value bucket = b_.addStringList(p.bucket_words);
    const Value values[] = {hintids, found, bucket, Value::int32(p.level), text(p.language)};
    return b_.addClass(layout, values);
  }

  std::uint32_t dailyPuzzle(const DailyPuzzle& d) {
    const Value values[] = {Value::int32(d.day), Value::int32(d.month), text(d.language)};
    return b_.addClass(dailyPuzzle_, values);
  }

  nrbf::GraphBuilder b_;
  std::int32_t library_ = 0;
  std::uint32_t user_ = 0, saveLevel_ = 0, saveDaily_ = 0, dailyPuzzle_ = 0, database_ = 0;
  std::vector<Value> refs_;
};

// --- decoding ---------------------------------------------------------------

struct Failure {
  std::string message;
};

// The classes the mapping knows, by their names without assembly details.
enum class Kind : std::uint8_t {
  Unknown,
  User,
  SaveLevel,
  SaveDaily,
  DailyPuzzle,
  Database,
  UserList,
  SaveLevelList,
  SaveDailyList,
  DailyPuzzleList,
  Int32List,
  StringList,
};
constexpr std::array<std::string_view, 12> kKindNames = {
    "",
    kUserClass,
    kSaveLevelClass,
    kSaveDailyClass,
    kDailyPuzzleClass,
    kDatabaseClass,
    "System.Collections.Generic.List`1[[Database_v1.User]]",
    "System.Collections.Generic.List`1[[Database_v1.SaveLevel]]",
    "System.Collections.Generic.List`1[[Database_v1.SaveDaily]]",
    "System.Collections.Generic.List`1[[Database_v1.DailyPuzzle]]",
    "System.Collections.Generic.List`1[[System.Int32]]",
    "System.Collections.Generic.List`1[[System.String]]"};

std::span<const std::string_view> fieldsOf(Kind k) {
  switch (k) {
    case Kind::User: return kUserFields;
    case Kind::SaveLevel:
    case Kind::SaveDaily: return kProgressFields;
    case Kind::DailyPuzzle: return kDailyPuzzleFields;
    case Kind::Database: return kDatabaseFields;
    case Kind::Unknown: return {};
    default: return kListFields;
  }
}

// Maps the graph onto the records by class and member name. The walk follows
// the record types, so its depth is fixed and a cycle in the graph meets a
// type check instead of a loop. What it builds is budgeted against the input
// size: shared objects could otherwise expand a small file without bound.
class Decoder {
 public:
  Decoder(const nrbf::Graph& g, std::size_t inputSize)
      : g_(g), layouts_(g.layouts.size()), budget_(8 * inputSize + 4096) {}

  Database database() {
    const nrbf::Object& root = g_.objects[g_.root];
    const auto* c = std::get_if<ClassObject>(&root.body);
    if (!c) fail("the root object is not a class");
    const auto& f = expect(*c, Kind::Database, [] { return std::string("the root"); });
    Database db;
    std::size_t i = 0;
    const auto next = [&] { return member(*c, f, i++); };
    // The name of the member next() returned last, for messages.
    const auto name = [&] { return kDatabaseFields[i - 1]; };
    rows(next(), Kind::UserList, Kind::User, "userTable", db.userTable, [&](const ClassObject& o, User& u) { user(o, u); });
    rows(next(), Kind::SaveLevelList, Kind::SaveLevel, "saveLevelTable", db.saveLevelTable,
         [&](const ClassObject& o, SaveLevel& s) { progress(o, Kind::SaveLevel, s); });
    rows(next(), Kind::SaveDailyList, Kind::SaveDaily, "saveDailyTable", db.saveDailyTable,
         [&](const ClassObject& o, SaveDaily& s) { progress(o, Kind::SaveDaily, s); });
    rows(next(), Kind::DailyPuzzleList, Kind::DailyPuzzle, "dailyPuzzleTable", db.dailyPuzzleTable,
         [&](const ClassObject& o, DailyPuzzle& d) { dailyPuzzle(o, d); });
    db.lastPlayedDate = text(next(), "lastPlayedDate");
    db.userLanguage = text(next(), "userLanguage");
    for (std::int32_t* v : {&db.sound, &db.music, &db.notification, &db.rateus, &db.premium}) {
      const Value* m = next();
      *v = int32(m, name());
    }
    db.lastRewardedWatchedDate = text(next(), "lastRewardedWatchedDate");
    db.watchedRewardedCount = int32(next(), "watchedRewardedCount");
    db.bucketactive = boolean(next(), "bucketactive");
    db.gameStartDate = int64(next(), "gameStartDate");
    for (std::int32_t* v : {&db.feature1, &db.feature2, &db.feature3, &db.feature4, &db.feature5}) {
      const Value* m = next();
      *v = int32(m, name());
    }
    for (Text* t : {&db.strFeature1, &db.strFeature2, &db.strFeature3, &db.strFeature4, &db.strFeature5}) {
      const Value* m = next();
      *t = text(m, name());
    }
    return db;
  }

 private:
  struct LayoutInfo {
    bool known = false;
    Kind kind = Kind::Unknown;
    std::array<std::int16_t, kDatabaseFields.size()> fields{};  // field -> member index or -1
  };

  [[noreturn]] static void fail(std::string message) { throw Failure{std::move(message)}; }

  void spend(std::size_t units) {
    if (units > budget_) fail("the graph expands to more data than the file holds");
    budget_ -= units;
  }

  const LayoutInfo& info(std::uint32_t layout) {
    LayoutInfo& info = layouts_[layout];
    if (info.known) return info;
    info.known = true;
    const nrbf::ClassLayout& l = g_.layouts[layout];
    nrbf::plainTypeName(l.name, plain_);
    for (std::size_t k = 1; k < kKindNames.size(); ++k) {
      if (plain_ == kKindNames[k]) info.kind = static_cast<Kind>(k);
    }
    const auto names = fieldsOf(info.kind);
    for (std::size_t f = 0; f < names.size(); ++f) info.fields[f] = static_cast<std::int16_t>(g_.memberIndex(l, names[f]));
    return info;
  }

  // The member index of every field, checking the class is the one expected.
  template <class Where>
  const LayoutInfo& expect(const ClassObject& c, Kind kind, Where&& where) {
    const LayoutInfo& i = info(c.layout);
    if (i.kind != kind) {
      fail(fmt::format("{} is a {}, expected {}", where(), nrbf::plainTypeName(g_.layout(c).name),
                       kKindNames[static_cast<std::size_t>(kind)]));
    }
    return i;
  }

  // nullptr when the class has no such member: the field keeps its empty value.
  const Value* member(const ClassObject& c, const LayoutInfo& info, std::size_t field) const {
    const int m = info.fields[field];
    return m < 0 ? nullptr : &g_.memberValues[c.firstValue + static_cast<std::uint32_t>(m)];
  }

  static std::int32_t int32(const Value* v, std::string_view name) {
    if (!v) return 0;
    if (!v->is(PrimitiveType::Int32)) fail(fmt::format("member {} is not a 32-bit integer", name));
    return v->asInt32();
  }
  static std::int64_t int64(const Value* v, std::string_view name) {
    if (!v) return 0;
    if (!v->is(PrimitiveType::Int64)) fail(fmt::format("member {} is not a 64-bit integer", name));
    return v->asInt64();
  }
  static bool boolean(const Value* v, std::string_view name) {
    if (!v) return false;
    if (!v->is(PrimitiveType::Boolean)) fail(fmt::format("member {} is not a boolean", name));
    return v->asBool();
  }
  Text text(const Value* v, std::string_view name) {
    if (!v || v->isNull()) return std::nullopt;
    const auto* s = g_.targetAs<nrbf::StringObject>(*v);
    if (!s) fail(fmt::format("member {} is not a string", name));
    spend(s->text.size() + 1);
    return std::string(s->text);
  }

  // The list object behind a List<T> field: its element storage and count.
  struct ListView {
    const Value* items = nullptr;
    std::uint32_t size = 0;
  };
  ListView list(const Value* v, Kind listKind, std::string_view name) {
    if (!v || v->isNull()) return {};
    const auto* c = g_.targetAs<ClassObject>(*v);
    if (!c) fail(fmt::format("member {} is not a list", name));
    const auto& f = expect(*c, listKind, [&] { return fmt::format("member {}", name); });
    const Value* size = member(*c, f, 1);
    const std::int32_t n = size ? int32(size, "_size") : 0;
    if (n < 0) fail(fmt::format("list {} has a negative size", name));
    if (n == 0) return {};
    const Value* items = member(*c, f, 0);
    if (!items || items->isNull()) fail(fmt::format("list {} has {} items but no item array", name, n));
    spend(static_cast<std::uint32_t>(n));
    return {items, static_cast<std::uint32_t>(n)};
  }

  const nrbf::ObjectArray& objectItems(const ListView& l, std::string_view name) const {
    const auto* a = g_.targetAs<nrbf::ObjectArray>(*l.items);
    if (!a || !a->bounds.isSimple()) fail(fmt::format("list {} has no object item array", name));
    if (l.size > a->length) fail(fmt::format("list {} claims {} items in an array of {}", name, l.size, a->length));
    return *a;
  }

  // Calls f(value) for the first `count` elements; nulls one by one.
  template <class F>
  void forEach(const nrbf::ObjectArray& a, std::uint32_t count, F&& f) const {
    std::uint32_t i = 0;
    for (const Value& v : g_.elements(a)) {
      if (i >= count) break;
      if (v.isNull()) {
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(v.bits, count - i));
        for (std::uint32_t k = 0; k < n; ++k) f(Value::null());
        i += n;
      } else {
        f(v);
        ++i;
      }
    }
  }

  template <class Row, class F>
  void rows(const Value* v, Kind listKind, Kind rowKind, std::string_view name, std::vector<Row>& out, F&& fill) {
    const ListView l = list(v, listKind, name);
    if (l.size == 0) return;
    const nrbf::ObjectArray& a = objectItems(l, name);
    out.reserve(l.size);
    forEach(a, l.size, [&](const Value& e) {
      const auto* row = g_.targetAs<ClassObject>(e);
      if (!row) fail(fmt::format("{} holds an entry that is not a {}", name, kKindNames[static_cast<std::size_t>(rowKind)]));
      fill(*row, out.emplace_back());
    });
  }

  void ints(const Value* v, std::string_view name, std::vector<std::int32_t>& out) {
    const ListView l = list(v, Kind::Int32List, name);
    if (l.size == 0) return;
    const auto* a = g_.targetAs<nrbf::PrimitiveArray>(*l.items);
    if (!a || a->type != PrimitiveType::Int32) fail(fmt::format("list {} has no Int32 item array", name));
    if (l.size > a->length) fail(fmt::format("list {} claims {} items in an array of {}", name, l.size, a->length));
    out.resize(l.size);
    for (std::uint32_t i = 0; i < l.size; ++i) out[i] = g_.primitiveAt(*a, i).asInt32();
  }

  void strings(const Value* v, std::string_view name, std::vector<std::string>& out) {
    const ListView l = list(v, Kind::StringList, name);
    if (l.size == 0) return;
    const nrbf::ObjectArray& a = objectItems(l, name);
    out.reserve(l.size);
    // A null entry cannot be told apart in the record: it reads as empty text.
    forEach(a, l.size, [&](const Value& e) {
      if (e.isNull()) {
        out.emplace_back();
        return;
      }
      const auto* s = g_.targetAs<nrbf::StringObject>(e);
      if (!s) fail(fmt::format("list {} holds an entry that is not a string", name));
      spend(s->text.size() + 1);
      out.emplace_back(s->text);
    });
  }

  void user(const ClassObject& c, User& u) {
    const auto& f = expect(c, Kind::User, [] { return std::string("a userTable row"); });
    std::int32_t* ints[] = {&u.id, &u.coin, &u.level, &u.free_search, &u.free_arrow, &u.bucket};
    for (std::size_t i = 0; i < 6; ++i) *ints[i] = int32(member(c, f, i), kUserFields[i]);
    u.language = text(member(c, f, 6), "language");
  }

  template <class Progress>
  void progress(const ClassObject& c, Kind kind, Progress& p) {
    const auto& f = expect(c, kind, [&] { return fmt::format("a {} row", kKindNames[static_cast<std::size_t>(kind)]); });
    ints(member(c, f, 0), "hintids", p.hintids);
    strings(member(c, f, 1), "found_words", p.found_words);
    strings(member(c, f, 2), "bucket_words", p.bucket_words);
    p.level = int32(member(c, f, 3), "level");
    p.language = text(member(c, f, 4), "language");
  }

  void dailyPuzzle(const ClassObject& c, DailyPuzzle& d) {
    const auto& f = expect(c, Kind::DailyPuzzle, [] { return std::string("a dailyPuzzleTable row"); });
    d.day = int32(member(c, f, 0), "day");
    d.month = int32(member(c, f, 1), "month");
    d.language = text(member(c, f, 2), "language");
  }

  const nrbf::Graph& g_;
  std::vector<LayoutInfo> layouts_;
  std::string plain_;
  std::size_t budget_;
};

}  // namespace

bool carriesOwnMark(std::span<const std::uint8_t> bytes) {
  // The header record: its type byte, RootId, then HeaderId.
  if (bytes.size() < 9 || bytes[0] != 0) return false;
  const std::uint32_t header = std::uint32_t(bytes[5]) | std::uint32_t(bytes[6]) << 8 | std::uint32_t(bytes[7]) << 16 |
                               std::uint32_t(bytes[8]) << 24;
  return static_cast<std::int32_t>(header) == layout::kOwnHeaderId;
}

void encodeDatabaseViaGraph(const Database& db, std::vector<std::uint8_t>& out) {
  const nrbf::Graph graph = Encoder(db).encode(db);
  nrbf::write(graph, out);
}

std::variant<Decoded, DecodeError> decodeDatabaseViaGraph(std::span<const std::uint8_t> bytes) {
  auto read = nrbf::read(bytes);
  if (auto* error = std::get_if<nrbf::ReadError>(&read)) return DecodeError{std::move(error->message)};
  const auto& result = std::get<nrbf::ReadResult>(read);
  try {
    return Decoded{Decoder(result.graph, bytes.size()).database(), result.bytesRead};
  } catch (const Failure& f) {
    return DecodeError{f.message};
  } catch (const std::bad_alloc&) {
    return DecodeError{"out of memory while decoding the save graph"};
  }
}

void encodeDatabase(const Database& db, std::vector<std::uint8_t>& out) { writeDatabase(db, out); }

std::vector<std::uint8_t> encodeDatabase(const Database& db) {
  std::vector<std::uint8_t> out;
  encodeDatabase(db, out);
  return out;
}

std::variant<Decoded, DecodeError> decodeDatabase(std::span<const std::uint8_t> bytes) {
  if (auto fast = readOwnLayout(bytes)) return std::move(*fast);
  return decodeDatabaseViaGraph(bytes);
}

}  // namespace quill::save
