/*
 * Checks the Qur'an tab's model directly in C++, without QML, by passing each model the state
 * container it should use. The container is built on an emptied temporary folder, so a test begins
 * with no stored settings, reads or position. Search tests set the locale first, then build a
 * model, set a query and read the filtered lists back through their roles. The remaining tests
 * change the position or the preferences and check what the model reports, with further containers
 * on the same folder standing for later runs of the app.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/features/quran/data/topic_index.h"
#include "app/features/quran/presentation/quran_index_model.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace quran_index;

// The Qur'an tab's search over the surahs, juz and topics, the khatam card's position and the
// set-position step.
class TestQuranIndexModel : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<AppDatabase> _db;
  std::unique_ptr<StateContainer> _container;

  // Collects the "number" role of the rows in model order, so comparing with an expected list
  // checks the order as well as the contents. The role is looked up by name because the tests know
  // the names QML uses, not the integer values.
  static QList<int> numbers(LiveListModel* model) {
    QList<int> out;
    const int role = model->roleNames().key("number");
    for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i), role).toInt();
    return out;
  }
  static QStringList ids(LiveListModel* model) {
    QStringList out;
    const int role = model->roleNames().key("id");
    for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i), role).toString();
    return out;
  }
  void setLocale(const QString& locale) {
    // The change is asynchronous and is awaited here, so a model built after this call starts with
    // the new locale.
    auto settings = _container->read(settingsControllerProvider);
    QVERIFY(awaitResult(settings->mutate([locale](const SettingsState& s) { return s.copyWith({.locale = locale}); })));
  }

 private slots:
  void init() {
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
    _db = std::make_shared<AppDatabase>(_dir.path());
    _container = std::make_unique<StateContainer>();
    const QString dir = _dir.path();
    test_app::useDatabase(*_container, _db);
    test_app::useFolders(*_container, dir);
  }
  void cleanup() {
    _container.reset();
    _db.reset();
  }

  void topicTable() {
    const auto& all = TopicIndex::all();
    // The totals pin the built-in table: 20 topics holding 64 verse entries between them, so a
    // dropped or doubled entry shows up here.
    QCOMPARE(all.size(), std::size_t(20));
    std::size_t verses = 0;
    for (const Tema& t : all) verses += t.ayahs.size();
    QCOMPARE(verses, std::size_t(64));
    QCOMPARE(all.front().id, QStringLiteral("tawhid"));
    QCOMPARE(all.front().ayahs.front().note, QStringLiteral("Sūrah al-Ikhlāṣ — the creed in 4 verses"));
    QCOMPARE(all.front().titleFor("id"), QStringLiteral("Keesaan Allāh (Tauhid)"));
  }

  void search_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("surahs");
    QTest::addColumn<QList<int>>("juz");
    QTest::addColumn<QStringList>("topics");  // empty: not checked
    QTest::newRow("kahf") << "en"
                          << "kahf" << QList<int>{18} << QList<int>{} << QStringList{};
    QTest::newRow(" KAHF ") << "en"
                            << " KAHF " << QList<int>{18} << QList<int>{} << QStringList{};
    QTest::newRow("arabic name as typed") << "en"
                                          << "الكهف" << QList<int>{18} << QList<int>{} << QStringList{};
    QTest::newRow("cave en") << "en"
                             << "cave" << QList<int>{18} << QList<int>{} << QStringList{};
    QTest::newRow("cave id") << "id"
                             << "cave" << QList<int>{18} << QList<int>{} << QStringList{};
    // The English meaning finds surah 18 in all three locales tried, not just in English.
    QTest::newRow("cave ar") << "ar"
                             << "cave" << QList<int>{18} << QList<int>{} << QStringList{};
    QTest::newRow("36: surah only") << "en"
                                    << "36" << QList<int>{36} << QList<int>{} << QStringList{};
    // A number is matched against both lists once the spaces are trimmed. 2 is a surah and a juz,
    // while 36 above finds a surah only, as there are 30 juz.
    QTest::newRow("2: surah and juz") << "en"
                                      << " 2 " << QList<int>{2} << QList<int>{2} << QStringList{};
    QTest::newRow("sapi") << "id"
                          << "sapi" << QList<int>{2} << QList<int>{} << QStringList{};
    QTest::newRow("al-baqarah") << "en"
                                << "al-baqarah" << QList<int>{2} << QList<int>{} << QStringList{};
    // The hyphen counts in surah names: "al-baqarah" finds surah 2, the same words with a space do
    // not.
    QTest::newRow("al baqarah: no surah") << "en"
                                          << "al baqarah" << QList<int>{} << QList<int>{} << QStringList{};
    QTest::newRow("imran") << "en"
                           << "imran" << QList<int>{3} << QList<int>{} << QStringList{};
    QTest::newRow("sabr") << "en"
                          << "sabr" << QList<int>{} << QList<int>{} << QStringList{"patience"};
    // The dotted letter folds to a plain s, so this gives the same topic as "sabr".
    QTest::newRow("Ṣabr") << "en"
                          << "Ṣabr" << QList<int>{} << QList<int>{} << QStringList{"patience"};
    // Queries that fold to nothing match as typed, never everything.
    QTest::newRow("arabic topic title") << "en"
                                        << "التوحيد" << QList<int>{} << QList<int>{} << QStringList{"tawhid"};
    QTest::newRow("punctuation") << "en"
                                 << "?!" << QList<int>{} << QList<int>{} << QStringList{};
  }
  void search() {
    QFETCH(QString, locale);
    QFETCH(QString, query);
    QFETCH(QList<int>, surahs);
    QFETCH(QList<int>, juz);
    QFETCH(QStringList, topics);
    setLocale(locale);
    QuranIndexModel vm(_container.get(), nullptr);
    QCOMPARE(vm.language(), locale);
    // All surahs are listed before a query is set, so a short or empty list below is the work of
    // the query.
    QCOMPARE(numbers(vm.surahs()).size(), 114);
    vm.setQuery(query);
    QCOMPARE(numbers(vm.surahs()), surahs);
    QCOMPARE(numbers(vm.juz()), juz);
    // An empty topics column normally means the row makes no claim about topics. The "?!" row is
    // the exception: there the empty list is the expected result and must be compared.
    if (!topics.isEmpty() || query == u"?!") QCOMPARE(ids(vm.topics()), topics);
  }

  // A very long query is one fold and three passes, not a hang.
  void longQuery() {
    QuranIndexModel vm(_container.get(), nullptr);
    QElapsedTimer t;
    t.start();
    vm.setQuery(QString(10000, u'a'));
    QVERIFY(numbers(vm.surahs()).isEmpty());
    // Clearing the query brings back the full lists, even after one that matched nothing.
    vm.setQuery(QString());
    QCOMPARE(numbers(vm.surahs()).size(), 114);
    QCOMPARE(ids(vm.topics()).size(), 20);
  }

  void modalParagraphs() {
    // A line holding just a space separates paragraphs like an empty one, and several blank lines
    // count as one break. A single newline stays inside its paragraph, so "Three" and "still
    // three" remain together. Outer spaces are trimmed and no empty paragraph is left at the end.
    QCOMPARE(paragraphs(QStringLiteral(" One.\n\n\nTwo  \n \nThree\nstill three\n\n")),
             (QStringList{"One.", "Two", "Three\nstill three"}));
  }

  // The card: none → start at 1; set position 18 → 1..17 read once, last read 18:1.
  void khatamCardAndSetPosition() {
    QuranIndexModel vm(_container.get(), nullptr);
    // Without this wait, the missing last read below could merely mean that loading had not
    // finished.
    QTRY_VERIFY(!vm.loading());
    QVERIFY(!vm.hasLastRead());
    QCOMPARE(vm.continueRoute(), QStringLiteral("/surah/1?khatam=1"));
    vm.setPosition(18);
    QTRY_VERIFY(vm.hasLastRead());
    QCOMPARE(vm.lastReadName(), QStringLiteral("Al-Kahf"));
    QCOMPARE(vm.lastReadAyah(), 1);
    QCOMPARE(vm.lastReadJuz(), 15);
    QCOMPARE(vm.continueRoute(), QStringLiteral("/surah/18?ayah=1&khatam=1"));
    // Read from the repository in the same container, to check the stored rows and not just the
    // card. Surah 18 itself is not among them: the reader is at its start, so 17 rows are
    // expected.
    auto reads = _container->read(khatamRepoProvider)->watchAllReads();
    QTRY_VERIFY(reads->hasValue());
    QCOMPARE(reads->value()->size(), std::size_t(17));
    for (const SurahRead& r : *reads->value()) {
      QVERIFY(r.surah >= 1 && r.surah <= 17);
      QCOMPARE(r.readCount, 1);
    }
    QCOMPARE(QuranIndexModel::surahVerses(1), (QStringList{"1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7"}));
    QVERIFY(QuranIndexModel::surahVerses(115).isEmpty());
  }

  // "s.khatamModalDismissed" counts only as a stored true, and only "Got it" with the mark ticked
  // stores it.
  void modalMark() {
    auto prefs = _container->read(sharedPrefsProvider);
    QuranIndexModel vm(_container.get(), nullptr);
    QVERIFY(!vm.modalDismissed());
    const QString key = QStringLiteral("s.khatamModalDismissed");
    // Each value would pass for true if it were converted: "true", 1, 1.0 and a list holding
    // "true". They overwrite the same key in turn, and the same model is asked after each write,
    // so its answer has to follow the store.
    const std::vector<std::pair<const char*, std::function<bool()>>> others{
        {"string", [&] { return prefs->setString(key, QStringLiteral("true")); }},
        {"int", [&] { return prefs->setInt(key, 1); }},
        {"double", [&] { return prefs->setDouble(key, 1.0); }},
        {"list", [&] { return prefs->setStringList(key, {QStringLiteral("true")}); }}};
    for (const auto& [type, store] : others) {
      QVERIFY(store());
      QVERIFY2(!vm.modalDismissed(), type);
    }
    QVERIFY(prefs->setBool(QStringLiteral("s.khatamModalDismissed"), false));
    QVERIFY(!vm.modalDismissed());
    vm.gotIt(false);
    QVERIFY(!vm.modalDismissed());
    // Checks the stored value itself: modalDismissed() would be false as well if the key had been
    // removed.
    QCOMPARE(prefs->getBool(QStringLiteral("s.khatamModalDismissed")), std::optional<bool>(false));  // left as it was
    vm.gotIt(true);
    QVERIFY(vm.modalDismissed());
  }

  // The explanation opens by itself once a run, on the first visit, and never once dismissed.
  void explanationOncePerRun() {
    auto prefs = _container->read(sharedPrefsProvider);
    QVERIFY(prefs->setBool(QStringLiteral("s.khatamModalDismissed"), false));
    {
      // Taking the explanation uses it up, so the second call gives false. The block destroys this
      // model before the next is made, which shows that the mark lives in the container and not in
      // the model.
      QuranIndexModel first(_container.get(), nullptr);
      QVERIFY(first.takeStartExplanation());
      QVERIFY(!first.takeStartExplanation());
    }
    QuranIndexModel again(_container.get(), nullptr);
    QVERIFY(!again.takeStartExplanation());  // a later visit in the same run

    // A new container on the same folder acts as a restart: the stored false is still there, but
    // the once-per-run mark is gone, so the explanation is offered again.
    StateContainer nextRun;
    test_app::useFolders(nextRun, _dir.path());
    QuranIndexModel fresh(&nextRun, nullptr);
    QVERIFY(fresh.takeStartExplanation());
    StateContainer dismissedRun;
    test_app::useFolders(dismissedRun, _dir.path());
    // Stored before the model is built, so even the first visit of this run gives no explanation.
    QVERIFY(dismissedRun.read(sharedPrefsProvider)->setBool(QStringLiteral("s.khatamModalDismissed"), true));
    QuranIndexModel dismissed(&dismissedRun, nullptr);
    QVERIFY(!dismissed.takeStartExplanation());
  }
};

QTEST_GUILESS_MAIN(TestQuranIndexModel)
#include "tst_quran_index_model.moc"
