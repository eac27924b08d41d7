// The hadith screens: the words of a collection's tile and a card, the collections in a real
// window (search, download, open, remove, a failure on its tile alone) and a book (the not-installed
// view and its download, the search without a model reset, favourites, copy, removal and update).
#include "app/core/routing/router.h"
#include "app/core/theme/theme.h"
#include "app/core/util/assets.h"
#include "app/domain/content_packs/pack_repository.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/features/hadith/data/hadith_views.h"
#include "app/features/hadith/presentation/hadith_book_model.h"
#include "app/features/hadith/presentation/hadith_screen_model.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/pack_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <cmath>

// The build generates this function for the QML module, and no header included here declares it.
// Calling it registers the module's types before the first page is loaded.
extern void qml_register_types_Tavrel();

using pack_fixtures::writeFile;

namespace {

// Titles are pairs of language and text, in the order given. Fields not set here, such as the
// version, keep their defaults.
PackEntry entry(const QString& id, std::vector<std::pair<QString, QString>> titles, qint64 size = 0) {
  PackEntry e;
  e.id = id;
  e.type = PackType::hadith;
  e.title = std::move(titles);
  e.sizeBytes = size;
  return e;
}

// Six hadiths: both texts, Arabic alone, Indonesian alone, a repeated number, and markup.
const QByteArray kBook =
    "[{\"id\": 1, \"ar\": \"إنما الأعمال بالنيات\", \"id_\": \"Sesungguhnya amal itu tergantung niatnya\"},"
    " {\"id\": 2, \"ar\": \"الدين النصيحة\"},"
    " {\"id\": 3, \"id_\": \"Puasa adalah perisai\"},"
    " {\"id\": 23, \"id_\": \"Shalat di awal waktu\"},"
    " {\"id\": 40, \"id_\": \"Diriwayatkan 23 kali <b>tebal</b>\"},"
    " {\"id\": 23, \"id_\": \"Nomor yang sama\"}]";

const QUrl kCollections(QStringLiteral("qrc:/Tavrel/features/hadith/presentation/HadithScreen.qml"));
const QUrl kBookScreen(QStringLiteral("qrc:/Tavrel/features/hadith/presentation/HadithBookScreen.qml"));

// The packs given to the constructor stand for the catalogue, so a test decides which collections
// exist by what it passes.
struct Collections : PackScreen {
  explicit Collections(const Packs& packs) : PackScreen(packs, kCollections) {}
  void show() {
    // Returns when the page's model exists and has left "loading". The tests read vm() without a
    // check afterwards, so show() has to come first.
    load({900, 900});
    QTRY_VERIFY(vm() && vm()->status() != u"loading");
  }
  // Searched for at each call and null until the page is loaded; trailing() and tilesShown() use
  // the result unchecked.
  HadithScreenModel* vm() const {
    return view->rootObject() ? view->rootObject()->findChild<HadithScreenModel*>() : nullptr;
  }
  // Reads the control's name from the model's row, not from the drawn tile. An empty string means
  // that the pack has no tile, for instance because the search hides it.
  QString trailing(const QString& id) const {
    for (const QVariant& row : rowsOf(vm()->tiles())) {
      if (row.toMap().value("packId") == id) return row.toMap().value("trailing").toString();
    }
    return {};
  }
  QStringList tilesShown() const {
    QStringList out;
    for (const QVariant& row : rowsOf(vm()->tiles())) out << row.toMap().value("packId").toString();
    return out;
  }
};

// Without an argument the catalogue lists the one book that folder() and install() work with.
struct Book : PackScreen {
  explicit Book(const Packs& packs = {{"hadith.bukhari", "hadith"}}) : PackScreen(packs, kBookScreen) {}
  void show(const QString& packId = QStringLiteral("hadith.bukhari"), const QString& title = "Sahih Bukhari") {
    load({900, 1400}, {{"packId", packId}, {"title", title}});
    QTRY_VERIFY(vm() && vm()->status() != u"loading");
  }
  HadithBookModel* vm() const {
    return view->rootObject() ? view->rootObject()->findChild<HadithBookModel*>() : nullptr;
  }
  // Bound to "hadith.bukhari", whatever id was given to show(), so install() cannot be used to
  // install another book.
  QString folder(int version) const {
    return dir.filePath(QStringLiteral("documents/packs/hadith.bukhari/v%1").arg(version));
  }
  // An installed version of the book whose file holds `bytes`: the folder first, then its row (as
  // the installer does).
  void install(int version, const QByteArray& bytes) {
    QDir().mkpath(folder(version));
    QVERIFY(writeFile(folder(version) + "/hadiths.json", bytes));
    // The row comes last because its arrival makes an open book read its file again; at that
    // moment the new file must already be in place.
    seed(QStringLiteral("hadith.bukhari"), folder(version), version);
  }
  // Sets the whole text at once instead of sending keys. The model follows within the call, which
  // is why the tests compare its rows without waiting.
  void type(const QString& text) {
    QQuickItem* field = item("hadith-book-search");
    QVERIFY(field);
    field->setProperty("text", text);
  }
  // The values are places in the file, counted from 0, and not hadith numbers: number 23 occurs
  // twice in the test book, at places 3 and 5.
  QList<int> placesShown() const {
    QList<int> out;
    for (int i : vm()->shown()) out << i;
    return out;
  }
};

}  // namespace

class TestHadithScreens : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    // The assets are read from the source tree by a path compiled into the test, so it does not
    // depend on the folder it is started from.
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }
  // Runs after each test, when its local screen is already gone, and delivers the events still
  // queued before the next one loads a page.
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  // --- words

  void tileWords() {
    // 1572864 bytes are 1.5 times 1024 times 1024, so the "1.5 MB" below counts in steps of 1024.
    // The Indonesian title stands first to show that the English one is chosen by language and not
    // by place.
    const PackEntry muslim =
        entry("hadith.muslim", {{"id", "Shahih Muslim"}, {"en", "Sahih Muslim"}, {"ar", "صحيح مسلم"}}, 1572864);
    QCOMPARE(hadith::englishTitle(muslim), QStringLiteral("Sahih Muslim"));
    // Without an English title the id is used; the Indonesian title does not step in.
    QCOMPARE(hadith::englishTitle(entry("x", {{"id", "Judul"}})), QStringLiteral("x"));
    QCOMPARE(hadith::sizeLine(muslim), QStringLiteral("1.5 MB · صحيح مسلم"));
    // Without an Arabic title the separator goes as well, and an unknown size reads as 0.0 MB.
    QCOMPARE(hadith::sizeLine(entry("x", {}, 0)), QStringLiteral("0.0 MB"));
    QCOMPARE(hadith::bookRoute(muslim), QStringLiteral("/hadith/hadith.muslim?title=Sahih+Muslim"));
    // Letters with marks are encoded as their UTF-8 bytes, so "ū" gives %C5%AB. The ampersand must
    // be encoded too, or the title would end before it, and the slash becomes %2F.
    QCOMPARE(hadith::bookRoute(entry("x", {{"en", "Abū Dāwūd & co/1"}})),
             QStringLiteral("/hadith/x?title=Ab%C5%AB+D%C4%81w%C5%ABd+%26+co%2F1"));
    // The fraction is rounded to the nearest percent, so 0.995 already reads 100%. Values outside
    // 0 to 1 are held at the ends. NaN needs a rule of its own, because its comparisons are false
    // and converting it to an integer is undefined; it reads 0%.
    const QList<std::pair<double, QString>> percents = {
        {0.426, "43%"}, {0, "0%"}, {0.004, "0%"}, {0.995, "100%"}, {1.7, "100%"}, {-0.2, "0%"}, {std::nan(""), "0%"}};
    for (const auto& [fraction, text] : percents) QCOMPARE(hadith::percentText(fraction), text);
  }

  void collectionSearch_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("matches");
    QTest::newRow("blank") << "  " << true;
    QTest::newRow("folded English title") << "bukhari" << true;
    // This piece, with its dot, is in the id and in none of the titles, so the id is searched as
    // well.
    QTest::newRow("the id") << "hadith.bu" << true;
    // The query folds to an empty string and therefore matches like a blank one; the Arabic title
    // plays no part in it.
    QTest::newRow("Arabic letters fold to nothing") << "صحيح" << true;
    // "Shahih" stands in the Indonesian title. The English one folds to "sahih", which does not
    // contain it, so titles in other languages are not searched.
    QTest::newRow("a title in another language") << "Shahih" << false;
    QTest::newRow("unrelated") << "muslim" << false;
  }
  void collectionSearch() {
    QFETCH(QString, query);
    QFETCH(bool, matches);
    const PackEntry bukhari =
        entry("hadith.bukhari", {{"en", "Ṣaḥīḥ al-Bukhārī"}, {"id", "Shahih Bukhari"}, {"ar", "صحيح البخاري"}});
    QCOMPARE(hadith::packMatches(bukhari, query), matches);
  }

  void tileControls_data() {
    QTest::addColumn<int>("status");  // -1: not known yet
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("trailing");
    QTest::addColumn<QString>("tap");
    // While the state is unknown the tile shows a waiting control, yet a tap already starts the
    // download.
    QTest::newRow("not known yet") << -1 << false << "pending"
                                   << "download";
    QTest::newRow("not downloaded") << int(PackStatus::notDownloaded) << false << "download"
                                    << "download";
    // A running download outranks the status: the tile shows progress and a tap does nothing,
    // whether the pack is new or, as in "update downloading", already installed.
    QTest::newRow("downloading") << int(PackStatus::notDownloaded) << true << "progress"
                                 << "none";
    QTest::newRow("installed") << int(PackStatus::installed) << false << "menu"
                               << "open";
    // With an update waiting, a tap downloads instead of opening the version already there.
    QTest::newRow("update available") << int(PackStatus::updateAvailable) << false << "download"
                                      << "download";
    QTest::newRow("update downloading") << int(PackStatus::installed) << true << "progress"
                                        << "none";
    // After an error the tile offers the download again, so a second tap is the retry.
    QTest::newRow("error") << int(PackStatus::error) << false << "download"
                           << "download";
  }
  void tileControls() {
    QFETCH(int, status);
    QFETCH(bool, busy);
    QFETCH(QString, trailing);
    QFETCH(QString, tap);
    // The -1 of the first row becomes an empty optional; other numbers are cast back to the status
    // they were made from.
    const auto state = status < 0 ? std::nullopt : std::optional<PackState>(PackState{PackStatus(status), 0, {}, {}});
    QCOMPARE(hadith::trailing(state, busy), trailing);
    QCOMPARE(hadith::tapAction(state, busy), tap);
  }

  void cardWords_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("packId");
    QTest::addColumn<QString>("reference");
    // The collection's name is found with or without the "hadith." prefix, so this row and the
    // next expect the same reference.
    QTest::newRow("en, bare id") << "en"
                                 << "bukhari"
                                 << "Ṣaḥīḥ al-Bukhārī 7";
    QTest::newRow("en, pack id") << "en"
                                 << "hadith.bukhari"
                                 << "Ṣaḥīḥ al-Bukhārī 7";
    QTest::newRow("en, pack spelling") << "en"
                                       << "hadith.abu-dawud"
                                       << "Sunan Abī Dāwūd 7";
    // In Indonesian the whole form of the reference changes, not just the name: "HR." stands
    // before it and "no." before the number.
    QTest::newRow("id") << "id"
                        << "hadith.tirmidhi"
                        << "HR. Tirmidzi no. 7";
    // For a collection without a known name the book's own title is used.
    QTest::newRow("unknown collection") << "en"
                                        << "hadith.other"
                                        << "My Book 7";
  }
  void cardWords() {
    QFETCH(QString, language);
    QFETCH(QString, packId);
    QFETCH(QString, reference);
    const HadithEntry e{7, QStringLiteral("نص"), QStringLiteral("Teks")};
    const SharePayload p = hadith::payload(e, QStringLiteral("My Book"), language, packId);
    QCOMPARE(p.reference, reference);
    QCOMPARE(p.arabic, e.arabic);
    QCOMPARE(p.translation, e.indonesian);
    QVERIFY(p.transliteration.isEmpty());
    QCOMPARE(p.source, hadith::dataSetHost());
    QCOMPARE(p.translationName, std::nullopt);
    QCOMPARE(hadith::chipText(QStringLiteral("My Book"), 7), QStringLiteral("My Book 7"));
    // The stored reference keeps the id as it was passed: "bukhari/7" and "hadith.bukhari/7" are
    // two different favourites. It holds the number and not the place, so hadiths of one book with
    // the same number share a reference.
    QCOMPARE(hadith::favoriteRef(packId, 7), packId + "/7");
    QCOMPARE(hadith::favoriteLabel(QStringLiteral("My Book"), 7), QStringLiteral("My Book #7"));
  }

  // --- the collections

  void collectionsListAndSearch() {
    // The catalogue also lists a pack of another type, which must get no tile.
    Collections s({{"hadith.bukhari", "hadith"}, {"uthmani", "quran_text"}, {"hadith.muslim", "hadith"}});
    s.show();
    QCOMPARE(s.tilesShown(), (QStringList{"hadith.bukhari", "hadith.muslim"}));
    // The list appears before the status of its packs is known, so the control is waited for.
    QTRY_COMPARE(s.trailing("hadith.bukhari"), QStringLiteral("download"));
    QVERIFY(s.shown("hadith-pack-hadith.bukhari-download"));
    QCOMPARE(s.item("hadith-source")->property("text").toString(), hadith::dataSetName());
    s.item("hadith-search")->setProperty("text", "muslim");
    QCOMPARE(s.tilesShown(), QStringList{"hadith.muslim"});
    s.item("hadith-search")->setProperty("text", "zzz");
    // The line naming the data set belongs to the list and goes with it when nothing matches.
    QTRY_VERIFY(s.shown("hadith-empty"));
    QVERIFY(!s.shown("hadith-source"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(u'\n')));
  }

  // Download on a tap, then open from the tile and remove from its menu without a question.
  void downloadOpenRemove() {
    Collections s(PackScreen::Packs{{"hadith.bukhari", "hadith"}});
    // JSON allows spaces before a value, so 64 KB of them and "[]" still make a valid empty book.
    // Together with the delay per chunk this keeps the download running long enough for the bar
    // and the ring to be seen.
    s.serve({{QStringLiteral("hadiths.json"), QByteArray(64 * 1024, ' ') + "[]"}}, /*store=*/true);
    s.chunkDelayMs = 20;
    s.show();
    QTRY_COMPARE(s.trailing("hadith.bukhari"), QStringLiteral("download"));
    // Must come before the click. QtTest hides the message and also fails the test if it never
    // arrives, so this line requires the warning as well.
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: hadith.bukhari");
    s.click("hadith-pack-hadith.bukhari");
    QVERIFY(s.shown("hadith-pack-hadith.bukhari-bar"));
    QVERIFY(s.shown("hadith-pack-hadith.bukhari-ring"));
    // The percentage is wrapped in the Unicode marks U+2066 and U+2069, which keep its
    // left-to-right order inside right-to-left text. The comparison has to include them.
    QCOMPARE(s.item("hadith-pack-hadith.bukhari-percent")->property("text").toString(),
             QStringLiteral("\u20660%\u2069"));
    QTRY_COMPARE(s.trailing("hadith.bukhari"), QStringLiteral("menu"));
    QVERIFY(!s.shown("hadith-pack-hadith.bukhari-bar"));
    QVERIFY(s.shown("hadith-pack-hadith.bukhari-menu"));

    const auto router = s.c.read(routerProvider);
    QVERIFY(router);
    // The same tap that started the download now opens the book, as the status has become
    // installed.
    s.click("hadith-pack-hadith.bukhari");
    QCOMPARE(router->location(), QStringLiteral("/hadith/hadith.bukhari?title=Pack+hadith.bukhari"));

    s.click("hadith-pack-hadith.bukhari-menu");
    // The menu opens in the window's overlay and not inside the page, so it has its own lookup,
    // and it is waited for.
    QTRY_VERIFY(s.overlayItem("hadith-pack-hadith.bukhari-remove"));
    // Raises the entry's signal directly, without a mouse click on the menu.
    QMetaObject::invokeMethod(s.overlayItem("hadith-pack-hadith.bukhari-remove"), "triggered");
    QTRY_COMPARE(s.trailing("hadith.bukhari"), QStringLiteral("download"));
    QVERIFY(!s.overlayItem("confirm-body"));
    QTRY_VERIFY(s.c.read(installedPackIdsProvider)->empty());
  }

  // A failed download shows its text on its own tile and no message at the bottom; an update
  // offers the download symbol and opens only after the new version is in.
  void failureAndUpdate() {
    Collections s({{"hadith.bukhari", "hadith"}, {"hadith.muslim", "hadith"}});
    // The row says version 1 while the catalogue offers 2, as the last check of this test shows,
    // so the tile starts with the download control.
    s.seed("hadith.muslim", s.dir.filePath("documents/packs/hadith.muslim/v1"), 1);
    s.show();
    // The messenger is shared by all tests of the program. Its serial is remembered so that an
    // unchanged value later proves that no message was shown.
    const int messages = RootMessenger::instance()->serial();
    QTRY_COMPARE(s.trailing("hadith.muslim"), QStringLiteral("download"));
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: hadith.bukhari");
    s.click("hadith-pack-hadith.bukhari");
    // Nothing has been served yet, so the server answers 404 and the download fails.
    QTRY_VERIFY(s.shown("hadith-pack-hadith.bukhari-error"));
    QVERIFY(s.item("hadith-pack-hadith.bukhari-error")->property("text").toString().startsWith(u"HTTP 404"));
    QVERIFY(!s.shown("hadith-pack-hadith.muslim-error"));
    QCOMPARE(RootMessenger::instance()->serial(), messages);

    // From here the file exists, so the second download can succeed while the first tile has
    // already failed.
    s.serve({{QStringLiteral("hadiths.json"), "[]"}});
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: hadith.muslim");
    s.click("hadith-pack-hadith.muslim");
    QTRY_COMPARE(s.trailing("hadith.muslim"), QStringLiteral("menu"));
    // The comparison is with the whole set: version 2 of the updated pack is there, and the failed
    // one has left no entry.
    QTRY_COMPARE(s.c.read(installedPackIdsProvider), std::optional<InstalledPackVersions>({{"hadith.muslim", 2}}));
  }

  // --- a book

  void notInstalledThenDownloaded() {
    Book s;
    // The file lies in a subfolder of the pack, so the book must be found by searching the folder
    // and not by a fixed path.
    s.serve({{QStringLiteral("data/hadiths.json"), kBook}});
    s.show();
    QCOMPARE(s.vm()->status(), QStringLiteral("notInstalled"));
    QVERIFY(s.shown("hadith-not-installed"));
    QVERIFY(!s.shown("hadith-book-search"));
    QCOMPARE(s.view->rootObject()->property("title").toString(), QStringLiteral("Sahih Bukhari"));
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: hadith.bukhari");
    s.click("hadith-install");
    // Checked right after the click: the progress text is there at once, before the first bytes
    // are counted.
    QCOMPARE(s.vm()->installSaid(), QStringLiteral("Downloading 0%"));
    QTRY_COMPARE(s.vm()->status(), QStringLiteral("ready"));  // without leaving the screen
    QTRY_VERIFY(s.shown("hadith-card-0"));
    // One card per element of the test book, the repeated number 23 included.
    QCOMPARE(s.vm()->cards()->count(), 6);
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(u'\n')));
  }

  // An id the catalogue does not list fails at once with its text; an id is never a path.
  void unknownIds_data() {
    QTest::addColumn<QString>("packId");
    QTest::newRow("unknown") << "abc";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("slash") << "/";
  }
  void unknownIds() {
    QFETCH(QString, packId);
    Book s;
    // The id also serves as the title, so the page shows it as plain text even when it is ".." or
    // "/".
    s.show(packId, packId);
    QCOMPARE(s.vm()->status(), QStringLiteral("notInstalled"));
    QCOMPARE(s.view->rootObject()->property("title").toString(), packId);
    s.click("hadith-install");
    QTRY_VERIFY(s.shown("hadith-install-error"));
    QCOMPARE(s.vm()->installError(), AppLocalizations(u"en").t(u"packNotInCatalogue"));
    // The button stays beside the error, so the user can try again.
    QVERIFY(s.shown("hadith-install"));
    QCOMPARE(s.server.requestCount(), 1);  // the catalogue alone
  }

  void cardsAndSearch() {
    Book s;
    s.install(2, kBook);
    s.show();
    QCOMPARE(s.vm()->status(), QStringLiteral("ready"));
    // Place 5 is the last card, so waiting for it means that the six of them are built and the
    // checks below can look at every one.
    QTRY_VERIFY(s.shown("hadith-card-5"));
    // Items are named by place and chips show the number: place 3 holds hadith 23.
    QCOMPARE(s.item("hadith-card-3")->property("chip").toString(), QStringLiteral("Sahih Bukhari 23"));
    // A block only for a text the hadith has; markup stays text.
    QVERIFY(s.shown("hadith-arabic-1") && !s.shown("hadith-indonesian-1"));
    QVERIFY(!s.shown("hadith-arabic-2") && s.shown("hadith-indonesian-2"));
    QCOMPARE(s.item("hadith-indonesian-4")->property("textFormat").toInt(), int(Qt::PlainText));

    // The log is started before the first search and read after the last, so it covers the
    // narrowing, the empty result and the return to the full list.
    ModelSignalLog log(s.vm()->cards());
    s.type(" 23 ");
    // Places 3 and 5 match by their number. Place 4 is hadith 40, whose text contains "23".
    QCOMPARE(s.placesShown(), (QList<int>{3, 4, 5}));
    s.type("puasa");
    QCOMPARE(s.placesShown(), QList<int>{2});
    s.type("الدين");  // Arabic letters alone fold to nothing: every hadith
    QCOMPARE(s.placesShown(), (QList<int>{0, 1, 2, 3, 4, 5}));
    s.type("zakat");
    QCOMPARE(s.vm()->status(), QStringLiteral("noResults"));
    QTRY_VERIFY(s.shown("hadith-no-results"));
    s.type("");
    QCOMPARE(s.vm()->cards()->count(), 6);
    // A reset would make the list view build its cards anew and lose its position, so the model
    // has to report row changes instead.
    QVERIFY(!log.take().contains(QStringLiteral("reset")));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(u'\n')));
  }

  void favouriteCopyShare() {
    Book s;
    s.install(2, kBook);
    s.show();
    QTRY_VERIFY(s.shown("hadith-favorite-0"));
    QQuickItem* star = s.item("hadith-favorite-0");
    // The colour before the first click is kept, because the second click must bring back exactly
    // this one.
    const QColor muted = star->property("iconColor").value<QColor>();
    s.click("hadith-favorite-0");
    QTRY_COMPARE(star->property("iconColor").value<QColor>(), Theme::instance()->goldText());
    QVERIFY(star->property("iconFilled").toBool());
    const auto repo = s.c.read(favoritesRepoProvider);
    // The store is asked as well, so a star that only changes its colour would not pass. The
    // reference ends in the hadith's number, 1, though the card is at place 0.
    QVERIFY(awaitResult(repo->isFavorite("hadith", "hadith.bukhari/1")));
    s.click("hadith-favorite-0");
    QTRY_COMPARE(star->property("iconColor").value<QColor>(), muted);
    QVERIFY(!awaitResult(repo->isFavorite("hadith", "hadith.bukhari/1")));

    QVERIFY(s.vm()->copyToClipboard(0));
    // The copied text has three parts with a blank line between them: the Arabic, the Indonesian,
    // and a dash with the reference. The reference uses the collection's known name, not the
    // "Sahih Bukhari" given to the page.
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("إنما الأعمال بالنيات\n\nSesungguhnya amal itu tergantung niatnya\n\n— Ṣaḥīḥ al-Bukhārī 1"));
    // The argument is a place, so 2 means the third hadith, whose number is 3.
    QCOMPARE(s.vm()->sharePayload(2).value("reference").toString(), QStringLiteral("Ṣaḥīḥ al-Bukhārī 3"));
    // A place beyond the end gives an empty map, so a late call from a card already removed does
    // no harm.
    QVERIFY(s.vm()->sharePayload(99).isEmpty());
  }

  // The book follows its pack: gone after a removal, the new file after an update.
  void removalAndUpdate() {
    Book s;
    s.install(1, R"([{"id": 1, "id_": "lama"}])");
    s.show();
    QTRY_VERIFY(s.shown("hadith-indonesian-0"));
    QCOMPARE(s.item("hadith-indonesian-0")->property("text").toString(), QStringLiteral("lama"));
    // The installed set must be known with version 1 before the update. Its first answer keeps the
    // book, so if that answer already held version 2, no change would be seen and the old text
    // would stay.
    QTRY_VERIFY(s.c.read(installedPackIdsProvider).has_value());

    s.install(2, R"([{"id": 1, "id_": "baru"}])");
    // The card may be gone for a moment while the book is read again, so each attempt looks it up
    // anew and takes a missing card as an empty text.
    QTRY_COMPARE(s.item("hadith-indonesian-0") ? s.item("hadith-indonesian-0")->property("text").toString() : QString(),
                 QStringLiteral("baru"));

    // The pack is removed through the repository and not by this page, so the page must notice it
    // from the installed set.
    QCOMPARE(awaitError(s.c.read(packRepositoryProvider)->remove("hadith.bukhari")), QString());
    QTRY_COMPARE(s.vm()->status(), QStringLiteral("notInstalled"));
    QVERIFY(s.shown("hadith-not-installed"));
  }

  void invalidFileShowsItsError() {
    Book s;
    // The element has a text but no id. The reader refuses the whole file, and the page shows the
    // reader's error and no cards.
    s.install(2, R"([{"ar": "x"}])");
    s.show();
    QTRY_COMPARE(s.vm()->status(), QStringLiteral("error"));
    QVERIFY(s.vm()->error().contains(u"has no id"));
    QCOMPARE(s.vm()->cards()->count(), 0);
  }
};

// The test needs the GUI application for its windows and for the clipboard.
QTEST_MAIN(TestHadithScreens)
#include "tst_hadith_screens.moc"
