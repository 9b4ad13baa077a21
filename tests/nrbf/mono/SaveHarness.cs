// Reference side of the save-file compatibility tests: the record classes as
// the game's original runtime declares them, read and written with the stock
// BinaryFormatter. Compiled as Assembly-CSharp.exe so the assembly name
// matches the library name the C++ writer puts in its files.
//   print <file> <out>...  deserialize each <file>, write its text form to <out>
//   json <file> <out>...   deserialize each <file>, write it to <out> as
//                          `quillmere-save dump` prints a graph
//   write <dir>          write the fixture files <dir>/<name>.dat and .txt
//   write-varied <dir>   write <dir>/<name>.dat for the graphs of VariedGraphs
//   bench <iterations>   time encode and decode of the typical graph
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Database_v1 {

[Serializable]
public class User {
  public int id;
  public int coin;
  public int level;
  public int free_search;
  public int free_arrow;
  public int bucket;
  public string language;
  public User(int id, int coin, int level, int free_search, int free_arrow, int bucket, string language) {
    this.id = id; this.coin = coin; this.level = level; this.free_search = free_search;
    this.free_arrow = free_arrow; this.bucket = bucket; this.language = language;
  }
}

[Serializable]
public class SaveLevel {
  public List<int> hintids;
  public List<string> found_words;
  public List<string> bucket_words;
  public int level;
  public string language;
  public SaveLevel(List<int> hintids, List<string> found_words, List<string> bucket_words, int level, string language) {
    this.hintids = hintids; this.found_words = found_words; this.bucket_words = bucket_words;
    this.level = level; this.language = language;
  }
}

[Serializable]
public class SaveDaily {
  public List<int> hintids;
  public List<string> found_words;
  public List<string> bucket_words;
  public int level;
  public string language;
  public SaveDaily(List<int> hintids, List<string> found_words, List<string> bucket_words, int level, string language) {
    this.hintids = hintids; this.found_words = found_words; this.bucket_words = bucket_words;
    this.level = level; this.language = language;
  }
}

[Serializable]
public class DailyPuzzle {
  public int day;
  public int month;
  public string language;
  public DailyPuzzle(int day, int month, string language) { this.day = day; this.month = month; this.language = language; }
}

[Serializable]
public class Database {
  public List<User> userTable;
  public List<SaveLevel> saveLevelTable;
  public List<SaveDaily> saveDailyTable;
  public List<DailyPuzzle> dailyPuzzleTable;
  public string lastPlayedDate;
  public string userLanguage;
  public int sound;
  public int music;
  public int notification;
  public int rateus;
  public int premium;
  public string lastRewardedWatchedDate;
  public int watchedRewardedCount;
  public bool bucketactive;
  public long gameStartDate;
  public int feature1;
  public int feature2;
  public int feature3;
  public int feature4;
  public int feature5;
  public string strFeature1;
  public string strFeature2;
  public string strFeature3;
  public string strFeature4;
  public string strFeature5;
  public Database(List<User> userTable, List<SaveLevel> saveLevelTable, List<SaveDaily> saveDailyTable,
                  List<DailyPuzzle> dailyPuzzleTable) {
    this.userTable = userTable; this.saveLevelTable = saveLevelTable;
    this.saveDailyTable = saveDailyTable; this.dailyPuzzleTable = dailyPuzzleTable;
  }
}

// The text form the C++ tests print too (tests/game/save/CodecPrint.cpp).
static class Printer {
  static void Str(StringBuilder sb, string s) {
    if (s == null) { sb.Append("null"); return; }
    sb.Append('"');
    foreach (char c in s) {
      if (c == '"') sb.Append("\\\"");
      else if (c == '\\') sb.Append("\\\\");
      else if (c < 0x20) sb.AppendFormat("\\u{0:x4}", (int)c);
      else sb.Append(c);
    }
    sb.Append('"');
  }
  static void Ints(StringBuilder sb, List<int> l) {
    sb.Append('[');
    if (l != null) for (int i = 0; i < l.Count; ++i) { if (i > 0) sb.Append(','); sb.Append(l[i]); }
    sb.Append(']');
  }
  static void Strs(StringBuilder sb, List<string> l) {
    sb.Append('[');
    if (l != null) for (int i = 0; i < l.Count; ++i) { if (i > 0) sb.Append(','); Str(sb, l[i]); }
    sb.Append(']');
  }
  static void Progress(StringBuilder sb, List<int> h, List<string> f, List<string> b, int level, string lang) {
    sb.Append("{\"hintids\":"); Ints(sb, h);
    sb.Append(",\"found_words\":"); Strs(sb, f);
    sb.Append(",\"bucket_words\":"); Strs(sb, b);
    sb.Append(",\"level\":").Append(level);
    sb.Append(",\"language\":"); Str(sb, lang);
    sb.Append('}');
  }
  static void Rows<T>(StringBuilder sb, List<T> l, Action<T> row) {
    sb.Append('[');
    if (l != null) for (int i = 0; i < l.Count; ++i) { if (i > 0) sb.Append(','); row(l[i]); }
    sb.Append(']');
  }
  public static string Print(Database db) {
    var sb = new StringBuilder();
    sb.Append("{\"userTable\":");
    Rows(sb, db.userTable, u => {
      sb.Append("{\"id\":").Append(u.id).Append(",\"coin\":").Append(u.coin).Append(",\"level\":").Append(u.level)
        .Append(",\"free_search\":").Append(u.free_search).Append(",\"free_arrow\":").Append(u.free_arrow)
        .Append(",\"bucket\":").Append(u.bucket).Append(",\"language\":");
      Str(sb, u.language);
      sb.Append('}');
    });
    sb.Append(",\"saveLevelTable\":");
    Rows(sb, db.saveLevelTable, s => Progress(sb, s.hintids, s.found_words, s.bucket_words, s.level, s.language));
    sb.Append(",\"saveDailyTable\":");
    Rows(sb, db.saveDailyTable, s => Progress(sb, s.hintids, s.found_words, s.bucket_words, s.level, s.language));
    sb.Append(",\"dailyPuzzleTable\":");
    Rows(sb, db.dailyPuzzleTable, d => {
      sb.Append("{\"day\":").Append(d.day).Append(",\"month\":").Append(d.month).Append(",\"language\":");
      Str(sb, d.language);
      sb.Append('}');
    });
    sb.Append(",\"lastPlayedDate\":"); Str(sb, db.lastPlayedDate);
    sb.Append(",\"userLanguage\":"); Str(sb, db.userLanguage);
    sb.Append(",\"sound\":").Append(db.sound).Append(",\"music\":").Append(db.music)
      .Append(",\"notification\":").Append(db.notification).Append(",\"rateus\":").Append(db.rateus)
      .Append(",\"premium\":").Append(db.premium);
    sb.Append(",\"lastRewardedWatchedDate\":"); Str(sb, db.lastRewardedWatchedDate);
    sb.Append(",\"watchedRewardedCount\":").Append(db.watchedRewardedCount)
      .Append(",\"bucketactive\":").Append(db.bucketactive ? "true" : "false")
      .Append(",\"gameStartDate\":").Append(db.gameStartDate)
      .Append(",\"feature1\":").Append(db.feature1).Append(",\"feature2\":").Append(db.feature2)
      .Append(",\"feature3\":").Append(db.feature3).Append(",\"feature4\":").Append(db.feature4)
      .Append(",\"feature5\":").Append(db.feature5);
    string[] strs = {db.strFeature1, db.strFeature2, db.strFeature3, db.strFeature4, db.strFeature5};
    for (int i = 0; i < 5; ++i) { sb.Append(",\"strFeature").Append(i + 1).Append("\":"); Str(sb, strs[i]); }
    sb.Append("}\n");
    return sb.ToString();
  }
}

// The JSON `quillmere-save dump` prints (tools/save/DatabaseJson.cpp), written
// from what this runtime read, so the two can be compared as text. Unlike the
// game's records it tells a null list (null) from an empty one ([]).
static class JsonPrinter {
  static string Num(long v) { return v.ToString(CultureInfo.InvariantCulture); }
  static void Str(StringBuilder sb, string s) {
    if (s == null) { sb.Append("null"); return; }
    sb.Append('"');
    foreach (char c in s) {
      switch (c) {
        case '"': sb.Append("\\\""); break;
        case '\\': sb.Append("\\\\"); break;
        case '\b': sb.Append("\\b"); break;
        case '\f': sb.Append("\\f"); break;
        case '\n': sb.Append("\\n"); break;
        case '\r': sb.Append("\\r"); break;
        case '\t': sb.Append("\\t"); break;
        default:
          if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
          else sb.Append(c);
          break;
      }
    }
    sb.Append('"');
  }
  static void Ints(StringBuilder sb, List<int> l) {
    if (l == null) { sb.Append("null"); return; }
    sb.Append('[');
    for (int i = 0; i < l.Count; ++i) { if (i > 0) sb.Append(", "); sb.Append(Num(l[i])); }
    sb.Append(']');
  }
  static void Strs(StringBuilder sb, List<string> l) {
    if (l == null) { sb.Append("null"); return; }
    sb.Append('[');
    for (int i = 0; i < l.Count; ++i) { if (i > 0) sb.Append(", "); Str(sb, l[i]); }
    sb.Append(']');
  }
  static void Progress(StringBuilder sb, List<int> h, List<string> f, List<string> b, int level, string lang) {
    sb.Append("{\"hintids\": "); Ints(sb, h);
    sb.Append(", \"found_words\": "); Strs(sb, f);
    sb.Append(", \"bucket_words\": "); Strs(sb, b);
    sb.Append(", \"level\": ").Append(Num(level));
    sb.Append(", \"language\": "); Str(sb, lang);
    sb.Append('}');
  }
  static string Table<T>(List<T> l, Action<StringBuilder, T> row) where T : class {
    if (l == null) return "null";
    if (l.Count == 0) return "[]";
    var sb = new StringBuilder("[\n");
    for (int i = 0; i < l.Count; ++i) {
      sb.Append("    ");
      if (l[i] == null) sb.Append("null"); else row(sb, l[i]);
      sb.Append(i + 1 < l.Count ? ",\n" : "\n");
    }
    return sb.Append("  ]").ToString();
  }
  static string Text(string s) { var sb = new StringBuilder(); Str(sb, s); return sb.ToString(); }

  public static string Print(Database db) {
    var members = new List<KeyValuePair<string, string>>();
    Action<string, string> m = (name, value) => members.Add(new KeyValuePair<string, string>(name, value));
    m("userTable", Table(db.userTable, (sb, u) => {
      sb.Append("{\"id\": ").Append(Num(u.id)).Append(", \"coin\": ").Append(Num(u.coin))
        .Append(", \"level\": ").Append(Num(u.level)).Append(", \"free_search\": ").Append(Num(u.free_search))
        .Append(", \"free_arrow\": ").Append(Num(u.free_arrow)).Append(", \"bucket\": ").Append(Num(u.bucket))
        .Append(", \"language\": ");
      Str(sb, u.language);
      sb.Append('}');
    }));
    m("saveLevelTable", Table(db.saveLevelTable,
                              (sb, s) => Progress(sb, s.hintids, s.found_words, s.bucket_words, s.level, s.language)));
    m("saveDailyTable", Table(db.saveDailyTable,
                              (sb, s) => Progress(sb, s.hintids, s.found_words, s.bucket_words, s.level, s.language)));
    m("dailyPuzzleTable", Table(db.dailyPuzzleTable, (sb, d) => {
      sb.Append("{\"day\": ").Append(Num(d.day)).Append(", \"month\": ").Append(Num(d.month)).Append(", \"language\": ");
      Str(sb, d.language);
      sb.Append('}');
    }));
    m("lastPlayedDate", Text(db.lastPlayedDate));
    m("userLanguage", Text(db.userLanguage));
    m("sound", Num(db.sound));
    m("music", Num(db.music));
    m("notification", Num(db.notification));
    m("rateus", Num(db.rateus));
    m("premium", Num(db.premium));
    m("lastRewardedWatchedDate", Text(db.lastRewardedWatchedDate));
    m("watchedRewardedCount", Num(db.watchedRewardedCount));
    m("bucketactive", db.bucketactive ? "true" : "false");
    m("gameStartDate", Num(db.gameStartDate));
    m("feature1", Num(db.feature1));
    m("feature2", Num(db.feature2));
    m("feature3", Num(db.feature3));
    m("feature4", Num(db.feature4));
    m("feature5", Num(db.feature5));
    m("strFeature1", Text(db.strFeature1));
    m("strFeature2", Text(db.strFeature2));
    m("strFeature3", Text(db.strFeature3));
    m("strFeature4", Text(db.strFeature4));
    m("strFeature5", Text(db.strFeature5));
    var o = new StringBuilder("{\n");
    for (int i = 0; i < members.Count; ++i)
      o.Append("  \"").Append(members[i].Key).Append("\": ").Append(members[i].Value)
       .Append(i + 1 < members.Count ? ",\n" : "\n");
    return o.Append("}\n").ToString();
  }
}

// Graphs for the quillmere-save tests: what the stock serializer makes of the
// list states a running game leaves behind (spare capacity, removed items,
// the shared empty array, shared rows and strings), text the JSON escaping
// must carry, and the extremes of every number.
static class VariedGraphs {
  static List<T> L<T>(params T[] items) { return new List<T>(items); }

  public static Database Varied() {
    string shared = "PAYLAŞILAN";
    var longText = new StringBuilder();
    for (int i = 0; i < 150; ++i) longText.Append("ş");  // a 300-byte text: a two-byte length prefix
    var users = new List<User>();
    users.Add(new User(1, int.MinValue, int.MaxValue, 0, -1, 7, "tr"));
    users.Add(new User(2, 200, 1, 2, 2, 0, null));
    users.Add(new User(3, 0, 40, 2, 2, 0, "İĞŞÇÖÜıöçşğü"));
    users.Add(new User(4, 5, 5, 5, 5, 5, ""));
    users.Add(new User(5, 1, 1, 1, 1, 1, longText.ToString()));
    users.Add(users[0]);  // one row object twice

    var levels = new List<SaveLevel>();
    levels.Add(new SaveLevel(L(0, -1, int.MaxValue, int.MinValue), L("KALEM", "ŞİİR", "İĞNE", shared),
                             L("ÇAĞLAR", shared), 12, "tr"));
    // RemoveAt leaves the removed int behind in the spare slot; only _size says it is gone.
    var spareInts = new List<int>(50); spareInts.Add(3); spareInts.Add(9); spareInts.Add(77); spareInts.RemoveAt(2);
    var removed = L("BİR", "İKİ", "ÜÇ", "DÖRT", "BEŞ"); removed.RemoveAt(4); removed.RemoveAt(0);
    levels.Add(new SaveLevel(spareInts, removed, new List<string>(20), 13, "tr"));
    levels.Add(new SaveLevel(new List<int>(), new List<string>(), new List<string>(), 0, null));
    var trimmed = L(1, 2, 3, 4, 5); trimmed.Add(6); trimmed.TrimExcess();
    levels.Add(new SaveLevel(trimmed, L("Q\"uote", "back\\slash", "tab\there", "nl\nx", "cr\r", "\b\f", "\u0001\u001f",
                                         "del\u007f", "nul\0x", "😀 ay 🌙", "line\u2028sep", "", "é\u0301"),
                             L("ÇAĞ"), 14, "en"));

    var dailies = new List<SaveDaily>();
    var many = new List<string>(); for (int i = 0; i < 300; ++i) many.Add("K" + i);
    var seventeen = new List<int>(); for (int i = 0; i < 17; ++i) seventeen.Add(i * i);
    dailies.Add(new SaveDaily(seventeen, L("GÖZ", "SÜT"), many, 31, "tr"));
    dailies.Add(new SaveDaily(L(4), levels[0].found_words, new List<string>(), 1, null));  // a shared list

    var days = new List<DailyPuzzle>();
    for (int d = 1; d <= 31; ++d) days.Add(new DailyPuzzle(d, d % 4 == 0 ? 0 : 12, d == 7 ? null : "tr"));
    var db = new Database(users, levels, dailies, days);
    db.lastPlayedDate = "2026-12-23";
    db.userLanguage = "tr";
    db.sound = 1; db.music = 0; db.notification = 1; db.rateus = 1; db.premium = -3;
    db.lastRewardedWatchedDate = null;
    db.watchedRewardedCount = 3;
    db.bucketactive = true;
    db.gameStartDate = long.MinValue;
    db.feature1 = int.MinValue; db.feature2 = 2; db.feature5 = int.MaxValue;
    db.strFeature1 = null; db.strFeature2 = ""; db.strFeature3 = "2026-12-20x1x500";
    db.strFeature4 = "2026-12-21x0x0"; db.strFeature5 = "İstanbul'da \"gece\" 🌙";
    return db;
  }

  // Small, with tables that have capacity but no rows.
  public static Database Small() {
    var users = new List<User>(39); users.Add(new User(1, 200, 1, 2, 2, 0, "tr"));
    var db = new Database(users, new List<SaveLevel>(8), new List<SaveDaily>(), new List<DailyPuzzle>(31));
    db.userLanguage = "tr";
    db.lastPlayedDate = "2026-12-23";
    db.bucketactive = false;
    db.gameStartDate = long.MaxValue;
    return db;
  }

  // What the codec cannot hold: null lists inside a row and a null entry in a
  // list of texts (the records read them as empty).
  public static Database Lossy() {
    var levels = new List<SaveLevel>();
    levels.Add(new SaveLevel(null, L("A", null, "B"), null, 2, "tr"));
    return new Database(new List<User>(), levels, new List<SaveDaily>(), new List<DailyPuzzle>());
  }

  // A null row in a table, which the records cannot hold at all.
  public static Database NullRow() {
    var users = new List<User>(); users.Add(new User(1, 200, 1, 2, 2, 0, "tr")); users.Add(null);
    return new Database(users, new List<SaveLevel>(), new List<SaveDaily>(), new List<DailyPuzzle>());
  }
}

// The graphs the fixtures hold; Typical() matches typicalDatabase() of the C++ tests.
static class Graphs {
  static readonly string[] Languages = {
    "tr", "en", "de", "fr", "es", "it", "pt", "ru", "nl", "pl", "sv", "da", "no", "fi", "cs", "sk", "hu", "ro", "bg", "el",
    "uk", "hr", "sr", "sl", "lt", "lv", "et", "id", "ms", "vi", "th", "ja", "ko", "zh", "ar", "he", "hi", "az", "ca"};
  static readonly string[] Words = {"KAR", "ARK", "RAK", "KARA", "ŞAKA", "İĞNE", "ÇAĞ", "GÖZ", "SÜT", "ÖYKÜ", "DAĞ", "KALEM"};

  public static Database Typical() {
    var users = new List<User>();
    for (int i = 0; i < 39; ++i) users.Add(new User(i + 1, 200 + i * 7, 1 + i % 5, 2, 2, 0, Languages[i]));
    var levels = new List<SaveLevel>();
    for (int l = 0; l < 20; ++l) {
      var h = new List<int>();
      for (int k = 0; k < l % 4; ++k) h.Add(k * 3 + l);
      var f = new List<string>();
      for (int w = 0; w < 3 + l % 5; ++w) f.Add(Words[(l + w) % 12]);
      var b = new List<string>();
      for (int w = 0; w < l % 3; ++w) b.Add(Words[(l * 5 + w) % 12] + "LAR");
      levels.Add(new SaveLevel(h, f, b, 40 + l, "tr"));
    }
    var dailies = new List<SaveDaily>();
    var dh = new List<int>(); dh.Add(4); dh.Add(9);
    var df = new List<string>(); df.Add("KAR"); df.Add("ARK");
    dailies.Add(new SaveDaily(dh, df, new List<string>(), 12, "tr"));
    var days = new List<DailyPuzzle>();
    for (int d = 1; d <= 31; ++d) days.Add(new DailyPuzzle(d, d % 3 == 0 ? 0 : 12, "tr"));
    var db = new Database(users, levels, dailies, days);
    db.lastPlayedDate = "2026-12-22";
    db.userLanguage = "tr";
    db.sound = 1; db.music = 1; db.notification = 1;
    db.lastRewardedWatchedDate = "2026-12-22";
    db.bucketactive = true;
    db.gameStartDate = 2612011030L;
    db.strFeature3 = "2026-12-20x1x500";
    db.strFeature4 = "";
    return db;
  }

  // Turkish text, null texts, empty lists and lists at capacity edges.
  public static Database Turkish() {
    var users = new List<User>();
    users.Add(new User(1, -5, int.MaxValue, 0, 0, int.MinValue, "tr"));
    users.Add(new User(2, 0, 0, 0, 0, 0, null));
    var levels = new List<SaveLevel>();
    var h = new List<int>(); for (int i = 1; i <= 4; ++i) h.Add(i);
    var f = new List<string>(); f.Add("ŞİĞ"); f.Add("ŞİĞ"); f.Add(""); f.Add("ğüşiöç"); f.Add("ŞİĞüöç");
    levels.Add(new SaveLevel(h, f, new List<string>(), 4, "ŞİĞüöç"));
    levels.Add(new SaveLevel(new List<int>(), new List<string>(), new List<string>(), 0, null));
    var dailies = new List<SaveDaily>();
    var dh = new List<int>(); for (int i = 0; i < 17; ++i) dh.Add(i);
    var db2 = new List<string>(); for (int i = 0; i < 256; ++i) db2.Add("W" + i);
    dailies.Add(new SaveDaily(dh, new List<string>(), db2, 31, null));
    var days = new List<DailyPuzzle>(); days.Add(new DailyPuzzle(1, 0, "tr"));
    var db = new Database(users, levels, dailies, days);
    db.userLanguage = "tr";
    db.gameStartDate = -1;
    db.feature1 = 1; db.feature5 = -7;
    db.strFeature1 = "ŞİĞüöç"; db.strFeature2 = ""; db.strFeature5 = "x\"y\\z";
    return db;
  }

  // Nothing set at all: null lists and null texts.
  public static Database Nulls() { return new Database(null, null, null, null); }

  // A shorter graph written over a longer one without truncating the file.
  public static Database Short() {
    var users = new List<User>(); users.Add(new User(1, 200, 1, 2, 2, 0, "tr"));
    var db = new Database(users, new List<SaveLevel>(), new List<SaveDaily>(), new List<DailyPuzzle>());
    db.userLanguage = "tr";
    return db;
  }
}

static class Program {
  static TextWriter Utf8Out(string path) { return new StreamWriter(path, false, new UTF8Encoding(false)); }

  static void Write(string path, Database db, FileMode mode) {
    using (var s = new FileStream(path, mode, FileAccess.Write)) new BinaryFormatter().Serialize(s, db);
  }

  static void Fixture(string dir, string name, Database db) {
    Write(Path.Combine(dir, name + ".dat"), db, FileMode.Create);
    using (var w = Utf8Out(Path.Combine(dir, name + ".txt"))) w.Write(Printer.Print(db));
  }

  static int Main(string[] args) {
    try {
      if (args.Length >= 3 && args.Length % 2 == 1 && args[0] == "print") {
        for (int i = 1; i < args.Length; i += 2) {
          Database db;
          using (var s = File.OpenRead(args[i])) db = (Database)new BinaryFormatter().Deserialize(s);
          using (var w = Utf8Out(args[i + 1])) w.Write(Printer.Print(db));
        }
        return 0;
      }
      if (args.Length >= 3 && args.Length % 2 == 1 && args[0] == "json") {
        for (int i = 1; i < args.Length; i += 2) {
          Database db;
          using (var s = File.OpenRead(args[i])) db = (Database)new BinaryFormatter().Deserialize(s);
          using (var w = Utf8Out(args[i + 1])) w.Write(JsonPrinter.Print(db));
        }
        return 0;
      }
      if (args.Length == 2 && args[0] == "write-varied") {
        Write(Path.Combine(args[1], "varied.dat"), VariedGraphs.Varied(), FileMode.Create);
        Write(Path.Combine(args[1], "small.dat"), VariedGraphs.Small(), FileMode.Create);
        Write(Path.Combine(args[1], "lossy.dat"), VariedGraphs.Lossy(), FileMode.Create);
        Write(Path.Combine(args[1], "null_row.dat"), VariedGraphs.NullRow(), FileMode.Create);
        // As the game saves: the small graph over the varied one, the old tail left behind.
        string over = Path.Combine(args[1], "small_over_varied.dat");
        Write(over, VariedGraphs.Varied(), FileMode.Create);
        Write(over, VariedGraphs.Small(), FileMode.OpenOrCreate);
        return 0;
      }
      if (args.Length == 2 && args[0] == "write") {
        Fixture(args[1], "typical", Graphs.Typical());
        Fixture(args[1], "turkish", Graphs.Turkish());
        Fixture(args[1], "nulls", Graphs.Nulls());
        // The save protocol writes without truncating: the old tail stays.
        string tail = Path.Combine(args[1], "stale_tail");
        Write(tail + ".dat", Graphs.Typical(), FileMode.Create);
        Write(tail + ".dat", Graphs.Short(), FileMode.OpenOrCreate);
        using (var w = Utf8Out(tail + ".txt")) w.Write(Printer.Print(Graphs.Short()));
        return 0;
      }
      if (args.Length == 2 && args[0] == "bench") {
        int n = int.Parse(args[1]);
        var db = Graphs.Typical();
        var f = new BinaryFormatter();
        var ms = new MemoryStream();
        for (int i = 0; i < 200; ++i) { ms.SetLength(0); f.Serialize(ms, db); ms.Position = 0; f.Deserialize(ms); }
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < n; ++i) { ms.SetLength(0); f.Serialize(ms, db); }
        double enc = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
        byte[] bytes = ms.ToArray();
        sw.Restart();
        for (int i = 0; i < n; ++i) f.Deserialize(new MemoryStream(bytes));
        double dec = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
        Console.WriteLine("mono BinaryFormatter, {0} bytes: encode {1:F1} us/op, decode {2:F1} us/op", bytes.Length, enc, dec);
        return 0;
      }
      Console.Error.WriteLine("usage: print (<file> <out>)... | json (<file> <out>)... | write <dir> | write-varied <dir> | bench <iterations>");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
  }
}

}  // namespace Database_v1
