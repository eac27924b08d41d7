/*
 * Runs the settings repository against real JSON files in temporary folders and checks both what
 * it reads and what ends up on disk. A case seeds a store, lets the repository read, write or
 * migrate, and then often opens a second store over the same path, which stands for a restart and
 * sees only what reached the file. Expected stored values are written as short type-marked
 * strings, so a change of stored type shows up as well as a change of value. Cases share nothing,
 * since each builds its own folder and store.
 */
#include "app/core/settings/settings_repository.h"
#include "app/core/storage/stored_value.h"
#include "tests/support/settings_compare.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A store over a file that holds the given JSON object text.
std::shared_ptr<PrefsStore> storeWith(const QTemporaryDir& dir, const QByteArray& json) {
  // The file must be complete and closed before the store is built on its path, otherwise buffered
  // text might not be there to load.
  const QString path = dir.filePath("p.json");
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(json);
  f.close();
  return std::make_shared<PrefsStore>(path);
}
QByteArray storedText(const PrefsStore& p, const QString& key) {
  if (!p.contains(key)) return "absent";
  if (auto v = p.getBool(key)) return *v ? "true" : "false";
  if (auto v = p.getInt(key)) return QByteArray::number(*v);
  if (auto v = p.getDouble(key)) return QByteArray::number(*v, 'g', 17) + "r";
  if (auto v = p.getString(key)) return '"' + v->toUtf8() + '"';
  return "other";
}
}  // namespace

// Each function named with _data fills the rows for the test of the same name, which Qt Test then
// runs once per row.
class TestSettingsRepository : public QObject {
  Q_OBJECT
 private slots:
  void emptyPreferencesGiveTheDefaultsNotOnboarded() {
    QTemporaryDir dir;
    SettingsRepository repo(std::make_shared<PrefsStore>(dir.filePath("p.json")));
    const SettingsState s = repo.read();
    // The default state counts as onboarded, but a store without the key must read as not
    // onboarded, so this one field is expected to differ.
    QCOMPARE(settingsDifferences(s, *defaultSettingsState()), QStringList{"onboarded"});
    QCOMPARE(s.onboarded, false);
  }

  void enumsByName_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // A name that matches no enum value falls back to that field's default, here dark.
    QTest::newRow("unknown theme") << QByteArray(R"({"s.theme":"sepia"})") << "themeMode"
                                   << "dark";
    QTest::newRow("known theme") << QByteArray(R"({"s.theme":"light"})") << "themeMode"
                                 << "light";
    // Names are matched with their case, so capitals count as unknown and give the default method.
    QTest::newRow("capitals") << QByteArray(R"({"s.calc":"ISNA"})") << "calcMethod"
                              << "muslimWorldLeague";
    QTest::newRow("known method") << QByteArray(R"({"s.calc":"ummAlQura"})") << "calcMethod"
                                  << "ummAlQura";
    QTest::newRow("empty text") << QByteArray(R"({"s.d.adhanCard":""})") << "adhanCard"
                                << "window";
    QTest::newRow("desktop card") << QByteArray(R"({"s.d.adhanCard":"off"})") << "adhanCard"
                                  << "off";
    QTest::newRow("huge scale") << QByteArray(R"({"s.uiScale":"huge"})") << "uiTextScale"
                                << "huge";
  }
  void enumsByName() {
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const SettingsState s = SettingsRepository(storeWith(dir, json)).read();
    // The last branch takes every other field name as uiTextScale, so a row for a further enum
    // needs its own branch here.
    const QString actual = field == "themeMode"    ? enumName(s.themeMode)
                           : field == "calcMethod" ? enumName(s.calcMethod)
                           : field == "adhanCard"  ? enumName(s.adhanCard)
                                                   : enumName(s.uiTextScale);
    QCOMPARE(actual, value);
  }

  void prayerNotifPrefsJson_data() {
    QTest::addColumn<QByteArray>("text");  // the stored text, or empty for a non-text value
    QTest::addColumn<QByteArray>("json");  // used when text is empty
    QTest::addColumn<QString>("expected");
    // Valid JSON that is not an object gives an empty map, the same result as text that does not
    // parse.
    QTest::newRow("array") << QByteArray("[]") << QByteArray() << "";
    QTest::newRow("not JSON") << QByteArray("fajr=silent") << QByteArray() << "";
    // The quotes go into json rather than text, so the file itself holds an empty string as the
    // value.
    QTest::newRow("empty text") << QByteArray("") << QByteArray(R"("")") << "";
    // An entry that is not an object is skipped alone, and its neighbour still loads.
    QTest::newRow("good entry beside a text entry")
        << QByteArray(R"({"fajr":{"sound":"silent","offset":-10},"asr":"loud"})") << QByteArray() << "fajr=silent/-10";
    // Here the entry is an object but its offset is text, which PrayerNotifPref::fromJson rejects
    // by throwing. That drops the whole map, including the valid fajr entry.
    QTest::newRow("failing entry empties all")
        << QByteArray(R"({"fajr":{"sound":"silent"},"asr":{"offset":"5"}})") << QByteArray() << "";
    // The result comes out in key order, not stored order. fajr has no sound, so it gets adzan,
    // and its offset 2.5 is cut to 2.
    QTest::newRow("two entries") << QByteArray(R"({"isha":{"sound":"off","offset":0},"fajr":{"offset":2.5}})")
                                 << QByteArray() << "fajr=adzan/2 isha=off/0";
    // The preferences are expected as JSON text inside a string; a real object under the key is a
    // wrong type and reads as empty.
    QTest::newRow("stored as an object, not text")
        << QByteArray() << QByteArray(R"({"fajr":{"sound":"silent"}})") << "";
  }
  void prayerNotifPrefsJson() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    // The choice hangs on json: when it is filled, it is pasted unquoted after the key, which is
    // how a row can store something other than text. Otherwise text goes through setString and is
    // escaped by the store.
    if (json.isEmpty()) {
      prefs->setString("s.prayerNotifPrefs.v1", QString::fromUtf8(text));
    } else {
      prefs = storeWith(dir, "{\"s.prayerNotifPrefs.v1\":" + json + "}");
    }
    // The negative lookahead matches warnings that do not start with "[settings] ", so one from Qt
    // or the store fails the row. It has to be set before the read.
    QTest::failOnWarning(QRegularExpression("^(?!\\[settings\\] )"));  // only our own lines
    const SettingsState s = SettingsRepository(prefs).read();
    QStringList got;
    for (auto it = s.prayerNotifPrefs.cbegin(); it != s.prayerNotifPrefs.cend(); ++it) {
      got << it.key() + "=" + enumName(it->sound) + "/" + QString::number(it->offset);
    }
    QCOMPARE(got.join(' '), expected);
  }

  void iqamahKeepsIntegersOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Unlike a notification offset, a real is not truncated here: 10.5 is left out instead of
    // becoming 10.
    QTest::newRow("real skipped") << R"({"fajr":15,"asr":10.5})"
                                  << "fajr=15";
    // Bad entries are dropped one by one, and a negative integer is kept, so only isha=-5 remains.
    QTest::newRow("text and object skipped") << R"({"fajr":"15","asr":{},"isha":-5})"
                                             << "isha=-5";
    QTest::newRow("array") << "[15]"
                           << "";
    QTest::newRow("not JSON") << "{fajr:15"
                              << "";
  }
  void iqamahKeepsIntegersOnly() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    prefs->setString("s.m.iqamah", text);
    const SettingsState s = SettingsRepository(prefs).read();
    QStringList got;
    for (auto it = s.iqamahMinutes.cbegin(); it != s.iqamahMinutes.cend(); ++it) {
      got << it.key() + "=" + QString::number(*it);
    }
    QCOMPARE(got.join(' '), expected);
  }

  // One key of the wrong type reads as its default; the others load, and the next write
  // replaces the bad value with one of the right type.
  void wrongTypeCostsOnlyThatKey() {
    // s.arPx holds an integer where a real is expected and s.quranStreakCurrent holds text where
    // an integer is expected; both count as wrong types, with no conversion.
    QTemporaryDir dir;
    auto prefs = storeWith(dir, R"({"s.theme":5,"s.bold":"yes","s.arPx":30,"s.calc":"egyptian",
                                    "s.lat":"x","s.onboarded":true,"s.quranStreakCurrent":"7"})");
    SettingsRepository repo(prefs);
    // ignoreMessage also fails the test when the message never arrives, so this demands one
    // warning for each of the four keys. It must run before read(), which emits them.
    for (const char* key : {"s.theme", "s.bold", "s.arPx", "s.lat"}) {
      QTest::ignoreMessage(QtWarningMsg,
                           qPrintable(QStringLiteral("[settings] preference of the wrong type read as its default: ") +
                                      key + QStringLiteral(" is not ") +
                                      (QByteArray(key) == "s.bold"    ? "a flag"
                                       : QByteArray(key) == "s.theme" ? "a text"
                                                                      : "a real")));
    }
    const SettingsState s = repo.read();
    QCOMPARE(s.themeMode, AppThemeMode::dark);
    QCOMPARE(s.boldBody, false);
    QCOMPARE(s.arabicTextPx, 28.0);  // an integer is not a real
    QVERIFY(!s.locationLat);
    QCOMPARE(s.calcMethod, CalcMethod::egyptian);
    QCOMPARE(s.onboarded, true);

    // Only boldBody changes, yet the write covers the other settings too, which is what repairs
    // s.theme and s.arPx on disk. The latitude was read as null, so its bad text is removed rather
    // than replaced.
    QVERIFY(repo.write(s.copyWith({.boldBody = true})));
    PrefsStore again(prefs->filePath());
    QCOMPARE(storedText(again, "s.theme"), QByteArray(R"("dark")"));
    QCOMPARE(storedText(again, "s.bold"), QByteArray("true"));
    QCOMPARE(storedText(again, "s.arPx"), QByteArray("28r"));
    QCOMPARE(storedText(again, "s.lat"), QByteArray("absent"));

    // This key is not part of the settings state, so the write above left its text "7" in place.
    // The warning comes only now, when StoredValue reads it and falls back to 0.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("s\\.quranStreakCurrent is not an integer"));
    QCOMPARE(StoredValue(*prefs, stored::quranStreakCurrent).value(), 0);
  }

  // Stored values no computation can use (a hand-edited file, an old import) read as no place and
  // as the furthest Imsak offset, so the prayer engine never sees them.
  void valuesOffTheEarthReadAsAbsent() {
    // One unusable coordinate drops its whole pair: 1e19 takes the good longitude 13.4 with it,
    // and the bad home longitude takes 52.5. The huge offset is capped at 1440 minutes, one day.
    QTemporaryDir dir;
    auto prefs = storeWith(dir, R"({"s.lat":1e19,"s.lng":13.4,"s.homeLat":52.5,"s.homeLng":-1.5e308,
                                    "s.imsakOffset":900000000000000000})");
    SettingsRepository repo(prefs);
    SettingsState s = repo.read();
    QVERIFY(!s.locationLat && !s.locationLng);
    QVERIFY(!s.homeLat && !s.homeLng);
    QVERIFY(!s.hasPlace());
    QCOMPARE(s.imsakOffsetMinutes, qint64(24 * 60));

    // The limits themselves are inside the range. A negative offset is passed on unchanged, so the
    // cap works only at the upper end.
    prefs = storeWith(dir, R"({"s.lat":-90.0,"s.lng":180.0,"s.imsakOffset":-7})");
    s = SettingsRepository(prefs).read();
    QVERIFY(s.hasPlace());                       // the pole and the date line are on the earth
    QCOMPARE(s.imsakOffsetMinutes, qint64(-7));  // none, as it was
  }

  void writeStoresEveryKeyAndReadsBack() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    SettingsRepository repo(prefs);
    const SettingsState all = settingsAllChanged();
    QVERIFY(repo.write(all));
    // This needs a state in which no optional is null and no map is empty, because those would
    // leave their keys out. The lists are compared in order as well as content.
    QCOMPARE(prefs->keys(), SettingsRepository::settingsKeys());
    // Ties the number of keys to the number of fields, so a field added without a key, or the
    // reverse, fails here.
    QCOMPARE(SettingsRepository::settingsKeys().size(), SettingsState::fieldCount);
    QCOMPARE(storedText(*prefs, "s.theme"), QByteArray(R"("light")"));
    QCOMPARE(storedText(*prefs, "s.imsakOffset"), QByteArray("12"));
    // The map is stored as JSON text in one string value, hence the quotes around the braces.
    QCOMPARE(storedText(*prefs, "s.m.iqamah"), QByteArray(R"("{"fajr":20,"isha":10}")"));
    QCOMPARE(storedText(*prefs, "s.prayerNotifPrefs.v1"),
             QByteArray(R"("{"fajr":{"sound":"silent","offset":-10},"isha":{"sound":"off","offset":0}}")"));

    // A new store over the same file (a restart) reads the same state.
    SettingsRepository restarted(std::make_shared<PrefsStore>(prefs->filePath()));
    QCOMPARE(settingsDifferences(restarted.read(), all), QStringList{});

    // Null optionals and empty maps remove their keys.
    const SettingsState cleared = all.copyWith({.locationLabel = nullptr,
                                                .homeCountry = nullptr,
                                                .iqamahMinutes = IqamahMinutes{},
                                                .masjidQrPath = nullptr,
                                                .prayerNotifPrefs = PrayerNotifPrefs{}});
    QVERIFY(repo.write(cleared));
    for (const char* key : {"s.locLabel", "s.homeCountry", "s.m.qr", "s.m.iqamah", "s.prayerNotifPrefs.v1"}) {
      QVERIFY2(!prefs->contains(key), key);
    }
    // Reading through a fresh store proves that the removals reached the file and that missing
    // keys come back as null or empty.
    QCOMPARE(settingsDifferences(SettingsRepository(std::make_shared<PrefsStore>(prefs->filePath())).read(), cleared),
             QStringList{});
  }

  // Every key written has a row, and the row names the type it is stored with.
  void everyKeyWrittenHasItsRowsType() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    SettingsRepository repo(prefs);
    QVERIFY(repo.write(settingsAllChanged()));
    // Migrations add their own flag keys, so running them brings those under the row check below.
    QVERIFY(repo.applyMigrations());
    // These values are not written by the repository, so they are set by hand to include them.
    // dhikrCount is a family: at() builds the full key from a name.
    StoredValue(*prefs, stored::quranStreakLongest).set(1);
    StoredValue(*prefs, stored::quranStreakLastDay).set(QStringLiteral("2026-01-01"));
    StoredValue(*prefs, stored::quranStreakFreezeUsed).set(true);
    StoredValue(*prefs, stored::whatsNewSeenVersion).set(QStringLiteral("1.0"));
    StoredValue(*prefs, stored::dhikrCount.at(QStringLiteral("subhanallah"))).set(33);
    for (const QString& key : prefs->keys()) {
      const StoredRow* row = storedRowOf(key);
      QVERIFY2(row, qPrintable(key));
      // A getter returns a value only for its own stored type, so has_value() is the type check.
      // Any type other than flag, integer or real is checked as text.
      const bool typed = row->type == StoredType::flag      ? prefs->getBool(key).has_value()
                         : row->type == StoredType::integer ? prefs->getInt(key).has_value()
                         : row->type == StoredType::real    ? prefs->getDouble(key).has_value()
                                                            : prefs->getString(key).has_value();
      QVERIFY2(typed, qPrintable(key));
    }
    QCOMPARE(storedRowOf("s.d.mutedOn")->scope, StoredScope::local);
    QCOMPARE(storedRowOf("s.whatsNewSeenVersion")->scope, StoredScope::local);
    QCOMPARE(storedRowOf("m.homeFromLocation.v1")->type, StoredType::flag);
  }

  // The process's preferences refuse a key without a row; a key of a family or a setting goes in.
  void aKeyWithoutARowIsRefused() {
    QTemporaryDir dir;
    PrefsStore prefs(dir.filePath("p.json"));
    // The rule belongs to the one store it is installed on, and must be in place before the first
    // write it is meant to check.
    installStoredKeyRule(prefs);
    QTest::ignoreMessage(QtWarningMsg, "[prefs] write of a key without a row refused: stray.key");
    QVERIFY(!prefs.setBool("stray.key", true));
    QVERIFY(!prefs.contains("stray.key"));
    QVERIFY(prefs.setString("s.theme", "dark"));
    // This key has no row of its own; it passes because it belongs to the migration flag family.
    QVERIFY(prefs.setBool("m.anything.v1", true));
    QVERIFY(StoredValue(prefs, stored::closeHintShown).set(true));
    QVERIFY(prefs.remove("stray.key"));  // removing is always allowed
  }

  void failedWriteKeepsMemory() {
    QTemporaryDir dir;
    // An ordinary file stands where the store would need a folder, so nothing can be created at
    // blocker/p.json and the write must fail.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("blocker/p.json"));
    SettingsRepository repo(prefs);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: "));
    QVERIFY(!repo.write(SettingsState{}.copyWith({.locale = "id"})));
    // The failed write is reported by the return value, but the new value stays in the store, so
    // the running program goes on with the user's choice.
    QCOMPARE(repo.read().locale, "id");
  }

  void migrations_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("after");  // key=stored value, "absent" when removed
    // Even with nothing stored, the auto-scroll value is written out as false and both flags are
    // set. With no place to copy, home stays absent.
    QTest::newRow("fresh preferences") << QByteArray("{}")
                                       << QStringList{"s.quranAutoScrollVisible=false", "m.autoScrollOff.v1=true",
                                                      "m.homeFromLocation.v1=true", "s.homeLat=absent"};
    QTest::newRow("auto-scroll hidden once")
        << QByteArray(R"({"s.quranAutoScrollVisible":true})") << QStringList{"s.quranAutoScrollVisible=false"};
    // Once the flag is there, true is a later choice of the user and must not be reset.
    QTest::newRow("auto-scroll choice kept after the flag")
        << QByteArray(R"({"s.quranAutoScrollVisible":true,"m.autoScrollOff.v1":true})")
        << QStringList{"s.quranAutoScrollVisible=true"};
    QTest::newRow("place becomes home")
        << QByteArray(R"({"s.lat":-6.2,"s.lng":106.8,"s.locLabel":"Jakarta","s.locCountry":"ID"})")
        << QStringList{"s.homeLat=-6.2000000000000002r", "s.homeLng=106.8r", R"(s.homeLabel="Jakarta")",
                       R"(s.homeCountry="ID")", "m.homeFromLocation.v1=true"};
    QTest::newRow("place without label") << QByteArray(R"({"s.lat":1.5,"s.lng":2.5})")
                                         << QStringList{"s.homeLat=1.5r", "s.homeLng=2.5r", "s.homeLabel=absent",
                                                        "s.homeCountry=absent"};
    // The home latitude alone decides whether a home exists. Without it both coordinates are
    // copied, so the stray longitude 9.5 is replaced by 2.5.
    QTest::newRow("only the home longitude") << QByteArray(R"({"s.lat":1.5,"s.lng":2.5,"s.homeLng":9.5})")
                                             << QStringList{"s.homeLat=1.5r", "s.homeLng=2.5r"};
    // With a home latitude present nothing is copied, and the missing longitude is not filled in
    // from the place.
    QTest::newRow("home already set") << QByteArray(R"({"s.lat":1.5,"s.lng":2.5,"s.homeLat":9.5})")
                                      << QStringList{"s.homeLat=9.5r", "s.homeLng=absent"};
    QTest::newRow("flag already set") << QByteArray(R"({"s.lat":1.5,"s.lng":2.5,"m.homeFromLocation.v1":true})")
                                      << QStringList{"s.homeLat=absent"};
    // Half a place is not copied, but the migration still counts as done, so a place stored later
    // does not become home through it.
    QTest::newRow("latitude alone") << QByteArray(R"({"s.lat":1.5})")
                                    << QStringList{"s.homeLat=absent", "m.homeFromLocation.v1=true"};
    // The text "true" is not the flag true, so the step runs again and stores a proper flag.
    QTest::newRow("flag of the wrong type runs again")
        << QByteArray(R"({"s.quranAutoScrollVisible":true,"m.autoScrollOff.v1":"true"})")
        << QStringList{"s.quranAutoScrollVisible=false", "m.autoScrollOff.v1=true"};
  }
  void migrations() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    auto prefs = storeWith(dir, before);
    SettingsRepository repo(prefs);
    // The wrong-type warning is let through because the last row causes it; a different warning
    // fails the row.
    QTest::failOnWarning(QRegularExpression("^(?!\\[settings\\] preference of the wrong type)"));
    QVERIFY(repo.applyMigrations());
    PrefsStore onDisk(prefs->filePath());
    for (const QString& expect : after) {
      // The key ends at the first equals sign and all that follows is the value, so a value may
      // contain one too. Keys a row does not list are not checked.
      const QString key = expect.section('=', 0, 0);
      QCOMPARE(QString::fromUtf8(storedText(onDisk, key)), expect.section('=', 1));
    }
  }

  void migrationsActOnce() {
    QTemporaryDir dir;
    auto prefs = storeWith(dir, R"({"s.lat":1.5,"s.lng":2.5})");
    SettingsRepository repo(prefs);
    QVERIFY(repo.applyMigrations());
    QVERIFY(prefs->contains("s.homeLat"));
    // Undoing the results while the flags stay lets the second run show its effect: a repeat would
    // copy the place to home again and hide auto-scroll.
    prefs->remove("s.homeLat");
    prefs->remove("s.homeLng");
    prefs->setBool("s.quranAutoScrollVisible", true);
    SettingsRepository restarted(std::make_shared<PrefsStore>(prefs->filePath()));
    QVERIFY(restarted.applyMigrations());
    const SettingsState s = restarted.read();
    QVERIFY(!s.homeLat);
    QVERIFY(s.quranAutoScrollVisible);
  }

  void failedMigrationLeavesItsFlagUnset() {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("blocker/p.json"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: "));
    QVERIFY(!SettingsRepository(prefs).applyMigrations());
    // A failed write normally stays in memory, so this looks at the same store: the flag must be
    // missing there too, or a later run in this process would skip the step.
    QVERIFY(!prefs->contains("m.autoScrollOff.v1"));
  }

  void legacyKeysGoOnRead() {
    QTemporaryDir dir;
    auto prefs = storeWith(dir, R"({"s.quranAutoScrollFollowAudio":true,"s.quranLoopRange":"1-7","s.locale":"id"})");
    // Reading has a side effect here: it removes these outdated keys from the store.
    QCOMPARE(SettingsRepository(prefs).read().locale, "id");
    QVERIFY(!prefs->contains("s.quranAutoScrollFollowAudio"));
    QVERIFY(!prefs->contains("s.quranLoopRange"));
    PrefsStore onDisk(prefs->filePath());
    // The removal is saved at once, and reading does not write defaults back, so the one live key
    // is all that is left.
    QCOMPARE(onDisk.keys(), QStringList{"s.locale"});
  }

  void storedValuesReadTheirDefaultAndSurviveARestart() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    // value() fills in the row's default for a missing key, while read() gives an empty optional,
    // so callers can tell unset from default.
    QCOMPARE(StoredValue(*prefs, stored::quranStreakLongest).value(), 0);
    QVERIFY(!StoredValue(*prefs, stored::quranStreakLastDay).read());
    QVERIFY(!StoredValue(*prefs, stored::khatamModalDismissed).value());
    QVERIFY(StoredValue(*prefs, stored::newsNotifications).value());  // on unless stored off

    QVERIFY(StoredValue(*prefs, stored::quranStreakLongest).set(40));
    QVERIFY(StoredValue(*prefs, stored::quranStreakLastDay).set(QStringLiteral("2026-12-14")));
    QVERIFY(StoredValue(*prefs, stored::khatamModalDismissed).set(true));

    PrefsStore other(prefs->filePath());  // after a restart
    QCOMPARE(StoredValue(other, stored::quranStreakLongest).value(), 40);
    QCOMPARE(StoredValue(other, stored::quranStreakLastDay).read(), std::optional<QString>("2026-12-14"));
    QVERIFY(StoredValue(other, stored::khatamModalDismissed).value());
    // clear() removes the key instead of storing the default, so the value counts as unset again.
    QVERIFY(StoredValue(other, stored::quranStreakLongest).clear());
    QVERIFY(!other.contains("s.quranStreakLongest"));
  }
};

// Supplies main() with a core application and no GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSettingsRepository)
#include "tst_settings_repository.moc"
