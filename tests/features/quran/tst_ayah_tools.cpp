// The per-ayah tools behind the sheets: starting a repeat loop (stored first, played only once
// stored), the tafsir of an ayah, the study pane's verse, the surah summary card's texts and the
// ayah actions sheet's language, bookmark, copy text and share payload.
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/data/mushaf_surah_text.h"
#include "app/features/quran/presentation/ayah_actions_model.h"
#include "app/features/quran/presentation/mushaf_fit.h"
#include "app/features/quran/presentation/mushaf_text.h"
#include "app/features/quran/presentation/quran_sheets.h"
#include "app/features/quran/presentation/study_pane_model.h"
#include "app/features/quran/presentation/surah_summary_model.h"
#include "app/features/quran/presentation/tafsir_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

template <typename T>
QFuture<T> failedFuture(const char* error) {
  return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(std::runtime_error(error)));
}

Ayah ayahOf(int surah, int n) {
  const QString tag = QStringLiteral("%1:%2").arg(surah).arg(n);
  return {.surah = surah,
          .ayah = n,
          .arabic = QStringLiteral("ar ") + tag,
          .transliterationEn = QStringLiteral("tr-en ") + tag,
          .transliterationId = QStringLiteral("tr-id ") + tag,
          .translationEn = QStringLiteral("en ") + tag,
          .translationId = QStringLiteral("id ") + tag};
}

// Waits until the view model has nothing left to load.
template <typename M>
void settle(M& model) {
  QTRY_VERIFY(!model.loading());
}

}  // namespace

class TestAyahTools : public QObject {
  Q_OBJECT
  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _c;

 private slots:
  void init() {
    QFile::remove(_dir.filePath("prefs.json"));
    _c = std::make_unique<StateContainer>();
    auto prefs = std::make_shared<PrefsStore>(_dir.filePath("prefs.json"));
    _c->overrideProvider(sharedPrefsProvider, [prefs](Ref<std::shared_ptr<PrefsStore>>&) { return prefs; });
  }
  void cleanup() { _c.reset(); }

  // Surah 2's 286 ayahs as stand-in texts ("en 2:255").
  void useSurahTwo() {
    QList<Ayah> ayahs;
    for (int n = 1; n <= 286; ++n) ayahs << ayahOf(2, n);
    _c->overrideProvider(mushafSurahTextProvider(2),
                         [ayahs](Ref<QFuture<QList<Ayah>>>&) { return QtFuture::makeReadyFuture(QList<Ayah>(ayahs)); });
  }

  // A stored value that is no choice (7) is used as it is; the loop plays only after the store,
  // with both values in their places.
  void loopStartStoresThenPlays() {
    auto settings = _c->read(settingsControllerProvider);
    QList<AyahLoop> played;
    QList<QPair<qint64, qint64>> storedAtPlay;  // what the settings held when the loop started
    const auto play = [&](const AyahLoop& loop) {
      storedAtPlay.append({settings->state()->quranAudioLoopReps, settings->state()->quranAudioLoopGapSec});
      played.append(loop);
    };
    QVERIFY(awaitResult(
        startAyahLoop(settings, play, AyahLoop{.surah = 2, .ayah = 255, .repetitions = 7, .gapSeconds = 2})));
    QCOMPARE(played.size(), 1);
    QCOMPARE(played.at(0).surah, 2);
    QCOMPARE(played.at(0).ayah, 255);
    QCOMPARE(played.at(0).repetitions, 7);
    QCOMPARE(played.at(0).gapSeconds, 2);
    QCOMPARE(storedAtPlay.at(0), (QPair<qint64, qint64>(7, 2)));

    // Endless is stored as -1.
    QVERIFY(awaitResult(
        startAyahLoop(settings, play, AyahLoop{.surah = 1, .ayah = 1, .repetitions = -1, .gapSeconds = 0})));
    QCOMPARE(settings->state()->quranAudioLoopReps, qint64(-1));
  }

  void aFailedStoreStartsNoLoop() {
    auto settings = _c->read(settingsControllerProvider);
    settings->retire();  // from now on nothing is stored
    int plays = 0;
    QTest::ignoreMessage(QtWarningMsg, "[quran] ayah loop not started: the settings were not stored");
    QVERIFY(!awaitResult(startAyahLoop(
        settings, [&](const AyahLoop&) { ++plays; },
        AyahLoop{.surah = 2, .ayah = 255, .repetitions = 5, .gapSeconds = 1})));
    QCOMPARE(plays, 0);
  }

  void tafsirStates() {
    const TafsirEntry indonesian{QStringLiteral("Kemenag · Tafsir Ringkas (id)"), QStringLiteral("Tafsir <b>")};
    QPromise<QList<TafsirEntry>> pending;
    pending.start();
    _c->overrideProvider(ayahTafsirProvider({.ayah = 1, .surah = 2}),
                         [f = pending.future()](Ref<QFuture<QList<TafsirEntry>>>&) { return f; });
    _c->overrideProvider(ayahTafsirProvider({.ayah = 2, .surah = 2}),
                         [](Ref<QFuture<QList<TafsirEntry>>>&) { return failedFuture<QList<TafsirEntry>>("offline"); });
    _c->overrideProvider(ayahTafsirProvider({.ayah = 3, .surah = 2}), [](Ref<QFuture<QList<TafsirEntry>>>&) {
      return QtFuture::makeReadyFuture(QList<TafsirEntry>());
    });

    TafsirModel model(_c.get(), nullptr);
    model.classBegin();
    model.setSurah(2);
    model.setAyah(1);
    model.componentComplete();
    QVERIFY(model.loading());
    QCOMPARE(model.entries()->rowCount(), 0);
    // Only the Indonesian source answered: one entry, its text as it is.
    pending.addResult(QList<TafsirEntry>{indonesian});
    pending.finish();
    settle(model);
    QCOMPARE(model.entries()->rowCount(), 1);
    QCOMPARE(rowsOf(model.entries()).at(0).toMap().value("source").toString(), indonesian.source);
    QCOMPARE(rowsOf(model.entries()).at(0).toMap().value("text").toString(), QStringLiteral("Tafsir <b>"));
    QCOMPARE(model.error(), QString());

    // A failed cell: the error, no entries (the sheet shows it, the pane says "none").
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("offline"));
    model.setAyah(2);
    settle(model);
    QCOMPARE(model.error(), QStringLiteral("offline"));
    QCOMPARE(model.entries()->rowCount(), 0);

    // An empty answer: no error, no entries.
    model.setAyah(3);
    settle(model);
    QCOMPARE(model.error(), QString());
    QCOMPARE(model.entries()->rowCount(), 0);

    QVERIFY(model.credit().endsWith(QStringLiteral(" (en) · Kemenag (id)")));
  }

  void studyPaneVerse_data() {
    QTest::addColumn<int>("ayah");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("arabic");
    QTest::addColumn<QString>("transliteration");
    QTest::addColumn<QString>("translation");
    QTest::newRow("first, en") << 1 << "en"
                               << "ar 2:1"
                               << "tr-en 2:1"
                               << "en 2:1";
    QTest::newRow("last, id") << 3 << "id"
                              << "ar 2:3"
                              << "tr-id 2:3"
                              << "id 2:3";
    QTest::newRow("fr reads English") << 2 << "fr"
                                      << "ar 2:2"
                                      << "tr-en 2:2"
                                      << "en 2:2";
    QTest::newRow("ayah 0") << 0 << "en"
                            << ""
                            << ""
                            << "";
    QTest::newRow("beyond the count") << 4 << "en"
                                      << ""
                                      << ""
                                      << "";
  }
  void studyPaneVerse() {
    QFETCH(int, ayah);
    QFETCH(QString, language);
    QFETCH(QString, arabic);
    QFETCH(QString, transliteration);
    QFETCH(QString, translation);
    _c->overrideProvider(mushafSurahTextProvider(2), [](Ref<QFuture<QList<Ayah>>>&) {
      return QtFuture::makeReadyFuture(QList<Ayah>{ayahOf(2, 1), ayahOf(2, 2), ayahOf(2, 3)});
    });
    StudyPaneModel model(_c.get(), nullptr);
    model.classBegin();
    model.setSurah(2);
    model.setStudyAyah(ayah);
    model.setLanguage(language);
    model.componentComplete();
    settle(model);
    QCOMPARE(model.hasVerse(), !arabic.isEmpty());
    QCOMPARE(model.arabic(), arabic);
    QCOMPARE(model.transliteration(), transliteration);
    QCOMPARE(model.translation(), translation);
  }

  // While the text loads and when it failed: no verse; moving the study ayah follows at once.
  void studyPaneFollowsTheAyah() {
    QPromise<QList<Ayah>> text;
    text.start();
    _c->overrideProvider(mushafSurahTextProvider(2), [f = text.future()](Ref<QFuture<QList<Ayah>>>&) { return f; });
    _c->overrideProvider(mushafSurahTextProvider(3),
                         [](Ref<QFuture<QList<Ayah>>>&) { return failedFuture<QList<Ayah>>("no text"); });
    StudyPaneModel model(_c.get(), nullptr);
    model.setSurah(2);
    QVERIFY(model.loading());
    QVERIFY(!model.hasVerse());
    text.addResult(QList<Ayah>{ayahOf(2, 1), ayahOf(2, 2)});
    text.finish();
    settle(model);
    QCOMPARE(model.arabic(), QStringLiteral("ar 2:1"));
    QSignalSpy changed(&model, &StudyPaneModel::verseChanged);
    model.setStudyAyah(2);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.arabic(), QStringLiteral("ar 2:2"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no text"));
    model.setSurah(3);
    settle(model);
    QVERIFY(!model.hasVerse());
    QCOMPARE(model.surahName(), QStringLiteral("Āl ʿImrān"));
  }

  void summaryByLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("arabicLayout");
    QTest::newRow("en") << "en" << true << "English <i>body</i>" << false;
    QTest::newRow("fr reads English") << "fr" << true << "English <i>body</i>" << false;
    QTest::newRow("id") << "id" << true << "Indonesia" << false;
    QTest::newRow("ar") << "ar" << true << "عربي" << true;
  }
  void summaryByLanguage() {
    QFETCH(QString, language);
    QFETCH(bool, available);
    QFETCH(QString, body);
    QFETCH(bool, arabicLayout);
    SurahSummaries::Texts texts;
    texts[2] = {{"en", "English <i>body</i>"}, {"id", "Indonesia"}, {"ar", "عربي"}};
    _c->overrideProvider(surahSummariesProvider, [texts](Ref<QFuture<SurahSummaries>>&) {
      return QtFuture::makeReadyFuture(SurahSummaries(texts));
    });
    SurahSummaryModel model(_c.get(), nullptr);
    model.setSurah(2);
    model.setLanguage(language);
    settle(model);
    QCOMPARE(model.available(), available);
    QCOMPARE(model.body(), body);
    QCOMPARE(model.arabicLayout(), arabicLayout);
    // Plain text: the body's markup is shown as it is, the lead is bold.
    QCOMPARE(model.paragraph(), QStringLiteral("<b>") +
                                    SurahSummaries::lead(SurahIndex::byNumber(2), language).toHtmlEscaped() +
                                    QStringLiteral("</b> ") + body.toHtmlEscaped());
  }

  // No card while loading, after a failure and without a body.
  void summaryTakesNoSpaceWithoutABody() {
    QPromise<SurahSummaries> pending;
    pending.start();
    _c->overrideProvider(surahSummariesProvider, [f = pending.future()](Ref<QFuture<SurahSummaries>>&) { return f; });
    SurahSummaryModel model(_c.get(), nullptr);
    model.setSurah(1);
    QVERIFY(!model.available());
    SurahSummaries::Texts texts;
    texts[2] = {{"en", "Only surah 2"}};
    pending.addResult(SurahSummaries(texts));
    pending.finish();
    settle(model);
    QVERIFY(!model.available());
    QCOMPARE(model.paragraph(), QString());
    model.setSurah(2);
    QVERIFY(model.available());

    StateContainer other;
    other.overrideProvider(surahSummariesProvider,
                           [](Ref<QFuture<SurahSummaries>>&) { return failedFuture<SurahSummaries>("bad asset"); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bad asset"));
    SurahSummaryModel failed(&other, nullptr);
    failed.setSurah(2);
    settle(failed);
    QVERIFY(!failed.available());
  }

  // The reading language is the "locale" setting alone: "system" reads English whatever the
  // interface speaks; "ar" has no translation; a legacy code reads as the current one.
  void ayahActionsByLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("translation");
    QTest::newRow("system") << "system"
                            << "en"
                            << "en 2:255";
    QTest::newRow("id") << "id"
                        << "id"
                        << "id 2:255";
    QTest::newRow("in") << "in"
                        << "id"
                        << "id 2:255";
    QTest::newRow("ar") << "ar"
                        << "ar"
                        << "";
    QTest::newRow("fr") << "fr"
                        << "fr"
                        << "en 2:255";
  }

  void ayahActionsByLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, translation);
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("ar"));
    useSurahTwo();
    QVERIFY(awaitFuture(_c->read(settingsControllerProvider)->mutate([locale](const SettingsState& s) {
      SettingsState next = s;
      next.locale = locale;
      return next;
    })));

    AyahActionsModel model(_c.get(), nullptr);
    model.setSurah(2);
    model.setAyah(255);
    QTRY_VERIFY(!model.sharePayload().isEmpty());
    QCOMPARE(model.translation(), translation);
    QCOMPARE(model.language(), language);
    QCOMPARE(model.reference(), QStringLiteral("Al-Baqarah 2:255"));
    QCOMPARE(model.verse(), QStringLiteral("2:255"));
    const QVariantMap payload = model.sharePayload();
    QCOMPARE(payload.value("translation").toString(), translation);
    QVERIFY(model.copyToClipboard());
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(QStringLiteral("ar 2:255")), qPrintable(copied));
    const QStringList parts = copied.split(QStringLiteral("\n\n"));
    QCOMPARE(parts.contains(QStringLiteral("en 2:255")), translation == u"en 2:255");
    QCOMPARE(parts.contains(QStringLiteral("id 2:255")), translation == u"id 2:255");
    // The failure line of the tafsir keeps its English words in every interface language.
    QCOMPARE(AyahActionsModel::tafsirFailure(QStringLiteral("offline")),
             QStringLiteral("Couldn't load tafsir: offline"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // The bookmark toggles with the reference line as its note, answers the state before the tap
  // and shows in `saved`; an ayah outside the surah is never saved and has no text to copy.
  void ayahActionsBookmark() {
    QTemporaryDir folder;
    test_app::useFolders(*_c, folder.path());
    useSurahTwo();
    AyahActionsModel model(_c.get(), nullptr);
    model.setSurah(2);
    model.setAyah(255);
    QVERIFY(!model.saved());
    auto repo = _c->read(favoritesRepoProvider);
    QCOMPARE(awaitResult(toggleAyahBookmark(*repo, &model, 2, 255, model.saved())), false);
    QTRY_VERIFY(model.saved());
    auto all = repo->watchAll();
    QTRY_VERIFY(all->value() && all->value()->size() == 1);
    QCOMPARE(all->value()->front().note, std::optional<QString>(QStringLiteral("Al-Baqarah 2:255")));
    QCOMPARE(awaitResult(toggleAyahBookmark(*repo, &model, 2, 255, model.saved())), true);
    QTRY_VERIFY(!model.saved());

    model.setAyah(287);
    QVERIFY(!model.saved());
    test_app::settle(50);
    QVERIFY(!model.copyToClipboard());
    QVERIFY(model.sharePayload().isEmpty());
  }

  // The running mushaf text: paragraphs of ten, the rest in the last; Arabic-Indic numbers.
  void mushafParagraphsAndNumbers() {
    const auto baqarah = mushaf::paragraphs(286);
    QCOMPARE(baqarah.size(), std::size_t(29));
    QCOMPARE(baqarah.back(), std::make_pair(281, 6));
    QCOMPARE(baqarah.at(1), std::make_pair(11, 10));
    QCOMPARE(mushaf::paragraphs(7), (std::vector<std::pair<int, int>>{{1, 7}}));
    QVERIFY(mushaf::paragraphs(0).empty());
    QCOMPARE(mushaf::arabicIndic(255), QStringLiteral("٢٥٥"));
    QCOMPARE(mushaf::arabicIndic(10), QStringLiteral("١٠"));
  }

  // Its own line heights, the reading size plus 2 (a restored size out of range is kept to the
  // drawn range first), the reading font with its fallbacks.
  void mushafTextStyle_data() {
    QTest::addColumn<int>("spacing");
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<double>("size");
    QTest::newRow("compact") << int(LineSpacing::compact) << 28.0 << 2.0 << 30.0;
    QTest::newRow("comfortable") << int(LineSpacing::comfortable) << 40.0 << 2.15 << 42.0;
    QTest::newRow("roomy") << int(LineSpacing::roomy) << 28.0 << 2.5 << 30.0;
    QTest::newRow("size 0") << int(LineSpacing::comfortable) << 0.0 << 2.15 << 10.0;
  }

  void mushafTextStyle() {
    QFETCH(int, spacing);
    QFETCH(double, px);
    QFETCH(double, lineHeight);
    QFETCH(double, size);
    SettingsState s = *defaultSettingsState();
    s.lineSpacing = LineSpacing(spacing);
    s.arabicTextPx = px;
    s.arabicFont = ArabicFont::indoPak;
    const mushaf::TextStyle style = mushaf::textStyle(s);
    QCOMPARE(style.lineHeight, lineHeight);
    QCOMPARE(style.pixelSize, size);
    QCOMPARE(style.families, (QStringList{QStringLiteral("Scheherazade New"), QStringLiteral("Amiri"),
                                          QStringLiteral("Source Serif 4")}));
    QCOMPARE(style.font().wordSpacing(), -3.0);
  }

  // The page fit over a fake measure whose height grows with the size: the upper bound when it
  // fits, else the largest size found in ten halvings; the lower bound is never measured, NaN is
  // too tall, and no room gives the lower bound untouched.
  void mushafFit_data() {
    QTest::addColumn<double>("limit");  // the largest size that fits
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("measures");
    QTest::newRow("hi fits") << 80.0 << 600.0 << 40.0 << 1;
    QTest::newRow("bisected") << 25.0 << 600.0 << 24.994140625 << 11;
    QTest::newRow("nothing fits") << 5.0 << 600.0 << 14.0 << 11;
    QTest::newRow("no width") << 25.0 << 0.0 << 14.0 << 0;
  }

  void mushafFit() {
    QFETCH(double, limit);
    QFETCH(double, width);
    QFETCH(double, expected);
    QFETCH(int, measures);
    QList<double> asked;
    const auto measure = [&](double size) {
      asked << size;
      return size * 20 / limit;  // fits a height of 20 up to `limit`
    };
    QCOMPARE(mushaf::fitFontSize(measure, 20, 40, 14, width), expected);
    QCOMPARE(asked.size(), measures);
    QVERIFY(!asked.contains(14.0));
    // A measure that fails (NaN) counts as too tall.
    QCOMPARE(mushaf::fitFontSize([](double) { return std::nan(""); }, 20, 40, 14, 600), 14.0);
  }

  void mushafFitKeyAndCache() {
    QCOMPARE(mushaf::fitUpperBound(600, 28), 40.0);
    QCOMPARE(mushaf::fitUpperBound(300, 28), 32.2);
    QCOMPARE(mushaf::fitUpperBound(2000, 28), 72.0);
    mushaf::LayoutInputs in{.width = 599.6,
                            .height = 800.2,
                            .family = QStringLiteral("Amiri Quran"),
                            .lineHeight = 1.9,
                            .minFontSize = 14,
                            .arabicTextPx = 28,
                            .scaledTen = 10,
                            .tajweedSurahs = {2, 3}};
    QCOMPARE(mushaf::layoutKey(in), QStringLiteral("600x800|Amiri Quran|1.9|14|28|10|2,3"));
    mushaf::SizeCache cache;
    int fits = 0;
    auto fit = [&fits] { return double(++fits); };
    QCOMPARE(cache.sizeFor(mushaf::layoutKey(in), fit), 1.0);
    QCOMPARE(cache.sizeFor(mushaf::layoutKey(in), fit), 1.0);
    in.tajweedSurahs = {2};
    QCOMPARE(cache.sizeFor(mushaf::layoutKey(in), fit), 2.0);
    QCOMPARE(cache.size(), 2);
  }
};

QTEST_MAIN(TestAyahTools)
#include "tst_ayah_tools.moc"
