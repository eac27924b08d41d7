// Reading a backup file: decoding, the envelope's checks in order, the preferences, the rows with
// the first failing row named, the summary, and that nothing is written.
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/backup/data/backup_validation.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The smallest document that parse accepts, with no preferences and no tables. Tests change a part
// of it, so the outcome can be traced to that change.
Json validDocument() {
  Json d = Json::object();
  d["format"] = "tavrel-backup";
  d["version"] = 1;
  d["app"] = "1.8.3+24";
  d["createdAt"] = "2025-03-14T08:05:09.123Z";
  d["prefs"] = Json::object();
  d["db"] = Json::object();
  return d;
}

// The outcome as one text: "ok" or the exception's text form.
template <typename F>
QString outcome(F&& f) {
  // Just BackupException is turned into text. Any other exception escapes and fails the test, so a
  // raw JSON or standard library error leaking out of the code under test is noticed.
  try {
    f();
    return QStringLiteral("ok");
  } catch (const BackupException& e) {
    return e.toString();
  }
}

// Starts from a built tree and skips decodeBackup, so the checks on the raw bytes play no part in
// these outcomes.
QString parseOutcome(const Json& document) {
  return outcome([&] { backup_detail::parse(document); });
}

QByteArray bytesOf(const Json& document) { return QByteArray::fromStdString(document.dump()); }

// The row tests edit this text and the next by replacing pieces of it. If a piece is respelled
// here, the replacement finds nothing and the case silently runs on the valid row.
const char* kPrayer = R"({"id":1,"date":"2024-02-29","prayer":"fajr","status":"onTime"})";
// The mask 127 has all seven low bits set and is the largest accepted. The creation time is in
// milliseconds since 1970.
const char* kReminder =
    R"({"id":1,"name":"Duha","hourLocal":8,"minuteLocal":30,"daysMask":127,"body":"","deeplinkUri":"/dua","enabled":true,"createdAt":1700000000000})";

// Every file below a folder with its content's hash.
QMap<QString, QByteArray> snapshot(const QString& folder) {
  // The map is sorted by path, so two snapshots compare equal whatever order the folder is walked
  // in. An added, removed or changed file makes them differ, hidden files included.
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) files[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }
  return files;
}

}  // namespace

// The slots are defined after the class: moc (Qt 6.4) loses its way in raw strings inside a
// class body.
class TestBackupValidation : public QObject {
  Q_OBJECT
 private slots:
  void exceptionText();
  // Qt Test calls the slot ending in _data first, then runs the slot of the same name once for
  // each row it added.
  void decoding_data();
  void decoding();
  // Twenty MiB of brackets are refused at the first level too deep, without building a tree.
  void hugeNesting();
  // A member given twice keeps its first place and its last value, as does a huge object.
  void repeatedMembers();
  void envelope_data();
  void envelope();
  void rows_data();
  void rows();
  // The tables are read in file order: an error in an earlier table is the one reported.
  void tableOrder();
  void summary();
  void preferencesAreBounded();
  // Inspecting through the actions reads the bytes and writes nothing, whatever the outcome.
  void actionsWriteNothing();
};

void TestBackupValidation::exceptionText() {
  QCOMPARE(BackupException(BackupError::invalid, QStringLiteral("prefs/db")).toString(),
           QStringLiteral("BackupException(invalid: prefs/db)"));
  // Without a detail the colon is left out as well. The text of what() has to match toString(),
  // because code that catches std::exception sees nothing else.
  const BackupException notABackup(BackupError::notABackup);
  QCOMPARE(notABackup.toString(), QStringLiteral("BackupException(notABackup)"));
  QCOMPARE(QString::fromUtf8(notABackup.what()), QStringLiteral("BackupException(notABackup)"));
  QCOMPARE(backupErrorName(BackupError::newerVersion), QStringLiteral("newerVersion"));
}

void TestBackupValidation::decoding_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("result");
  const QString refused = QStringLiteral("BackupException(notABackup)");
  QTest::newRow("object") << QByteArray(R"({"a":1})") << "ok";
  QTest::newRow("empty") << QByteArray() << refused;
  QTest::newRow("array") << QByteArray("[]") << refused;
  QTest::newRow("string") << QByteArray(R"("tavrel-backup")") << refused;
  // The byte e9 opens a multi-byte sequence in UTF-8, but a quote follows it, so the text is
  // malformed.
  QTest::newRow("latin-1") << QByteArray("{\"app\":\"caf\xe9\"}") << refused;
  // The bytes c0 af spell a slash in two bytes where one is enough, which UTF-8 forbids.
  QTest::newRow("overlong") << QByteArray("{\"app\":\"\xc0\xaf\"}") << refused;
  // These three bytes encode half of a surrogate pair, which is not a character in UTF-8.
  QTest::newRow("surrogate") << QByteArray("{\"app\":\"\xed\xa0\x80\"}") << refused;
  // The length is passed because the literal contains zero bytes and would otherwise end at the
  // first one. The digit is written as \x31 because a 1 straight after \0 would be read as part of
  // the octal escape.
  QTest::newRow("utf-16") << QByteArray("{\0\"\0a\0\"\0:\0\x31\0}\0", 14) << refused;
  QTest::newRow("nul byte") << QByteArray("{\"app\":\"a\0b\"}", 13) << refused;
  QTest::newRow("nul after") << QByteArray("{}\0", 3) << refused;
  // Valid JSON grammar, but the number is beyond the largest double (about 1.8e308). The next row
  // puts such a number inside an array, so the check must reach nested values.
  QTest::newRow("1e400") << QByteArray(R"({"version":1e400})") << refused;
  QTest::newRow("-1e400") << QByteArray(R"({"x":[-1e400]})") << refused;
  QTest::newRow("trailing") << QByteArray("{} {}") << refused;
  QTest::newRow("cut short") << QByteArray(R"({"format":"tavrel-back)") << refused;
  // Together with the next row this brackets the depth limit: 200 arrays inside the object pass
  // and 300 do not.
  QTest::newRow("deep") << QByteArray("{\"a\":" + QByteArray(300, '[') + QByteArray(300, ']') + "}") << refused;
  QTest::newRow("deep enough") << QByteArray("{\"a\":" + QByteArray(200, '[') + QByteArray(200, ']') + "}") << "ok";
  QTest::newRow("utf-8 text") << QByteArray("{\"app\":\"\xd8\xa7\xf0\x9f\x95\x8c\"}") << "ok";
}

void TestBackupValidation::decoding() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, result);
  QCOMPARE(outcome([&] { decodeBackup(bytes); }), result);
}

void TestBackupValidation::hugeNesting() {
  // The text before the brackets is 41 bytes long, so the total is 23 bytes under kBackupMaxBytes.
  // The refusal therefore comes from the nesting and not from the size.
  QByteArray bytes = "{\"prefs\":{\"s.x\":{\"type\":\"string\",\"value\":" + QByteArray(kBackupMaxBytes - 64, '[');
  QCOMPARE(outcome([&] { decodeBackup(bytes); }), QStringLiteral("BackupException(notABackup)"));
}

void TestBackupValidation::repeatedMembers() {
  const Json d = decodeBackup(R"({"b":1,"a":2,"b":3})");
  // The second b overwrites the value 1 with 3 but stays in front of a, which also shows that Json
  // keeps members in insertion order.
  QCOMPARE(QString::fromStdString(d.dump()), QStringLiteral(R"({"b":3,"a":2})"));
  QByteArray many = "{";
  // Keys k0 to k49999 come twice and the rest once. So k0 is first 0 and then 150000, k149999
  // keeps 149999, and with the closing end member there are 150001 members.
  for (int i = 0; i < 200000; ++i) many += "\"k" + QByteArray::number(i % 150000) + "\":" + QByteArray::number(i) + ",";
  many += "\"end\":0}";
  const Json big = decodeBackup(many);
  QCOMPARE(big.size(), size_t(150001));
  QCOMPARE(big.begin().key(), std::string("k0"));
  QCOMPARE(big["k0"].get<int>(), 150000);
  QCOMPARE(big["k149999"].get<int>(), 149999);
}

void TestBackupValidation::envelope_data() {
  QTest::addColumn<QString>("patch");  // merged into a valid document (null removes a member)
  QTest::addColumn<QString>("result");
  // Each patch is JSON text that envelope() merges into validDocument(), so a row states just what
  // differs from a valid file.
  const auto row = [](const char* name, const char* patch, const char* result) {
    QTest::newRow(name) << QString::fromUtf8(patch) << QString::fromUtf8(result);
  };
  row("valid", "{}", "ok");
  row("no format", R"({"format":null})", "BackupException(notABackup)");
  row("other format", R"({"format":"other-backup"})", "BackupException(notABackup)");
  row("format not text", R"({"format":1})", "BackupException(notABackup)");
  // Both members are wrong; the format must be the one reported, since a foreign file's version
  // means nothing.
  row("other format, bad version", R"({"format":"x","version":"x"})", "BackupException(notABackup)");
  row("version 2", R"({"version":2})", "BackupException(newerVersion: version 2)");
  // A newer version may have changed any other part, so it has to be recognised before the rest is
  // checked; otherwise the user would be told the file is damaged.
  row("version 2 and nothing else right", R"({"version":2,"app":null,"createdAt":"x","prefs":5,"db":null})",
      "BackupException(newerVersion: version 2)");
  // This is 2^64 - 1. Read as a signed 64-bit number it would turn into -1 and be called invalid,
  // so the value must be kept unsigned and printed in full.
  row("huge version", R"({"version":18446744073709551615})",
      "BackupException(newerVersion: version 18446744073709551615)");
  row("version 0", R"({"version":0})", "BackupException(invalid: version)");
  row("version -1", R"({"version":-1})", "BackupException(invalid: version)");
  row("version 1.5", R"({"version":1.5})", "BackupException(invalid: version)");
  // The JSON parser stores 1.0 as a floating-point number, and the version has to be an integer,
  // so it is refused although it equals 1.
  row("version 1.0", R"({"version":1.0})", "BackupException(invalid: version)");
  row("version text", R"({"version":"1"})", "BackupException(invalid: version)");
  // A missing version counts as damage, not as a newer file.
  row("no version", R"({"version":null})", "BackupException(invalid: version)");
  row("no app", R"({"app":null})", "BackupException(invalid: app/createdAt)");
  row("app number", R"({"app":183})", "BackupException(invalid: app/createdAt)");
  row("no createdAt", R"({"createdAt":null})", "BackupException(invalid: app/createdAt)");
  row("createdAt month 13", R"({"createdAt":"2025-13-45"})", "BackupException(invalid: app/createdAt)");
  row("createdAt number", R"({"createdAt":1741939509123})", "BackupException(invalid: app/createdAt)");
  row("createdAt date only", R"({"createdAt":"2025-03-14"})", "ok");
  row("createdAt microseconds", R"({"createdAt":"2025-03-14T08:05:09.123456Z"})", "ok");
  row("createdAt offset", R"({"createdAt":"2025-03-14T10:05:09+02:00"})", "ok");
  // Two faults again: the creation time is judged before the presence of prefs and db.
  row("createdAt before prefs", R"({"createdAt":"soon","db":null})", "BackupException(invalid: app/createdAt)");
  row("no db", R"({"db":null})", "BackupException(invalid: prefs/db)");
  row("no prefs", R"({"prefs":null})", "BackupException(invalid: prefs/db)");
  row("db array", R"({"db":[]})", "BackupException(invalid: prefs/db)");
  // The preferences are checked before any table, so the broken bookmarks are not mentioned.
  row("prefs before rows", R"({"prefs":{"s.bold":true},"db":{"bookmarks":5}})",
      "BackupException(invalid: prefs.s.bold)");
  // Keys that are not restored are skipped before their value is looked at, so even a bare number
  // or an array there does no harm.
  row("ignored key of any form", R"({"prefs":{"d.window":5,"geo.country":{"type":"int"},"s.m.qr":[]}})", "ok");
  row("bare value", R"({"prefs":{"s.bold":true}})", "BackupException(invalid: prefs.s.bold)");
  // The detail names the failing key and the type found in the file; the valid entry before it is
  // not mentioned.
  row("bad entry", R"({"prefs":{"s.bold":{"type":"bool","value":true},"s.theme":{"type":"int","value":1}}})",
      "BackupException(invalid: prefs.s.theme: int)");
  // Latitude and longitude have to come together, for home and for the current place alike.
  row("home lat alone", R"({"prefs":{"s.homeLat":{"type":"double","value":1.5}}})",
      "BackupException(invalid: prefs.s.homeLat/s.homeLng)");
  row("lng alone", R"({"prefs":{"s.lng":{"type":"double","value":1.5}}})",
      "BackupException(invalid: prefs.s.lat/s.lng)");
  // Both pairs are incomplete and home comes first in the document, yet the current place is
  // reported: the order of the checks is fixed and does not follow the file.
  row("current place first",
      R"({"prefs":{"s.homeLat":{"type":"double","value":1},"s.lat":{"type":"double","value":1}}})",
      "BackupException(invalid: prefs.s.lat/s.lng)");
  row("table not array", R"({"db":{"prayer_log":{}}})", "BackupException(invalid: db.prayer_log)");
  // The merge drops the null member, so parse sees a db with just an empty bookmarks list. A
  // missing table is accepted.
  row("table null", R"({"db":{"prayer_log":null,"bookmarks":[]}})", "ok");
  // A table this version does not know is passed over without checking its form.
  row("unknown table", R"({"db":{"tasbih_counters":5}})", "ok");
}

void TestBackupValidation::envelope() {
  QFETCH(QString, patch);
  QFETCH(QString, result);
  Json d = validDocument();
  d.merge_patch(Json::parse(patch.toStdString()));
  QCOMPARE(parseOutcome(d), result);
}

void TestBackupValidation::rows_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("rows");
  QTest::addColumn<QString>("result");
  const auto row = [](const char* name, const char* table, const QString& rows, const char* result) {
    QTest::newRow(name) << QString::fromUtf8(table) << rows << QString::fromUtf8(result);
  };
  const QString p = QString::fromUtf8(kPrayer);
  const auto prayer = [&](const char* date) {
    return QString(p).replace(QStringLiteral("2024-02-29"), QString::fromUtf8(date));
  };
  // Replaces text in the valid reminder row, so values and whole members can be changed alike. The
  // from text must match kReminder exactly.
  const auto reminder = [](const char* from, const char* to) {
    return QString::fromUtf8(kReminder).replace(QString::fromUtf8(from), QString::fromUtf8(to));
  };
  const auto list = [](const QStringList& items) {
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
  };

  row("leap day", "prayer_log", list({p}), "ok");
  // 2024 is a leap year and 2023 is not, so the same day and month pass in one and fail in the
  // other.
  row("no leap day", "prayer_log", list({prayer("2023-02-29")}),
      "BackupException(invalid: db.prayer_log[0]: out of range)");
  // The day exists, but the month lacks its leading zero, so the form of the date is checked too.
  // Row numbers in the message count from 0.
  row("short month", "prayer_log", list({p, p, prayer("2024-2-29")}),
      "BackupException(invalid: db.prayer_log[2]: out of range)");
  // The last row is not even an object, but reading stops at the row before it.
  row("first failing row", "prayer_log", list({p, prayer("2024-13-01"), QStringLiteral("7")}),
      "BackupException(invalid: db.prayer_log[1]: out of range)");
  row("empty prayer", "prayer_log", list({QString(p).replace(QStringLiteral("fajr"), QString())}),
      "BackupException(invalid: db.prayer_log[0]: out of range)");
  row("not an object", "prayer_log", list({p, QStringLiteral("\"row\"")}),
      "BackupException(invalid: db.prayer_log[1]: not an object)");
  row("missing member", "prayer_log", QStringLiteral(R"([{"id":1,"date":"2024-01-01","prayer":"asr"}])"),
      "BackupException(invalid: db.prayer_log[0]: status: missing or null)");
  row("fraction id", "prayer_log", list({QString(p).replace(QStringLiteral("\"id\":1"), QStringLiteral("\"id\":1.5"))}),
      "BackupException(invalid: db.prayer_log[0]: id: not a whole number)");
  // This is 2^63, one more than a signed 64-bit number holds. The JSON parser still keeps it as an
  // unsigned integer, so the range check is what refuses it.
  row("id past 64 bits", "prayer_log",
      list({QString(p).replace(QStringLiteral("\"id\":1"), QStringLiteral("\"id\":9223372036854775808"))}),
      "BackupException(invalid: db.prayer_log[0]: id: number out of range)");
  // Too large even for an unsigned 64-bit number, so the parser falls back to floating point and
  // the message is that of a fraction.
  row("id far past 64 bits", "prayer_log",
      list({QString(p).replace(QStringLiteral("\"id\":1"), QStringLiteral("\"id\":100000000000000000000000000000"))}),
      "BackupException(invalid: db.prayer_log[0]: id: not a whole number)");
  // Members that are not known are ignored, whatever their value.
  row("extra member", "prayer_log", list({QString(p).replace(QStringLiteral("{"), QStringLiteral("{\"x\":[1],"))}),
      "ok");

  row("reminder", "custom_reminders", list({QString::fromUtf8(kReminder)}), "ok");
  // The mask must have at least one of its seven bits set and none above them, so 1 to 127 is the
  // accepted range.
  row("days 0", "custom_reminders", list({reminder("\"daysMask\":127", "\"daysMask\":0")}),
      "BackupException(invalid: db.custom_reminders[0]: out of range)");
  row("days 128", "custom_reminders", list({reminder("\"daysMask\":127", "\"daysMask\":128")}),
      "BackupException(invalid: db.custom_reminders[0]: out of range)");
  row("days 1", "custom_reminders", list({reminder("\"daysMask\":127", "\"daysMask\":1")}), "ok");
  // An empty link is an error, while a null or absent one below means that the reminder has none.
  row("empty link", "custom_reminders", list({reminder("\"/dua\"", "\"\"")}),
      "BackupException(invalid: db.custom_reminders[0]: out of range)");
  // Being a path is not enough; the link must be one that reminders may open.
  row("other link", "custom_reminders", list({reminder("\"/dua\"", "\"/home\"")}),
      "BackupException(invalid: db.custom_reminders[0]: out of range)");
  row("null link", "custom_reminders", list({reminder("\"/dua\"", "null")}), "ok");
  row("no link", "custom_reminders", list({reminder("\"deeplinkUri\":\"/dua\",", "")}), "ok");
  row("hour 24", "custom_reminders", list({reminder("\"hourLocal\":8", "\"hourLocal\":24")}),
      "BackupException(invalid: db.custom_reminders[0]: out of range)");
  row("minute 60", "custom_reminders", list({reminder("\"minuteLocal\":30", "\"minuteLocal\":60")}),
      "BackupException(invalid: db.custom_reminders[0]: out of range)");
  row("empty name", "custom_reminders", list({reminder("\"Duha\"", "\"\"")}),
      "BackupException(invalid: db.custom_reminders[0]: out of range)");
  // Booleans are not converted from numbers, so 1 does not pass for true.
  row("enabled as 1", "custom_reminders", list({reminder("\"enabled\":true", "\"enabled\":1")}),
      "BackupException(invalid: db.custom_reminders[0]: enabled: not true or false)");
  // Moments may be given as milliseconds or as ISO-8601 text; this text names the same instant as
  // the number it replaces.
  row("moment as text", "custom_reminders", list({reminder("1700000000000", "\"2023-11-14T22:13:20Z\"")}), "ok");
  row("moment not a date", "custom_reminders", list({reminder("1700000000000", "\"yesterday\"")}),
      "BackupException(invalid: db.custom_reminders[0]: createdAt: not an ISO-8601 date-time)");
  row("moment out of range", "custom_reminders", list({reminder("1700000000000", "9223372036854775807")}),
      "BackupException(invalid: db.custom_reminders[0]: createdAt: not a representable moment)");
  // The bounds are 100,000,000 days of 86,400,000 ms on either side of 1970, both included. The
  // rows below go one millisecond past the upper bound and to the lowest 64-bit value.
  row("latest moment", "custom_reminders", list({reminder("1700000000000", "8640000000000000")}), "ok");
  row("earliest moment", "custom_reminders", list({reminder("1700000000000", "-8640000000000000")}), "ok");
  row("moment just past range", "custom_reminders", list({reminder("1700000000000", "8640000000000001")}),
      "BackupException(invalid: db.custom_reminders[0]: createdAt: not a representable moment)");
  row("moment below range", "custom_reminders", list({reminder("1700000000000", "-9223372036854775808")}),
      "BackupException(invalid: db.custom_reminders[0]: createdAt: not a representable moment)");

  // Surah 2 has 286 ayahs, so this is the last one accepted there. Surah 1 has seven, which is why
  // ayah 8 is refused below.
  row("last read", "quran_last_read", QStringLiteral(R"([{"id":1,"surah":2,"ayah":286,"updatedAt":0}])"), "ok");
  // The table holds a single place, so its row has to have id 1.
  row("last read id 2", "quran_last_read", QStringLiteral(R"([{"id":2,"surah":2,"ayah":1,"updatedAt":0}])"),
      "BackupException(invalid: db.quran_last_read[0]: out of range)");
  row("no such ayah", "quran_last_read", QStringLiteral(R"([{"id":1,"surah":1,"ayah":8,"updatedAt":0}])"),
      "BackupException(invalid: db.quran_last_read[0]: out of range)");
  row("surah 115", "surah_reads", QStringLiteral(R"([{"surah":115,"readAt":0,"readCount":1}])"),
      "BackupException(invalid: db.surah_reads[0]: out of range)");
  row("read 0 times", "surah_reads", QStringLiteral(R"([{"surah":114,"readAt":0,"readCount":0}])"),
      "BackupException(invalid: db.surah_reads[0]: out of range)");
  // The start may equal the completion but not come after it: 5000 and 5000 pass, 5001 and 5000 do
  // not. A missing start is accepted.
  row("khatam same moment", "khatam_completions", QStringLiteral(R"([{"id":1,"completedAt":5000,"startedAt":5000}])"),
      "ok");
  row("khatam no start", "khatam_completions", QStringLiteral(R"([{"id":1,"completedAt":5000}])"), "ok");
  row("khatam started after", "khatam_completions", QStringLiteral(R"([{"id":1,"completedAt":5000,"startedAt":5001}])"),
      "BackupException(invalid: db.khatam_completions[0]: out of range)");
  row("khatam id 0", "khatam_completions", QStringLiteral(R"([{"id":0,"completedAt":5000}])"),
      "BackupException(invalid: db.khatam_completions[0]: out of range)");
  // A negative bookmark id is accepted, unlike id 0 of a completed khatam above, so the id rules
  // differ between tables.
  row("bookmark", "bookmarks", QStringLiteral(R"([{"id":-4,"kind":"dua","ref":"d1","createdAt":0}])"), "ok");
  row("bookmark no kind", "bookmarks", QStringLiteral(R"([{"id":1,"kind":"","ref":"d1","createdAt":0}])"),
      "BackupException(invalid: db.bookmarks[0]: out of range)");
}

void TestBackupValidation::rows() {
  QFETCH(QString, table);
  QFETCH(QString, rows);
  QFETCH(QString, result);
  Json d = validDocument();
  // Indexing with a new name adds the table to the empty db, so the document holds this one table
  // and nothing else can fail.
  d["db"][table.toStdString()] = Json::parse(rows.toStdString());
  QCOMPARE(parseOutcome(d), result);
}

void TestBackupValidation::tableOrder() {
  Json d = validDocument();
  // The reminders are added first and are broken too, but the bookmarks error is the one expected.
  // The order is the parser's own, not that of the members in the document.
  d["db"]["custom_reminders"] = Json::parse(R"([{"id":0}])");
  d["db"]["bookmarks"] = Json::parse(R"([{"id":1}])");
  QCOMPARE(parseOutcome(d), QStringLiteral("BackupException(invalid: db.bookmarks[0]: kind: missing or null)"));
}

// A file may carry at most 10,000 preference entries, and of the settings this version does not
// know (a newer version's) the first 200 are taken.
void TestBackupValidation::preferencesAreBounded() {
  Json d = validDocument();
  for (int i = 0; i < 300; ++i) {
    d["prefs"]["s.newer" + std::to_string(i)] = Json::parse(R"({"type":"bool","value":true})");
  }
  // Added after the 300 unknown settings and still kept: known settings do not use up the
  // allowance, which gives 200 + 1 entries.
  d["prefs"]["s.theme"] = Json::parse(R"({"type":"string","value":"light"})");
  const BackupService::Parsed parsed = backup_detail::parse(d);
  QCOMPARE(qsizetype(parsed.prefs.size()), kMaxUnknownBackupPrefs + 1);
  QVERIFY(std::any_of(parsed.prefs.begin(), parsed.prefs.end(), [](const auto& e) { return e.first == "s.theme"; }));

  // Adds 9,701 entries to the 301 present, 10,002 in all. Their keys are not settings and their
  // values are empty, so the limit must count entries before any are skipped.
  for (int i = 300; i <= kMaxBackupPrefs; ++i) d["prefs"]["x" + std::to_string(i)] = Json::object();
  QCOMPARE(parseOutcome(d), QStringLiteral("BackupException(invalid: prefs: 10002 entries, at most 10000)"));
}

void TestBackupValidation::summary() {
  Json d = validDocument();
  d["prefs"] = Json::parse(R"({
    "d.window": {"type":"string","value":"x"},
    "m.homeFromLocation.v1": {"type":"bool","value":true},
    "s.homeLabel": {"type":"string","value":"Home"},
    "s.homeCountry": {"type":"string","value":"ID"},
    "s.lat": {"type":"int","value":52},
    "s.lng": {"type":"double","value":13.4},
    "s.locLabel": {"type":"string","value":"Berlin"},
    "s.theme": {"type":"string","value":"light"}
  })");
  // The same row twice, id included: parse checks each row by itself and keeps both.
  d["db"]["prayer_log"] = Json::array({Json::parse(kPrayer), Json::parse(kPrayer)});
  d["db"]["custom_reminders"] = Json::array({Json::parse(kReminder)});
  const BackupService::Parsed parsed = backup_detail::parse(d);
  QStringList keys;
  for (const auto& [key, value] : parsed.prefs) keys << key;
  // The home label and country are dropped: home has no coordinates.
  QCOMPARE(keys, QStringList({"m.homeFromLocation.v1", "s.lat", "s.lng", "s.locLabel", "s.theme"}));
  // The latitude was written as an int in the file and comes out as a double, so a whole number is
  // accepted for a coordinate.
  QCOMPARE(parsed.prefs[1].second, (TypedPref{QStringLiteral("double"), 52.0}));
  QCOMPARE(parsed.prayerLogRows.size(), 2);
  QCOMPARE(parsed.prayerLogRows[0].date, QStringLiteral("2024-02-29"));
  QCOMPARE(parsed.reminderRows[0].deeplinkUri, std::optional<QString>(QStringLiteral("/dua")));
  QCOMPARE(parsed.reminderRows[0].createdAt.toMSecsSinceEpoch(), 1700000000000);

  // Both constructor arguments are null, so inspect has to work from the document alone.
  const BackupSummary s = BackupService(nullptr, nullptr).inspect(d);
  QCOMPARE(s.appVersion, QStringLiteral("1.8.3+24"));
  QCOMPARE(s.createdAt, QDateTime(QDate(2025, 3, 14), QTime(8, 5, 9, 123), Qt::UTC));
  QCOMPARE(s.prefs, 5);
  // Each table is listed in a fixed order even when it has no rows, and the preferences above are
  // counted after the dropping. Leaving out the zeros is left to the confirmation's texts.
  const QList<std::pair<QString, qsizetype>> counts = {{"bookmarks", 0},          {"prayer_log", 2},
                                                       {"quran_last_read", 0},    {"surah_reads", 0},
                                                       {"khatam_completions", 0}, {"custom_reminders", 1}};
  QCOMPARE(s.counts, counts);
}

void TestBackupValidation::actionsWriteNothing() {
  QTemporaryDir dir;
  StateContainer c;
  test_app::useFolders(c, dir.path());
  auto db = c.read(appDatabaseProvider);
  // Puts real data in both stores first, so there are files on disk that a stray write would
  // change.
  QVERIFY(awaitResult(db->transaction([](DbSession& s) {
    s.insert(db_tables::prayerLog(), PrayerLogCompanion::insert("2024-01-01", "fajr", "onTime").toPartialRow());
    return true;
  })));
  auto prefs = c.read(sharedPrefsProvider);
  QVERIFY(prefs->setString(QStringLiteral("s.theme"), QStringLiteral("dark")));
  // Taken before the actions are created, so a write made while creating them would be noticed
  // too.
  const auto before = snapshot(dir.path());
  QVERIFY(before.size() >= 2);

  auto actions = c.read(backupActionsProvider);
  Json valid = validDocument();
  valid["prefs"]["s.theme"] = Json::parse(R"({"type":"string","value":"light"})");
  valid["db"]["prayer_log"] = Json::array({Json::parse(kPrayer)});
  const BackupSummary s = actions->inspect(bytesOf(valid));
  QCOMPARE(s.prefs, 1);
  // Index 1 is prayer_log in the fixed order of the counts.
  QCOMPARE(s.counts[1].second, 1);

  Json newer = valid;
  newer["version"] = 2;
  Json badRow = valid;
  badRow["db"]["prayer_log"][0]["date"] = "2023-02-29";
  // One input for each stage that can refuse: no bytes, JSON that is not an object, a newer
  // version, and a row with a date that does not exist.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("[1]"), bytesOf(newer), bytesOf(badRow)}) {
    QVERIFY(outcome([&] { actions->inspect(bytes); }) != QStringLiteral("ok"));
  }
  // Runs the event loop for a moment, so a write that was merely queued has the chance to reach
  // the disk before the second snapshot.
  QTest::qWait(50);
  QCOMPARE(snapshot(dir.path()), before);
  // The inspected file said light; the store in memory must still say dark.
  QCOMPARE(prefs->getString(QStringLiteral("s.theme")), std::optional<QString>(QStringLiteral("dark")));
}

QTEST_GUILESS_MAIN(TestBackupValidation)
#include "tst_backup_validation.moc"
