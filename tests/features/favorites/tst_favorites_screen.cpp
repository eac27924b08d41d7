// The favourites screen's rules and view model: labels, icons, where a click leads (surahs 1..114
// only, a du'a category form-encoded), section titles, groups in their fixed order following the
// search, a section dropped with its last row by one removal, and reflections saved and removed;
// then the screen in the root view: the empty view's ways in, rows that open, the reflection sheet.
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/favorites/presentation/favorites_model.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_app.h"

#include <QtTest>

using namespace favorites_detail;

namespace {
// Fills just the three fields the label and route checks need. The bookmark lives in memory and
// reaches no store, so these checks run without an app.
Bookmark favorite(const QString& kind, const QString& ref, std::optional<QString> note = std::nullopt) {
  Bookmark b;
  b.kind = kind;
  b.ref = ref;
  b.note = std::move(note);
  return b;
}

// The groups of the rows, each once, in order.
QStringList groups(LiveListModel* model);

// Reads one role of the rows through data(), as a view would. Values come back as strings, so a
// bool reads "true" or "false". A null model gives an empty list rather than a crash.
QStringList column(LiveListModel* model, const QByteArray& role) {
  QStringList out;
  if (!model) return out;
  const int r = model->roleNames().key(role, -1);
  for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i), r).toString();
  return out;
}
// Drops a group only when it equals the one just before it. Rows quran, quran, hadith give {quran,
// hadith}, but quran, hadith, quran would give three names, so a section split in two fails the
// comparison.
QStringList groups(LiveListModel* model) {
  QStringList out;
  for (const QString& g : column(model, "group"))
    if (out.isEmpty() || out.back() != g) out << g;
  return out;
}
}  // namespace

// The slots up to the root view test call plain functions or build their own app.
// screenInTheRootView alone opens _root, whose container then keeps its favourites from step to
// step, so the order of the steps there matters.
class TestFavoritesScreen : public QObject {
  Q_OBJECT
  RootViewFixture _root;

  QQuickItem* shown(const QString& name) { return _root.shown(name); }
  // Returns once the repository has finished the write, so a check that follows waits for the
  // screen alone.
  void add(const QString& kind, const QString& ref) {
    awaitFuture(_root.container().read(favoritesRepoProvider)->add(kind, ref));
  }
  // The reflection the row of the surah favourite shows.
  QString reflectionOf18() {
    // "(gone)" keeps a missing row apart from a row with no reflection. Without it, the later wait
    // for an empty reflection would also pass if the row had vanished.
    QQuickItem* row = shown(QStringLiteral("favorite-quran-18"));
    return row ? row->property("reflection").toString() : QStringLiteral("(gone)");
  }
  // Looks the item up again at every call, so it can stand inside QTRY_VERIFY while the screen is
  // still changing.
  bool isShown(const QString& name) { return shown(name) != nullptr; }

 private slots:
  // The texts expected below, such as "QUR'AN" and "Reflection saved", are English, so the
  // language is fixed before the first test runs.
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }

  // An empty route means that the favourite leads nowhere; the label and icon columns are still
  // filled for such rows.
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
    // A verse opens its whole surah: the 10 of "18:10" stays in the label and is left out of the
    // route.
    QTest::newRow("ayah") << "quran-ayah"
                          << "18:10"
                          << "Al-Kahf · 18:10"
                          << "/surah/18"
                          << "format_quote";
    // 200 lies above the last surah, 114. The label falls back to the bare reference and the route
    // is empty, while the icon still follows the kind.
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
    // The lower edge of the range: 0 is a readable number but no surah, so it is treated like 200
    // and not like 1.
    QTest::newRow("surah 0") << "quran"
                             << "0"
                             << "0"
                             << ""
                             << "menu_book";
    // The category is the part before the slash, so "a b&c/1" gives "a b&c". Encoded, the space
    // becomes "+" and the ampersand "%26"; a bare ampersand would end the value of "open" after "a
    // b".
    QTest::newRow("du'a category encoded") << "dua"
                                           << "a b&c/1"
                                           << "a b&c/1"
                                           << "/dua?open=a+b%26c"
                                           << "bookmark_border";
    // With no slash the whole reference is the category. A bare "#" would start the URL's
    // fragment, and the screen would receive "x" alone.
    QTest::newRow("du'a with a hash") << "dua"
                                      << "x#y"
                                      << "x#y"
                                      << "/dua?open=x%23y"
                                      << "bookmark_border";
    // A hadith favourite leads to the list of collections, not to its book, and without a note its
    // label is the reference as stored.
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
    // A kind without a rule of its own gets the star and no route, so an unexpected bookmark is
    // harmless to the label, route and icon functions.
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
    // A note takes the place of the reference in a du'a's label: "Morning" and not "x". This check
    // does not use the data row, so it repeats for each of them.
    QCOMPARE(label(favorite(QStringLiteral("dua"), QStringLiteral("x"), QStringLiteral("Morning"))),
             QStringLiteral("Morning"));
  }

  // Surah names follow the interface language: the Indonesian meaning, the Arabic name alone.
  void labelsByLanguage() {
    // The expected meaning is read from the surah index itself. The test thus fixes how name and
    // meaning are joined, and a reworded translation does not break it.
    QCOMPARE(label(favorite(QStringLiteral("quran"), QStringLiteral("18")), QStringLiteral("id")),
             QStringLiteral("Al-Kahf · ") + SurahIndex::find(18)->translationFor(QStringLiteral("id")));
    QCOMPARE(label(favorite(QStringLiteral("quran"), QStringLiteral("18")), QStringLiteral("ar")),
             QStringLiteral("الكهف"));
    // For a verse in Arabic the name changes but the reference keeps its digits and its colon.
    QCOMPARE(label(favorite(QStringLiteral("quran-ayah"), QStringLiteral("18:10")), QStringLiteral("ar")),
             QStringLiteral("الكهف · 18:10"));
  }

  void sectionTitles() {
    const AppLocalizations en(u"en");
    // The title is the translated word in capitals, so the expectation is built from the same
    // translation table.
    QCOMPARE(sectionTitle(QStringLiteral("quran"), en), en.t(u"quran").toUpper());
    QCOMPARE(sectionTitle(QStringLiteral("history"), en), QStringLiteral("HISTORIES"));
    QCOMPARE(sectionTitle(QStringLiteral("history"), AppLocalizations(u"ar")), QStringLiteral("التاريخ"));
    // Single verses and whole surahs share one section. A kind with no group gets an empty string,
    // which goes with the model test below, where "zzz" is counted but has no row.
    QCOMPARE(groupOf(QStringLiteral("quran-ayah")), QStringLiteral("quran"));
    QVERIFY(groupOf(QStringLiteral("zzz")).isEmpty());
  }

  // Groups in order, newest first within each; the search narrows them; other kinds alone give
  // nothing shown though found; the last row of a section goes with one removal each; a blank
  // reflection removes it.
  void groupsFollowTheSearch() {
    // A fresh app with its own store, so the counts below start from zero and do not mix with the
    // favourites added in the root view.
    test_app::App app;
    auto repo = app.container.read(favoritesRepoProvider);
    // The kinds are added in an order that gives the expected sections neither forwards nor
    // backwards, so the order seen later must come from the groups and not from the time of
    // adding.
    for (const auto& [kind, ref] : std::vector<std::pair<const char*, const char*>>{{"history", "badr"},
                                                                                    {"dua", "morning"},
                                                                                    {"quran-ayah", "2:255"},
                                                                                    {"hadith", "hadith.muslim/1"},
                                                                                    {"quran", "2"},
                                                                                    {"zzz", "x"}}) {
      awaitFuture(repo->add(QString::fromLatin1(kind), QString::fromLatin1(ref)));
    }
    FavoritesModel vm(&app.container, nullptr);
    // found() counts every matching bookmark, the unknown kind included: six here, though the list
    // has five rows.
    QTRY_COMPARE(vm.found(), 6);
    QCOMPARE(groups(vm.items()), (QStringList{"quran", "hadith", "dua", "history"}));
    QCOMPARE(column(vm.items(), "title"), (QStringList{"QUR'AN", "QUR'AN", "HADITH", "DU'A", "HISTORIES"}));
    // "first" and "last" mark the edges of a section. The two quran rows read true, false and
    // false, true; a section of a single row is both its own first and last.
    QCOMPARE(column(vm.items(), "first"), (QStringList{"true", "false", "true", "true", "true"}));
    QCOMPARE(column(vm.items(), "last"), (QStringList{"false", "true", "true", "true", "true"}));
    QStringList quran = column(vm.items(), "label").mid(0, 2);
    quran.sort();  // added within the same instant: their order is the store's
    QCOMPARE(quran, (QStringList{"Al-Baqarah · 2:255", "Al-Baqarah · The Cow"}));

    // The spaces at both ends must be gone when the reflection is shown. The hadith is at row 2,
    // after the two quran rows.
    awaitFuture(repo->setReflection(QStringLiteral("hadith"), QStringLiteral("hadith.muslim/1"),
                                    QStringLiteral("  patience in trials ")));
    QTRY_COMPARE(column(vm.items(), "reflection").at(2), QStringLiteral("patience in trials"));
    // The word stands in the reflection alone, in small letters, so this shows that the search
    // covers reflections and ignores case.
    vm.setQuery(QStringLiteral("PATIENCE"));
    QTRY_COMPARE(vm.found(), 1);
    QCOMPARE(groups(vm.items()), QStringList{"hadith"});
    vm.setQuery(QStringLiteral("nothing like this"));
    QTRY_COMPARE(vm.found(), 0);
    QCOMPARE(vm.items()->rowCount(), 0);
    vm.setQuery(QStringLiteral("x"));  // only the unknown kind: found, nothing shown
    QTRY_COMPARE(vm.found(), 1);
    QCOMPARE(vm.items()->rowCount(), 0);
    // A query of spaces counts as no query, so the unknown kind is counted again and the total
    // returns to six.
    vm.setQuery(QStringLiteral("   "));
    QTRY_COMPARE(vm.found(), 6);

    // The du'a section's only row goes with one removal, the list kept.
    ModelSignalLog items(vm.items());
    // The rows now are quran 0 and 1, hadith 2, dua 3 and history 4, so the section goes with
    // "remove 3-3". A model reset would be logged as another entry and fail the comparison.
    vm.remove(QStringLiteral("dua"), QStringLiteral("morning"));
    QTRY_COMPARE(vm.found(), 5);
    QCOMPARE(items.take(), QStringList{"remove 3-3"});
    QCOMPARE(groups(vm.items()), (QStringList{"quran", "hadith", "history"}));
    // Removing a group's last row makes the row above it the last.
    vm.remove(QStringLiteral("quran"), column(vm.items(), "ref").at(1));
    QTRY_COMPARE(vm.found(), 4);
    // Row 0 began with "last" false. Its own bookmark has not changed, so the flag has to be
    // worked out again from its neighbours when one of them goes.
    QCOMPARE(column(vm.items(), "last").at(0), QStringLiteral("true"));

    // With one quran row left, the hadith has moved up from row 2 to row 1, which is why the index
    // differs from the one used above.
    awaitFuture(repo->setReflection(QStringLiteral("hadith"), QStringLiteral("hadith.muslim/1"), QStringLiteral(" ")));
    QTRY_COMPARE(column(vm.items(), "reflection").at(1), QString());
  }
  // The empty view offers the four ways in; favourites of other kinds alone show neither it nor
  // "no results"; a row opens its surah; a reflection is saved, kept on cancel, removed when blank.
  void screenInTheRootView() {
    QVERIFY(_root.open({1200, 900}));
    _root.router().go(QStringLiteral("/favorites"));
    QTRY_VERIFY(isShown(QStringLiteral("favorites-empty")));
    // QVERIFY2 carries the button's name, so a failure in the loop tells which way in is missing.
    for (const char* name :
         {"favorites-go-quran", "favorites-go-hadith", "favorites-go-dua", "favorites-go-narratives"})
      QVERIFY2(isShown(QString::fromLatin1(name)), name);
    _root.click(shown(QStringLiteral("favorites-go-dua")));
    QCOMPARE(_root.router().location(), QStringLiteral("/dua"));
    // back() must have somewhere to return to, so this also shows that the button adds to the
    // history instead of replacing the favourites page.
    QVERIFY(_root.router().back());
    QTRY_VERIFY(isShown(QStringLiteral("favorites-empty")));

    add(QStringLiteral("zzz"), QStringLiteral("x"));
    // This wait comes first on purpose: once the empty view is gone, the new favourite has reached
    // the screen, and the two negative checks after it cannot pass merely by being early.
    QTRY_VERIFY(!isShown(QStringLiteral("favorites-empty")));
    QVERIFY(!isShown(QStringLiteral("favorites-no-results")));
    QVERIFY(!isShown(QStringLiteral("favorite-zzz-x")));

    add(QStringLiteral("quran"), QStringLiteral("18"));
    add(QStringLiteral("quran"), QStringLiteral("200"));
    QTRY_VERIFY(isShown(QStringLiteral("favorite-quran-18")) && isShown(QStringLiteral("favorite-quran-200")));
    _root.click(shown(QStringLiteral("favorite-quran-200")));  // no such surah: opens nothing
    // No wait is needed for this to count: the same immediate check after the click on surah 18
    // already sees the new location.
    QCOMPARE(_root.router().location(), QStringLiteral("/favorites"));
    _root.click(shown(QStringLiteral("favorite-quran-18")));
    QCOMPARE(_root.router().location(), QStringLiteral("/surah/18"));
    QVERIFY(_root.router().back());
    QTRY_VERIFY(isShown(QStringLiteral("favorite-quran-18")));

    RootMessenger* messenger = RootMessenger::instance();
    // Runs one whole edit: opens the sheet from the row, waits for the focus, replaces the text,
    // presses the given button and waits for the sheet to go. A failed check inside leaves the
    // lambda alone; the test function itself goes on.
    auto editWith = [&](const QString& text, const char* button) {
      QQuickItem* row = shown(QStringLiteral("favorite-quran-18"));
      QVERIFY(row);
      // The button is looked for inside this row, since the row of surah 200 is on the screen as
      // well and the name does not say which row a button belongs to.
      _root.click(quick_test::shownIn(row, QStringLiteral("reflection-button")));
      QTRY_VERIFY(isShown(QStringLiteral("reflection-field")));
      QQuickItem* field = shown(QStringLiteral("reflection-field"));
      QTRY_VERIFY(field->property("area").value<QQuickItem*>()->hasActiveFocus());
      // Setting the property replaces whatever the field held, where typed keys would be added to
      // an earlier reflection.
      field->setProperty("text", text);
      _root.click(shown(QString::fromLatin1(button)));
      QTRY_VERIFY(!isShown(QStringLiteral("reflection-sheet")));
    };
    // The messenger is one object for the whole program, so its serial is compared with an earlier
    // value and not with a fixed number.
    const int before = messenger->serial();
    editWith(QStringLiteral("  The cave and the youths "), "reflection-save");
    QTRY_COMPARE(reflectionOf18(), QStringLiteral("The cave and the youths"));
    QTRY_COMPARE(messenger->text(), QStringLiteral("Reflection saved"));
    QVERIFY(messenger->serial() > before);
    // This pointer is used again after two more edits, so it relies on the row keeping its
    // delegate while its data changes.
    QQuickItem* icon =
        quick_test::shownIn(shown(QStringLiteral("favorite-quran-18")), QStringLiteral("reflection-button"));
    QTRY_COMPARE(icon->property("iconName").toString(), QStringLiteral("edit_note"));
    QTRY_VERIFY(isShown(QStringLiteral("reflection-preview")));

    const int saved = messenger->serial();
    editWith(QStringLiteral("not this"), "reflection-cancel");
    // Cancelling must cause nothing, so there is no event to wait for. The pause gives a mistaken
    // save or message time to show itself before the two checks.
    QTest::qWait(100);
    QCOMPARE(reflectionOf18(), QStringLiteral("The cave and the youths"));
    QCOMPARE(messenger->serial(), saved);

    // A blank text is trimmed to nothing and removes the reflection. The icon goes back to
    // "note_add", and the risen serial shows that the user is told about this too.
    editWith(QStringLiteral("   "), "reflection-save");
    QTRY_COMPARE(reflectionOf18(), QString());
    QTRY_COMPARE(icon->property("iconName").toString(), QStringLiteral("note_add"));
    QVERIFY(messenger->serial() > saved);

    auto* search = shown(QStringLiteral("favorites-search"));
    // Nothing matches now, so "no results" appears. With the unknown kind alone it stayed hidden,
    // because that bookmark was found though it had no row.
    search->setProperty("text", QStringLiteral("nothing like this"));
    QTRY_VERIFY(isShown(QStringLiteral("favorites-no-results")));
    // The search has to be cleared first: the row, and the remove button in it, must be back
    // before the click below.
    search->setProperty("text", QString());
    QTRY_VERIFY(isShown(QStringLiteral("favorite-quran-18")));
    _root.click(quick_test::shownIn(shown(QStringLiteral("favorite-quran-18")), QStringLiteral("remove-button")));
    // The list view keeps the row's delegate for reuse: the list's rows tell.
    auto* vm = _root.view().rootObject()->findChild<FavoritesModel*>();
    QVERIFY(vm);
    QTRY_VERIFY(!column(vm->items(), "ref").contains(QStringLiteral("18")));
  }

  // QtTest calls this after the last slot even when one has failed, so the view is closed before
  // the test object goes.
  void cleanupTestCase() { _root.close(); }
};

// The macro creates the GUI application that windows need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFavoritesScreen)
#include "tst_favorites_screen.moc"
