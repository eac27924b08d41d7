// The 99 names: the shipped asset, an entry's reading (numbers, texts, what fails), the load that
// forgets a failure, and the rows' meaning by the language setting.
#include "app/core/settings/settings_controller.h"
#include "app/core/util/assets.h"
#include "app/features/names/data/asma_names.h"
#include "app/features/names/presentation/names_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Takes "n" as JSON text, so a row decides the type the parser sees: 7 gives an integer, 7.9 a
// float, "7" with its quotes a string.
nlohmann::ordered_json entry(const char* n) {
  auto e = nlohmann::ordered_json::parse(R"({"ar": "الرحمن", "translit": "Ar-Raḥmān", "en": "E", "id": "I"})");
  e["n"] = nlohmann::ordered_json::parse(n);
  return e;
}

// Truncates, so a second call replaces the first file. The text is on disk on return, since f
// closes as it leaves scope.
void writeNames(const QString& dir, const QByteArray& text) {
  QDir().mkpath(dir + QStringLiteral("/assets/content"));
  QFile f(dir + QStringLiteral("/assets/content/99_names.json"));
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
}

// Finds the role number by its name, -1 for a name the model lacks, and reads each row as text, so
// the number 7 compares as "7".
QStringList column(LiveListModel* model, const QByteArray& role) {
  QStringList out;
  const int r = model->roleNames().key(role, -1);
  for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i), r).toString();
  return out;
}
}  // namespace

class TestNames : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the tests. The setting is shared by the whole process, so a test that
  // changes it has to put it back.
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }

  // The shipped list: 99 names numbered 1..99 in order, nothing blank, the Arabic in Arabic
  // letters, the first and last of the hadith's list.
  void shippedAsset() {
    // Read from the source tree, not from the copy under the build directory that the last line of
    // loadAndLanguage points at.
    QFile f(QStringLiteral(TAVREL_SOURCE_DIR "/assets/content/99_names.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const std::vector<AsmaName> names = NamesRepository::parse(f.readAll());
    QCOMPARE(names.size(), std::size_t(99));
    // Anchored at both ends: letters, vowel marks and spaces pass, while one Latin letter or digit
    // fails the name.
    static const QRegularExpression arabic(QStringLiteral("^[\\x{0621}-\\x{0652} ]+$"));
    for (std::size_t i = 0; i < names.size(); ++i) {
      const AsmaName& a = names[i];
      // Index 0 holds 1 and index 98 holds 99, which rules out gaps, repeats and a wrong order at
      // once.
      QCOMPARE(a.n, int(i) + 1);
      for (const QString& t : {a.ar, a.translit, a.en, a.id})
        QVERIFY2(!t.trimmed().isEmpty() && t == t.trimmed(), qPrintable(t));
      QVERIFY2(arabic.match(a.ar).hasMatch(), qPrintable(a.ar));
    }
    QCOMPARE(names.front().translit, QStringLiteral("Ar-Raḥmān"));
    QCOMPARE(names.back().translit, QStringLiteral("Aṣ-Ṣabūr"));
  }

  void readEntry_data() {
    QTest::addColumn<QByteArray>("n");
    QTest::addColumn<int>("number");  // -1: fails
    QTest::newRow("integer") << QByteArray("7") << 7;
    QTest::newRow("7.0") << QByteArray("7.0") << 7;
    QTest::newRow("a fraction dropped") << QByteArray("7.9") << 7;
    QTest::newRow("text") << QByteArray("\"7\"") << -1;
    // Valid JSON and a number, yet beyond the range of int: it has to fail and not be cast.
    QTest::newRow("too large for an int") << QByteArray("1e300") << -1;
    QTest::newRow("null") << QByteArray("null") << -1;
  }
  void readEntry() {
    QFETCH(QByteArray, n);
    QFETCH(int, number);
    if (number < 0) {
      QVERIFY_THROWS_EXCEPTION(std::runtime_error, AsmaName::fromJson(entry(n.constData())));
    } else {
      QCOMPARE(AsmaName::fromJson(entry(n.constData())).n, number);
    }
    // "n" is valid here, so the throw can come only from the absent "id".
    auto noId = entry("1");
    noId.erase("id");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, AsmaName::fromJson(noId));
  }

  // A bad file fails the whole load (nothing partial) and shows its error; after the file is
  // mended, rebuilding the cell reads it. The meaning follows the language setting.
  void loadAndLanguage() {
    QTemporaryDir dir;
    // Set, with the file written, before the model exists: its first load must meet the entry that
    // lacks "id".
    setAssetsDir(dir.path() + QStringLiteral("/assets"));
    writeNames(dir.path(),
               R"({"names": [{"n": 1, "ar": "الرحمن", "translit": "Ar-Raḥmān", "en": "The Most Compassionate"}]})");
    test_app::App app;
    auto settings = std::make_shared<SettingsState>(*defaultSettingsState());
    // The lambda holds `settings` by reference. Pointing it at a new state changes nothing until
    // the provider is invalidated and runs again.
    app.container.overrideProvider(settingsStateProvider,
                                   [&settings](Ref<SettingsStatePtr>&) { return SettingsStatePtr(settings); });
    NamesModel vm(&app.container, nullptr);
    QTRY_VERIFY(!vm.loading());
    QVERIFY(!vm.error().isEmpty());
    QCOMPARE(vm.names()->rowCount(), 0);

    // The second entry has a number written 7.0 and an unknown key "x"; neither fails the load.
    writeNames(
        dir.path(),
        R"({"names": [{"n": 1, "ar": "الرحمن", "translit": "Ar-Raḥmān", "en": "The Most Compassionate", "id": "Yang Maha Pengasih"}, {"n": 7.0, "ar": "المهيمن", "translit": "Al-Muhaymin", "en": "The Guardian", "id": "Yang Maha Memelihara", "x": 1}]})");
    app.container.invalidate(namesProvider);
    QTRY_COMPARE(vm.names()->rowCount(), 2);
    QVERIFY(vm.error().isEmpty());
    // The numbers come from "n", not from the position: the second row shows 7, not 2.
    QCOMPARE(column(vm.names(), "number"), (QStringList{"1", "7"}));
    QCOMPARE(column(vm.names(), "meaning"), (QStringList{"The Most Compassionate", "The Guardian"}));

    const auto setLocale = [&](const char* locale) {
      settings = std::make_shared<SettingsState>(settings->copyWith({.locale = QString::fromLatin1(locale)}));
      app.container.invalidate(settingsStateProvider);
    };
    // The entries have no Arabic meaning, so the transliteration takes its place.
    setLocale("ar");
    QTRY_COMPARE(column(vm.names(), "meaning"), (QStringList{"Ar-Raḥmān", "Al-Muhaymin"}));
    // With "system" stored, the scope's language decides, hence the Indonesian texts once the
    // scope is set to "id".
    setLocale("system");
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("id"));
    QTRY_COMPARE(column(vm.names(), "meaning"), (QStringList{"Yang Maha Pengasih", "Yang Maha Memelihara"}));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    // The temporary directory is deleted on return, so the process-wide assets path must not keep
    // pointing into it.
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  }
};

QTEST_MAIN(TestNames)
#include "tst_names.moc"
