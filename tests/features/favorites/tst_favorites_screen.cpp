// The favourites screen's rules and view model: labels, icons, where a click leads (surahs 1..114
// only, a du'a category form-encoded), section titles, groups in their fixed order following the
// search, a section dropped with its last row by one removal, and reflections saved and removed.
#include "app/domain/favorites/favorites_repo.h"
#include "app/features/favorites/presentation/favorites_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QtTest>

using namespace favorites_detail;

namespace {
Bookmark favorite(const QString& kind, const QString& ref, std::optional<QString> note = std::nullopt) {
  Bookmark b;
  b.kind = kind;
  b.ref = ref;
  b.note = std::move(note);
  return b;
}

QStringList column(LiveListModel* model, const QByteArray& role) {
  QStringList out;
  if (!model) return out;
  const int r = model->roleNames().key(role, -1);
  for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i), r).toString();
  return out;
}
}  // namespace

class TestFavoritesScreen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }

  void labelAndOpen_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("icon");
    QTest::newRow("surah") << "quran"
                           << "18"
                           << "Al-Kahf · The Cave"
                           << "/surah/18"
                           << "menu_book";
    QTest::newRow("ayah") << "quran-ayah"
                          << "18:10"
                          << "Al-Kahf · 18:10"
                          << "/surah/18"
                          << "format_quote";
    QTest::newRow("no such surah") << "quran"
                                   << "200"
                                   << "200"
                                   << ""
                                   << "menu_book";
    QTest::newRow("no such surah, ayah") << "quran-ayah"
                                         << "200:1"
                                         << "200:1"
                                         << ""
                                         << "format_quote";
    QTest::newRow("ayah unreadable") << "quran-ayah"
                                     << "abc"
                                     << "abc"
                                     << ""
                                     << "format_quote";
    QTest::newRow("surah 0") << "quran"
                             << "0"
                             << "0"
                             << ""
                             << "menu_book";
    QTest::newRow("du'a category encoded") << "dua"
                                           << "a b&c/1"
                                           << "a b&c/1"
                                           << "/dua?open=a+b%26c"
                                           << "bookmark_border";
    QTest::newRow("du'a with a hash") << "dua"
                                      << "x#y"
                                      << "x#y"
                                      << "/dua?open=x%23y"
                                      << "bookmark_border";
    QTest::newRow("hadith") << "hadith"
                            << "hadith.bukhari/1"
                            << "hadith.bukhari/1"
                            << "/hadith"
                            << "format_quote";
    QTest::newRow("history") << "history"
                             << "badr"
                             << "badr"
                             << "/prophets"
                             << "auto_stories";
    QTest::newRow("other kind") << "zzz"
                                << "1"
                                << "1"
                                << ""
                                << "star_border";
  }
  void labelAndOpen() {
    QFETCH(QString, kind);
    QFETCH(QString, ref);
    QTEST(label(favorite(kind, ref)), "label");
    QTEST(openRoute(kind, ref), "route");
    QTEST(icon(kind), "icon");
    QCOMPARE(label(favorite(QStringLiteral("dua"), QStringLiteral("x"), QStringLiteral("Morning"))),
             QStringLiteral("Morning"));
  }

  void sectionTitles() {
    const AppLocalizations en(u"en");
    QCOMPARE(sectionTitle(QStringLiteral("quran"), en), en.t(u"quran").toUpper());
    QCOMPARE(sectionTitle(QStringLiteral("history"), en), QStringLiteral("HISTORIES"));
    QCOMPARE(groupOf(QStringLiteral("quran-ayah")), QStringLiteral("quran"));
    QVERIFY(groupOf(QStringLiteral("zzz")).isEmpty());
  }

  // Groups in order, newest first within each; the search narrows them; other kinds alone give
  // nothing shown though found; the last row of a section goes with one removal each; a blank
  // reflection removes it.
  void groupsFollowTheSearch() {
    test_app::App app;
    auto repo = app.container.read(favoritesRepoProvider);
    for (const auto& [kind, ref] : std::vector<std::pair<const char*, const char*>>{{"history", "badr"},
                                                                                    {"dua", "morning"},
                                                                                    {"quran-ayah", "2:255"},
                                                                                    {"hadith", "hadith.muslim/1"},
                                                                                    {"quran", "2"},
                                                                                    {"zzz", "x"}}) {
      awaitFuture(repo->add(QString::fromLatin1(kind), QString::fromLatin1(ref)));
    }
    FavoritesModel vm(&app.container, nullptr);
    QTRY_COMPARE(vm.found(), 6);
    QCOMPARE(column(vm.sections(), "title"), (QStringList{"QUR'AN", "HADITH", "DU'A", "HISTORIES"}));
    QStringList quran = column(vm.rows(QStringLiteral("quran")), "label");
    quran.sort();  // added within the same instant: their order is the store's
    QCOMPARE(quran, (QStringList{"Al-Baqarah · 2:255", "Al-Baqarah · The Cow"}));

    awaitFuture(repo->setReflection(QStringLiteral("hadith"), QStringLiteral("hadith.muslim/1"),
                                    QStringLiteral("  patience in trials ")));
    QTRY_COMPARE(column(vm.rows(QStringLiteral("hadith")), "reflection"), QStringList{"patience in trials"});
    vm.setQuery(QStringLiteral("PATIENCE"));
    QTRY_COMPARE(vm.found(), 1);
    QCOMPARE(column(vm.sections(), "group"), QStringList{"hadith"});
    vm.setQuery(QStringLiteral("nothing like this"));
    QTRY_COMPARE(vm.found(), 0);
    QCOMPARE(vm.sections()->rowCount(), 0);
    vm.setQuery(QStringLiteral("x"));  // only the unknown kind: found, nothing shown
    QTRY_COMPARE(vm.found(), 1);
    QCOMPARE(vm.sections()->rowCount(), 0);
    vm.setQuery(QStringLiteral("   "));
    QTRY_COMPARE(vm.found(), 6);

    ModelSignalLog sections(vm.sections());
    vm.remove(QStringLiteral("dua"), QStringLiteral("morning"));
    QTRY_COMPARE(vm.found(), 5);
    QCOMPARE(sections.take(), QStringList{"remove 2-2"});
    QCOMPARE(column(vm.sections(), "group"), (QStringList{"quran", "hadith", "history"}));

    awaitFuture(repo->setReflection(QStringLiteral("hadith"), QStringLiteral("hadith.muslim/1"), QStringLiteral(" ")));
    QTRY_COMPARE(column(vm.rows(QStringLiteral("hadith")), "reflection"), QStringList{""});
    QVERIFY(!vm.rows(QStringLiteral("zzz")));
  }
};

QTEST_MAIN(TestFavoritesScreen)
#include "tst_favorites_screen.moc"
