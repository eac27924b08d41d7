/*
 * Checks the settings state as a plain value, without a store: how copies are made, what lookups
 * fall back to, and how one notification preference converts to and from JSON. Most copy cases
 * start from a state whose fields differ from the defaults and compare through
 * settingsDifferences, which names the changed fields, so an unwanted change shows up as well as a
 * missing one. The JSON cases separate input that is tolerated with a default from input that must
 * throw.
 */
#include "app/core/settings/settings_state.h"
#include "tests/support/settings_compare.h"

#include <QtTest>

#include <stdexcept>

// Stops the build if the type gains an equality operator, so comparisons have to go through a
// helper such as settingsDifferences.
static_assert(!std::equality_comparable<SettingsState>, "settings states have no value equality");

class TestSettingsState : public QObject {
  Q_OBJECT
 private slots:
  void copyKeepsClearsAndSets() {
    const SettingsState base = settingsAllChanged();
    // An empty argument means no field was given, which must differ from giving null: the first
    // keeps, the second clears.
    const SettingsState same = base.copyWith({});
    QCOMPARE(settingsDifferences(base, same), QStringList{});

    // Optional fields: left out keeps, null clears, a value sets.
    const SettingsState cleared = base.copyWith({.locationLabel = nullptr, .homeLat = std::nullopt, .masjidName = "X"});
    // The exact list also proves that no other field moved.
    QCOMPARE(settingsDifferences(base, cleared), (QStringList{"locationLabel", "homeLat", "masjidName"}));
    QVERIFY(!cleared.locationLabel);
    QVERIFY(!cleared.homeLat);
    QCOMPARE(cleared.masjidName, std::optional<QString>("X"));
    QCOMPARE(cleared.locCountry, base.locCountry);

    // A maybe-value passes through as it is: empty clears.
    const std::optional<QString> none;
    QVERIFY(!base.copyWith({.adhanMutedOn = none}).adhanMutedOn);
    // Zero is a value, not a null.
    QCOMPARE(base.copyWith({.locationLat = 0}).locationLat, std::optional<double>(0.0));

    // Fields that cannot be null keep their value for null.
    const SettingsState kept = base.copyWith({.themeMode = std::nullopt, .quranGoalTarget = std::nullopt});
    QCOMPARE(kept.themeMode, AppThemeMode::light);
    QCOMPARE(kept.quranGoalTarget, 3);

    // onboarded is always copied unchanged.
    QCOMPARE(base.copyWith({.locale = "en"}).onboarded, false);
    QCOMPARE(SettingsState{}.copyWith({.locale = "en"}).onboarded, true);
  }

  void prefForFallsBackToAdzan() {
    const SettingsState s = settingsAllChanged();
    QCOMPARE(s.prefFor("fajr"), (PrayerNotifPref{AdhanSound::silent, -10}));
    // asr has no entry in the map, so the lookup yields adzan at offset 0 instead of failing.
    QCOMPARE(s.prefFor("asr"), (PrayerNotifPref{AdhanSound::adzan, 0}));
    QCOMPARE(SettingsState{}.prefFor("isha"), (PrayerNotifPref{AdhanSound::adzan, 0}));
  }

  void detectedLocationSetsBothPlaces() {
    const SettingsState base = settingsAllChanged();
    // The arguments are country, label, latitude and longitude. The missing country is passed as
    // null on purpose: it clears the old one, so a new place never keeps the previous country.
    const SettingsState s = base.withDetectedLocation(std::nullopt, QStringLiteral("Bandung"), -6.9, 107.6);
    QCOMPARE(s.locationLat, std::optional<double>(-6.9));
    QCOMPARE(s.homeLng, std::optional<double>(107.6));
    QCOMPARE(s.locationLabel, std::optional<QString>("Bandung"));
    QCOMPARE(s.homeLabel, std::optional<QString>("Bandung"));
    QVERIFY(!s.locCountry);
    QVERIFY(!s.homeCountry);
    // Four fields for each of two places make 8, so nothing outside the places was touched.
    QCOMPARE(settingsDifferences(base, s).size(), 8);
  }

  void defaultStateIsOneConstantObject() {
    QVERIFY(defaultSettingsState());
    // Compares addresses, not contents: repeated calls must hand out the same object.
    QCOMPARE(defaultSettingsState().get(), defaultSettingsState().get());
    QCOMPARE(settingsDifferences(*defaultSettingsState(), SettingsState{}), QStringList{});
    QCOMPARE(defaultSettingsState()->onboarded, true);
    QVERIFY(defaultSettingsState()->prayerNotifPrefs.isEmpty());
  }

  void prefFromJson_data() {
    QTest::addColumn<QByteArray>("json");
    // The sound travels as an int in the table, so both sides compare as plain numbers.
    QTest::addColumn<int>("sound");
    QTest::addColumn<qint64>("offset");
    const int adzan = int(AdhanSound::adzan);
    QTest::newRow("unknown sound, real offset") << QByteArray(R"({"sound":"zzz","offset":5.9})") << adzan << qint64(5);
    QTest::newRow("empty") << QByteArray("{}") << adzan << qint64(0);
    QTest::newRow("silent before") << QByteArray(R"({"sound":"silent","offset":-10})") << int(AdhanSound::silent)
                                   << qint64(-10);
    // The fraction is cut toward zero, so -5.9 gives -5 where rounding down would give -6.
    QTest::newRow("negative real truncates to zero side")
        << QByteArray(R"({"sound":"off","offset":-5.9})") << int(AdhanSound::off) << qint64(-5);
    // A null offset counts as missing and gives 0; other non-numbers are rejected in the cases
    // further down.
    QTest::newRow("null offset") << QByteArray(R"({"sound":"defaultBeep","offset":null})")
                                 << int(AdhanSound::defaultBeep) << qint64(0);
    // A bad sound costs only the sound: it becomes adzan and the offset 3 is still read.
    QTest::newRow("sound not text") << QByteArray(R"({"sound":1,"offset":3})") << adzan << qint64(3);
    QTest::newRow("sound in capitals") << QByteArray(R"({"sound":"Silent"})") << adzan << qint64(0);
  }
  void prefFromJson() {
    QFETCH(QByteArray, json);
    QFETCH(int, sound);
    QFETCH(qint64, offset);
    const auto pref = PrayerNotifPref::fromJson(nlohmann::ordered_json::parse(json.toStdString()));
    QCOMPARE(int(pref.sound), sound);
    QCOMPARE(pref.offset, offset);
  }

  void prefFromJsonRejects_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("offset text") << QByteArray(R"({"offset":"5"})");
    QTest::newRow("offset flag") << QByteArray(R"({"offset":true})");
    QTest::newRow("offset list") << QByteArray(R"({"offset":[1]})");
    // 1e300 is a valid JSON number but does not fit a qint64, and converting it would be undefined
    // behaviour, so it must be refused first.
    QTest::newRow("offset too large") << QByteArray(R"({"offset":1e300})");
    QTest::newRow("not an object") << QByteArray(R"([1])");
  }
  void prefFromJsonRejects() {
    QFETCH(QByteArray, json);
    // A row must hold well-formed JSON, because a parse error is a different exception type and
    // would fail this check.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             PrayerNotifPref::fromJson(nlohmann::ordered_json::parse(json.toStdString())));
  }

  void prefJsonRoundTripAndHash() {
    const PrayerNotifPref fajr{AdhanSound::silent, -10};
    // The key order is part of the check. ordered_json keeps insertion order, while the library's
    // default type would sort offset before sound.
    QCOMPARE(QByteArray::fromStdString(fajr.toJson().dump()), QByteArray(R"({"sound":"silent","offset":-10})"));
    QCOMPARE(PrayerNotifPref::fromJson(fajr.toJson()), fajr);
    QCOMPARE(fajr.copyWith(AdhanSound::off), (PrayerNotifPref{AdhanSound::off, -10}));
    // Equal preferences must hash alike, or hashed containers could not find them.
    QCOMPARE(qHash(fajr), qHash(PrayerNotifPref{AdhanSound::silent, -10}));
    QVERIFY(!(fajr == PrayerNotifPref{AdhanSound::silent, 10}));
  }
};

QTEST_GUILESS_MAIN(TestSettingsState)
#include "tst_settings_state.moc"
