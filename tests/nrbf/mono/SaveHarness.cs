// Reference side of the save-file compatibility tests: the record classes as
// the game's original runtime declares them, read and written with the stock
// BinaryFormatter. Compiled as Assembly-CSharp.exe so the assembly name
// matches the library name the C++ writer puts in its files.
//   print <file> <out>...  deserialize each <file>, write its text form to <out>
//   write <dir>          write the fixture files <dir>/<name>.dat and .txt
//   bench <iterations>   time encode and decode of the typical graph
using System;
using System.Collections.Generic;
using System.Diagnostics;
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

// The text form the C++ tests print too (tests/game/save/codec_print.cpp).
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
      Console.Error.WriteLine("usage: print (<file> <out>)... | write <dir> | bench <iterations>");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
  }
}

}  // namespace Database_v1
