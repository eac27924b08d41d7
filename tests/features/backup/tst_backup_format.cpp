// The backup file's rules: the file name, which preferences travel and with which type, the
// JSON-valued preferences' shapes, and the legal row values.
#include "app/core/settings/settings_repository.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/features/backup/data/backup_format.h"
#include "app/features/backup/data/backup_validation.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The entry's result as one text: "double 52.0" or the refusal's detail.
QString readResult(const QString& key, const Json& entry) {
  // Only BackupException becomes text here. Any other exception type leaves the function and fails
  // the running test, so a refusal has to arrive as this type to match an expected row.
  try {
    const TypedPref p = backup_detail::readPref(key, entry);
    // dump() keeps the number kinds apart: a double prints as 52.0 and an integer as 52. A missed
    // or unwanted conversion therefore shows up in the compared text, not just in the type name.
    return p.type + QLatin1Char(' ') + QString::fromStdString(p.value.dump());
  } catch (const BackupException& e) {
    return e.toString();
  }
}

// The names returned here are the ones a backup entry carries in its "type" field. A row typed any
// has no single name and gives a null string.
QString typeName(StoredType t) {
  switch (t) {
    case StoredType::flag: return QStringLiteral("bool");
    case StoredType::integer: return QStringLiteral("int");
    case StoredType::real: return QStringLiteral("double");
    case StoredType::text: return QStringLiteral("string");
    case StoredType::textList: return QStringLiteral("stringList");
    case StoredType::any: return {};
  }
  // Reached only for a value outside the enumerators. Leaving out a default case lets the compiler
  // warn when a new StoredType is not handled above.
  return {};
}

// A preference value as the store holds it, in the form an export reads it.
QVariant storedValue(const PrefsStore& p, const QString& key) {
  // The first getter that yields a value decides the type, so the order matters: a value that both
  // getInt and getDouble accept is reported as an integer.
  if (auto v = p.getBool(key)) return *v;
  if (auto v = p.getInt(key)) return *v;
  if (auto v = p.getDouble(key)) return *v;
  if (auto v = p.getString(key)) return *v;
  if (auto v = p.getStringList(key)) return *v;
  // An absent key gives an invalid QVariant. backup_detail::typed() returns no entry for that, as
  // its "nothing" row shows.
  return {};
}
}  // namespace

// The slots are defined after the class: moc (Qt 6.4) loses its way in raw strings inside a
// class body.
class TestBackupFormat : public QObject {
  Q_OBJECT
 private slots:
  void fileName();
  void keyRule_data();
  void keyRule();
  void readPref_data();
  void readPref();
  // JSON text inside a preference is parsed with the same depth cap as the file.
  void deepJsonInsideAPreference();
  void typed_data();
  void typed();
  // A double stored under an "int" key is exported as such, and the import refuses it.
  void doubleUnderIntKeyIsRefused();
  void realDates_data();
  void realDates();
  void ayahs();
  // Everything the settings store is accepted with the type it is stored with, so an export of
  // the settings is never refused by the import.
  void settingsKeysHaveTheirStoredType();
  void settingsWrittenReadBack();
};

// The date comes from the QDateTime argument, with month and day padded to two digits, so the
// names sort by date. The time of day must not show in the result.
void TestBackupFormat::fileName() {
  QCOMPARE(backupFileName(QDateTime(QDate(2025, 3, 14), QTime(8, 5, 9))),
           QStringLiteral("tavrel-backup-2025-03-14.tavrel"));
  // The local date, whatever the time of day.
  QCOMPARE(backupFileName(QDateTime(QDate(2025, 1, 2), QTime(0, 30))),
           QStringLiteral("tavrel-backup-2025-01-02.tavrel"));
  // Together with 00:30 above, this catches a conversion to UTC on either side of Greenwich. At
  // UTC+1, 00:30 on 2 January is still 1 January in UTC; at UTC-1, 23:59:59 is already 3 January.
  QCOMPARE(backupFileName(QDateTime(QDate(2025, 1, 2), QTime(23, 59, 59))),
           QStringLiteral("tavrel-backup-2025-01-02.tavrel"));
  // Today's date cannot be written into the test, so this call checks the shape of the name alone.
  QVERIFY(QRegularExpression(QStringLiteral("^tavrel-backup-\\d{4}-\\d{2}-\\d{2}\\.tavrel$"))
              .match(backupFileName(QDateTime::currentDateTime()))
              .hasMatch());
}

// The expected type is compared only for keys that are backed up. For the refused keys the third
// column is a filler and proves nothing.
void TestBackupFormat::keyRule_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<bool>("backedUp");
  QTest::addColumn<QString>("expected");  // "" for none
  QTest::newRow("setting") << "s.theme" << true << "string";
  QTest::newRow("json setting") << "s.m.iqamah" << true << "string";
  QTest::newRow("double") << "s.homeLng" << true << "double";
  QTest::newRow("int") << "s.mushafLastPage" << true << "int";
  QTest::newRow("tasbih option") << "tasbih.kalimaCloser" << true << "bool";
  // The part after "s.dhikrCount." is free. The prefix alone makes the key an int, as the
  // "s.dhikrCount.x" rows of readPref also show.
  QTest::newRow("dhikr counter") << "s.dhikrCount.subhanallah" << true << "int";
  QTest::newRow("migration flag") << "m.homeFromLocation.v1" << true << "bool";
  // An "s." key the table does not know still travels, but with no expected type. Its entry is
  // then judged by the type it declares itself.
  QTest::newRow("unknown s. key") << "s.somethingNew" << true << "";
  // The next six keys start with "s." like the accepted ones, so the prefix alone does not decide:
  // they are left out individually.
  QTest::newRow("muted day") << "s.d.mutedOn" << false << "";
  QTest::newRow("qr path") << "s.m.qr" << false << "";
  QTest::newRow("update check") << "s.updateLastCheckMs" << false << "";
  QTest::newRow("whats new") << "s.whatsNewSeenVersion" << false << "";
  QTest::newRow("retired") << "s.quranLoopRange" << false << "";
  QTest::newRow("retired 2") << "s.quranAutoScrollFollowAudio" << false << "";
  QTest::newRow("window") << "d.window" << false << "";
  QTest::newRow("geo") << "geo.country" << false << "";
  QTest::newRow("review") << "review.count" << false << "";
  // One tasbih key is accepted above, yet the "tasbih." prefix as a whole is not.
  QTest::newRow("other tasbih") << "tasbih.other" << false << "";
  // The dot belongs to the prefix, so a bare "s" does not match.
  QTest::newRow("prefix only") << "s" << false << "";
}

void TestBackupFormat::keyRule() {
  QFETCH(QString, key);
  QFETCH(bool, backedUp);
  QFETCH(QString, expected);
  QCOMPARE(isBackedUpPref(key), backedUp);
  // No expected type becomes a null QString, which compares equal to the "" of the table.
  if (backedUp) QCOMPARE(expectedPrefType(key).value_or(QString()), expected);
}

// Each row is a key, its entry as JSON text, and the text readResult() makes of the outcome. A
// refusal names the key and the type the entry declared, not the type that was wanted.
void TestBackupFormat::readPref_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("result");
  const auto row = [](const char* name, const char* key, const char* entry, const char* result) {
    QTest::newRow(name) << QString::fromUtf8(key) << QString::fromUtf8(entry) << QString::fromUtf8(result);
  };
  // A whole number is widened where the key wants a double, so 52 comes back as 52.0. The opposite
  // direction is refused, as the quranGoalTarget rows show.
  row("int for double", "s.lat", R"({"type":"int","value":52})", "double 52.0");
  row("double", "s.lat", R"({"type":"double","value":-6.2})", "double -6.2");
  // Coordinates off the earth are refused: they would reach the prayer engine's hour conversion.
  row("latitude 1e19", "s.lat", R"({"type":"double","value":1e19})", "BackupException(invalid: prefs.s.lat: double)");
  row("longitude -1.5e308", "s.lng", R"({"type":"double","value":-1.5e308})",
      "BackupException(invalid: prefs.s.lng: double)");
  row("home latitude 90.5", "s.homeLat", R"({"type":"double","value":90.5})",
      "BackupException(invalid: prefs.s.homeLat: double)");
  // The range check also covers a value written as an int. The detail says "int" because that is
  // what the entry declared, although the key wants a double.
  row("home longitude 181", "s.homeLng", R"({"type":"int","value":181})",
      "BackupException(invalid: prefs.s.homeLng: int)");
  // The limits themselves are allowed: -90 here and 180 in the next row pass, while 90.5 and 181
  // above do not.
  row("the poles and the date line", "s.homeLat", R"({"type":"double","value":-90})", "double -90.0");
  row("longitude 180", "s.lng", R"({"type":"double","value":180})", "double 180.0");
  row("int for string", "s.theme", R"({"type":"int","value":1})", "BackupException(invalid: prefs.s.theme: int)");
  row("string", "s.theme", R"({"type":"string","value":"light"})", R"(string "light")");
  row("int", "s.quranGoalTarget", R"({"type":"int","value":3})", "int 3");
  // 3.0 has no fraction, but the declared type is compared before any thought of the value being
  // whole, so a double never passes for an int key.
  row("double for int", "s.quranGoalTarget", R"({"type":"double","value":3.0})",
      "BackupException(invalid: prefs.s.quranGoalTarget: double)");
  // The declared type is right this time and the value is not: an "int" entry must hold a JSON
  // integer, and 2.5 is refused rather than rounded.
  row("fraction as int", "s.quranGoalTarget", R"({"type":"int","value":2.5})",
      "BackupException(invalid: prefs.s.quranGoalTarget: int)");
  // This is 2^63, one more than a qint64 can hold. It must be refused and not wrap to a negative
  // number; the next row holds 2^63 - 1, which still passes.
  row("int too large", "s.imsakOffset", R"({"type":"int","value":9223372036854775808})",
      "BackupException(invalid: prefs.s.imsakOffset: int)");
  row("largest int", "s.imsakOffset", R"({"type":"int","value":9223372036854775807})", "int 9223372036854775807");
  row("dhikr counter int", "s.dhikrCount.x", R"({"type":"int","value":33})", "int 33");
  row("dhikr counter double", "s.dhikrCount.x", R"({"type":"double","value":33.0})",
      "BackupException(invalid: prefs.s.dhikrCount.x: double)");
  row("migration flag int", "m.homeFromLocation.v1", R"({"type":"int","value":1})",
      "BackupException(invalid: prefs.m.homeFromLocation.v1: int)");
  row("migration flag", "m.homeFromLocation.v1", R"({"type":"bool","value":true})", "bool true");
  // A key without an expected type takes the type its entry declares, but the value must still fit
  // that type. The list, double and bool rows here pass; the list containing a number does not.
  row("unknown key list", "s.new", R"({"type":"stringList","value":["a","b"]})", R"(stringList ["a","b"])");
  row("unknown key double", "s.new", R"({"type":"double","value":1})", "double 1.0");
  row("unknown key bool", "s.new", R"({"type":"bool","value":false})", "bool false");
  row("list with a number", "s.new", R"({"type":"stringList","value":["a",1]})",
      "BackupException(invalid: prefs.s.new: stringList)");
  row("bool as text", "s.bold", R"({"type":"bool","value":"true"})", "BackupException(invalid: prefs.s.bold: bool)");
  // A missing type and a null type give the same detail, "null". A type that is not a string
  // appears as its JSON text, such as 5, and an unknown name appears without quotes.
  row("no type", "s.new", R"({"value":1})", "BackupException(invalid: prefs.s.new: null)");
  row("null type", "s.new", R"({"type":null,"value":1})", "BackupException(invalid: prefs.s.new: null)");
  row("numeric type", "s.new", R"({"type":5,"value":1})", "BackupException(invalid: prefs.s.new: 5)");
  row("unknown type", "s.new", R"({"type":"float","value":1})", "BackupException(invalid: prefs.s.new: float)");
  // The type is fine but the value is absent, so the detail shows "bool" and not "null".
  row("no value", "s.bold", R"({"type":"bool"})", "BackupException(invalid: prefs.s.bold: bool)");
  // JSON-valued preferences
  row("iqamah 61", "s.m.iqamah", R"({"type":"string","value":"{\"fajr\":61}"})",
      "BackupException(invalid: prefs.s.m.iqamah: string)");
  // The preference is a string that itself holds JSON, hence the doubled escaping. Its minutes
  // must be whole numbers from 0 to 60: 61, 15.5 and -1 are refused, while 0 and 60 pass below.
  row("iqamah 15.5", "s.m.iqamah", R"({"type":"string","value":"{\"fajr\":15.5}"})",
      "BackupException(invalid: prefs.s.m.iqamah: string)");
  row("iqamah negative", "s.m.iqamah", R"({"type":"string","value":"{\"fajr\":-1}"})",
      "BackupException(invalid: prefs.s.m.iqamah: string)");
  // No prayer has to be present; an empty object is a valid value.
  row("iqamah empty", "s.m.iqamah", R"({"type":"string","value":"{}"})", R"(string "{}")");
  row("iqamah bounds", "s.m.iqamah", R"({"type":"string","value":"{\"fajr\":0,\"isha\":60}"})",
      R"(string "{\"fajr\":0,\"isha\":60}")");
  row("iqamah not json", "s.m.iqamah", R"({"type":"string","value":"fajr=10"})",
      "BackupException(invalid: prefs.s.m.iqamah: string)");
  // This key's text is not checked for its shape, so even broken JSON is carried over unchanged.
  // The iqamah row above shows the opposite for a key that is checked.
  row("ramadan not json", "s.ramadanReminders.v1", R"({"type":"string","value":"{not json"})", R"(string "{not json")");
  row("playlists empty", "s.playlists.v1", R"({"type":"string","value":"[]"})", R"(string "[]")");
  row("playlist numeric id", "s.playlists.v1", R"({"type":"string","value":"[{\"id\":1,\"name\":\"a\"}]"})",
      "BackupException(invalid: prefs.s.playlists.v1: string)");
  row("playlist", "s.playlists.v1",
      R"({"type":"string","value":"[{\"id\":\"p1\",\"name\":\"a\",\"items\":[\"1:1\"],\"repeatEach\":2}]"})",
      R"(string "[{\"id\":\"p1\",\"name\":\"a\",\"items\":[\"1:1\"],\"repeatEach\":2}]")");
  // Playlists need an array at the top, even an empty one. An empty object is refused here, just
  // as an empty array is refused for the daily reminders below.
  row("playlists object", "s.playlists.v1", R"({"type":"string","value":"{}"})",
      "BackupException(invalid: prefs.s.playlists.v1: string)");
  // An alert may leave out its sound, and its offset may be null. An offset given as text, or an
  // alert that is not an object, is refused in the next rows.
  row("alerts", "s.prayerNotifPrefs.v1",
      R"({"type":"string","value":"{\"fajr\":{\"sound\":\"adzan\",\"offset\":5},\"isha\":{\"offset\":null}}"})",
      R"(string "{\"fajr\":{\"sound\":\"adzan\",\"offset\":5},\"isha\":{\"offset\":null}}")");
  row("alert offset text", "s.prayerNotifPrefs.v1", R"({"type":"string","value":"{\"fajr\":{\"offset\":\"5\"}}"})",
      "BackupException(invalid: prefs.s.prayerNotifPrefs.v1: string)");
  row("alert not object", "s.prayerNotifPrefs.v1", R"({"type":"string","value":"{\"fajr\":3}"})",
      "BackupException(invalid: prefs.s.prayerNotifPrefs.v1: string)");
  row("daily reminders", "s.dailyReminders.v1", R"({"type":"string","value":"{\"morning\":true}"})",
      R"(string "{\"morning\":true}")");
  row("daily reminders array", "s.dailyReminders.v1", R"({"type":"string","value":"[]"})",
      "BackupException(invalid: prefs.s.dailyReminders.v1: string)");
}

void TestBackupFormat::readPref() {
  QFETCH(QString, key);
  QFETCH(QString, entry);
  QFETCH(QString, result);
  // The row's text is parsed outside readResult(), so a typing mistake in a row ends the test with
  // a parse error instead of looking like a refusal.
  QCOMPARE(readResult(key, Json::parse(entry.toStdString())), result);
}

void TestBackupFormat::deepJsonInsideAPreference() {
  // Unclosed brackets make this text malformed as well as deep. The point is that it comes back as
  // the ordinary refusal and does not exhaust the stack.
  const std::string deep(200000, '[');
  QCOMPARE(readResult(QStringLiteral("s.dailyReminders.v1"), Json{{"type", "string"}, {"value", deep}}),
           QStringLiteral("BackupException(invalid: prefs.s.dailyReminders.v1: string)"));
  // Balanced and valid JSON, 301 levels deep counting the object, so depth is the only reason to
  // refuse it. The text of 101 levels below must pass, which places the cap between the two.
  const std::string closed = "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}";
  QVERIFY(!backup_detail::jsonOk(QStringLiteral("s.dailyReminders.v1"), QString::fromStdString(closed)));
  const std::string shallow = "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}";
  QVERIFY(backup_detail::jsonOk(QStringLiteral("s.dailyReminders.v1"), QString::fromStdString(shallow)));
}

// The export direction: typed() takes a key and a stored value and gives the entry to write, or
// nothing when the value has no form in a backup.
void TestBackupFormat::typed_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<QString>("result");  // "" for no entry
  QTest::newRow("bool") << "s.bold" << QVariant(true) << "bool true";
  // The export widens as the import does: the integer 52 under a double key is already written as
  // 52.0.
  QTest::newRow("int for double key") << "s.lat" << QVariant(qint64(52)) << "double 52.0";
  QTest::newRow("int") << "s.quranGoalTarget" << QVariant(qint64(3)) << "int 3";
  QTest::newRow("double") << "s.new" << QVariant(2.5) << "double 2.5";
  QTest::newRow("string") << "s.theme" << QVariant(QStringLiteral("dark")) << R"(string "dark")";
  QTest::newRow("list") << "s.new" << QVariant(QStringList{"a", "b"}) << R"(stringList ["a","b"])";
  // List elements that are not strings are turned into text, so the number 1 becomes "1". The
  // import would refuse a list that still held a number.
  QTest::newRow("mixed list") << "s.new" << QVariant(QVariantList{1, QStringLiteral("a")}) << R"(stringList ["1","a"])";
  QTest::newRow("date") << "s.new" << QVariant(QDate(2025, 1, 1)) << "";
  QTest::newRow("nothing") << "s.new" << QVariant() << "";
}

void TestBackupFormat::typed() {
  QFETCH(QString, key);
  QFETCH(QVariant, value);
  QFETCH(QString, result);
  const auto t = backup_detail::typed(key, value);
  QCOMPARE(t ? t->type + QLatin1Char(' ') + QString::fromStdString(t->value.dump()) : QString(), result);
}

void TestBackupFormat::doubleUnderIntKeyIsRefused() {
  // 2.0 is whole, yet the export neither narrows it to the int the key expects nor drops it. The
  // entry keeps the type of the stored value and is then given to readPref().
  const auto t = backup_detail::typed(QStringLiteral("s.quranGoalTarget"), QVariant(2.0));
  QVERIFY(t);
  QCOMPARE(t->type, QStringLiteral("double"));
  QCOMPARE(readResult(QStringLiteral("s.quranGoalTarget"), Json{{"type", t->type.toStdString()}, {"value", t->value}}),
           QStringLiteral("BackupException(invalid: prefs.s.quranGoalTarget: double)"));
}

void TestBackupFormat::realDates_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("real");
  QTest::newRow("leap day") << "2024-02-29" << true;
  QTest::newRow("no leap day") << "2023-02-29" << false;
  // A year divisible by 100 is a leap year only when 400 divides it too: 1900 is not one, 2000 in
  // the next row is.
  QTest::newRow("century") << "1900-02-29" << false;
  QTest::newRow("400 years") << "2000-02-29" << true;
  QTest::newRow("short month") << "2024-2-29" << false;
  QTest::newRow("month 13") << "2024-13-01" << false;
  QTest::newRow("day 0") << "2024-01-00" << false;
  QTest::newRow("april 31") << "2024-04-31" << false;
  QTest::newRow("time") << "2024-01-01T00:00" << false;
  // These are decimal digits to Unicode, so a check built on QChar::isDigit would let them pass.
  // Only 0 to 9 are legal here.
  QTest::newRow("other digits") << QString::fromUtf8("٢٠٢٤-٠١-٠١") << false;
  // Ten characters with the dashes in the right places, and a number conversion would read "+024"
  // as 24. Checking the length and converting the parts is not enough to refuse it.
  QTest::newRow("sign") << "+024-01-01" << false;
}

void TestBackupFormat::realDates() {
  QFETCH(QString, text);
  QFETCH(bool, real);
  QCOMPARE(backup_detail::isRealDate(text), real);
}

void TestBackupFormat::ayahs() {
  QVERIFY(backup_detail::isAyah(1, 7));
  QVERIFY(!backup_detail::isAyah(1, 8));
  QVERIFY(backup_detail::isAyah(2, 286));
  QVERIFY(!backup_detail::isAyah(2, 287));
  QVERIFY(backup_detail::isAyah(114, 6));
  QVERIFY(!backup_detail::isAyah(115, 1));
  QVERIFY(!backup_detail::isAyah(0, 1));
  QVERIFY(!backup_detail::isAyah(9, 0));
  // The sum over the 114 surahs checks the whole table of lengths, where the lines above check
  // only a few edges.
  int total = 0;
  for (int s = 1; s <= 114; ++s) {
    // n ends at the last ayah before the first refused one, so a hole inside a surah would also
    // lower the total. The loop ends only because isAyah() has an upper limit.
    int n = 0;
    while (backup_detail::isAyah(s, n + 1)) ++n;
    total += n;
  }
  QCOMPARE(total, 6236);
}

void TestBackupFormat::settingsKeysHaveTheirStoredType() {
  for (const StoredRow& row : storedRows()) {
    // Families are skipped because this loop compares single keys. The check after the loop covers
    // the migration flags, using their prefix with a made-up ending.
    if (row.family || row.scope != StoredScope::backup) continue;
    // A key without an expected type is compared with its own type name and so passes: the import
    // takes any type for it. A key with one must agree with the stored type.
    QCOMPARE(expectedPrefType(row.key).value_or(typeName(row.type)), typeName(row.type));
  }
  QVERIFY(isBackedUpPref(stored::migrationFlag.prefix + QStringLiteral("x")));
}

void TestBackupFormat::settingsWrittenReadBack() {
  QTemporaryDir dir;
  // The repository and the StoredValue writes below share this one store, so the loop over its
  // keys sees what both have written.
  auto prefs = std::make_shared<PrefsStore>(dir.filePath(QStringLiteral("p.json")));
  SettingsRepository repo(prefs);
  SettingsState s;
  s = s.withDetectedLocation(QStringLiteral("ID"), QStringLiteral("Jakarta"), -6.2, 106.8);
  // These fill preferences that are stored as JSON text, so the shape checks run on what the
  // repository really writes and not on hand-written samples.
  s = s.copyWith({.masjidName = QStringLiteral("Al-Ikhlas"),
                  .iqamahMinutes = IqamahMinutes{{QStringLiteral("fajr"), 20}},
                  .masjidRunningText = QStringLiteral("Welcome"),
                  .prayerNotifPrefs = PrayerNotifPrefs{{QStringLiteral("asr"), {AdhanSound::silent, -5}}}});
  QVERIFY(repo.write(s));
  StoredValue(*prefs, stored::quranStreakCurrent).set(4);
  StoredValue(*prefs, stored::quranStreakLastDay).set(QStringLiteral("2025-03-14"));
  int checked = 0;
  for (const QString& key : prefs->keys()) {
    if (!isBackedUpPref(key)) continue;
    // The full round trip for one key: read it as an export does, turn it into an entry, then give
    // that entry to the import's check.
    const auto typed = backup_detail::typed(key, storedValue(*prefs, key));
    QVERIFY2(typed, qPrintable(key));
    const Json entry{{"type", typed->type.toStdString()}, {"value", typed->value}};
    // Only a refusal counts as a failure here. The value itself is not compared with the stored
    // one.
    QVERIFY2(!readResult(key, entry).startsWith(QLatin1String("BackupException")), qPrintable(key));
    ++checked;
  }
  // Without this the test would also pass if the repository wrote next to nothing or the key
  // filter refused everything.
  QVERIFY(checked > 40);
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestBackupFormat)
#include "tst_backup_format.moc"
