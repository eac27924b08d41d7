#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/features/whats_new/data/release_notes.h"
#include "app/shared_ui/icon_set.h"

#include <QTemporaryDir>
#include <QtTest>

using whats_new::Decision;
Q_DECLARE_METATYPE(Decision)

class TestReleaseNotes : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::unique_ptr<PrefsStore> _prefs;

 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void init() {
    QFile::remove(_dir.filePath("prefs.json"));
    _prefs = std::make_unique<PrefsStore>(_dir.filePath("prefs.json"));
  }

  void table() {
    QCOMPARE(int(kReleaseNotes.size()), 2);
    QCOMPARE(kReleaseNotes[0].version, QStringLiteral("1.8.2"));
    QCOMPARE(&latestReleaseNotes(), &kReleaseNotes[1]);
    QCOMPARE(latestReleaseNotes().version, QStringLiteral("1.8.3"));
    QCOMPARE(releaseNotesFor("1.8.3"), &kReleaseNotes[1]);
    QCOMPARE(releaseNotesFor("1.8"), nullptr);
    QCOMPARE(releaseNotesFor("1.8.3+7"), nullptr);

    // Release 1.8.2 lists its keys in the order 1, 6, 7, 2, 3, 4, 5; the texts follow the language.
    const AppLocalizations en(QStringLiteral("en"));
    QStringList titles;
    for (const ReleaseItem& item : kReleaseNotes[0].items) {
      titles << item.title(en);
      QVERIFY2(!icons::glyph(item.icon).isEmpty(), qPrintable(item.icon));
    }
    QCOMPARE(titles, (QStringList{en.whatsNew182Item1Title(), en.whatsNew182Item6Title(), en.whatsNew182Item7Title(),
                                  en.whatsNew182Item2Title(), en.whatsNew182Item3Title(), en.whatsNew182Item4Title(),
                                  en.whatsNew182Item5Title()}));
    const AppLocalizations id(QStringLiteral("id"));
    const auto& latest = latestReleaseNotes().items;
    QCOMPARE(int(latest.size()), 3);
    QCOMPARE(latest[0].title(en), QStringLiteral("News from Tavrel"));
    QCOMPARE(latest[1].title(en), QStringLiteral("Sedekah Subuh"));
    QCOMPARE(latest[2].body(id), id.whatsNew183Item3Body());
    for (const ReleaseItem& item : latest) QVERIFY2(!icons::glyph(item.icon).isEmpty(), qPrintable(item.icon));
  }

  void videoChoice_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("thumbnail");
    QTest::newRow("en") << "en"
                        << "vid-en"
                        << "assets/whats_new/1.8.3-en.jpg";
    QTest::newRow("id") << "id"
                        << "vid-id"
                        << "assets/whats_new/1.8.3-id.jpg";
    QTest::newRow("ar: the English video") << "ar"
                                           << "vid-en"
                                           << "assets/whats_new/1.8.3-en.jpg";
  }
  void videoChoice() {
    QFETCH(QString, language);
    QFETCH(QString, video);
    QFETCH(QString, thumbnail);
    const ReleaseNotes notes{"1.8.3", {}, {{"en", "vid-en"}, {"id", "vid-id"}}};
    QCOMPARE(notes.videoFor(language), std::optional(video));
    QCOMPARE(notes.thumbnailFor(language), thumbnail);
  }

  void withoutVideos() {
    const ReleaseNotes onlyId{"1.8.2", {}, {{"id", "vid-id"}}};
    QCOMPARE(onlyId.videoFor("ar"), std::nullopt);
    QCOMPARE(onlyId.videoFor("id"), std::optional<QString>("vid-id"));
    const ReleaseNotes none{"1.8.2", {}, {}};
    QCOMPARE(none.videoFor("en"), std::nullopt);
    QCOMPARE(none.thumbnailFor("id"), QStringLiteral("assets/whats_new/1.8.2-en.jpg"));
  }

  void videoUrl() {
    const QUrl url = releaseVideoUrl("a b&c");
    QCOMPARE(url.path(), QStringLiteral("/watch"));
    QCOMPARE(QUrlQuery(url).queryItemValue("v", QUrl::FullyDecoded), QStringLiteral("a b&c"));
  }

  void versionName() {
    QCOMPARE(whats_new::versionName("1.8.3+42"), QStringLiteral("1.8.3"));
    QCOMPARE(whats_new::versionName("1.8.3"), QStringLiteral("1.8.3"));
    QVERIFY(!whats_new::runningVersionName().contains(u'+'));
  }

  void decision_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("running");
    QTest::addColumn<Decision>("expected");
    QTest::newRow("1.8.2 seen, 1.8.3 running, a place saved")
        << QStringList{"s.whatsNewSeenVersion=1.8.2", "s.lat"} << "1.8.3" << Decision::show;
    QTest::newRow("same version") << QStringList{"s.whatsNewSeenVersion=1.8.3", "s.lat"} << "1.8.3"
                                  << Decision::nothing;
    QTest::newRow("no data at all") << QStringList{} << "1.8.3" << Decision::storeSilently;
    QTest::newRow("only unrelated data") << QStringList{"geo.country"} << "1.8.3" << Decision::storeSilently;
    QTest::newRow("nothing seen, a theme saved") << QStringList{"s.theme"} << "1.8.3" << Decision::show;
    QTest::newRow("a version without notes")
        << QStringList{"s.whatsNewSeenVersion=1.8.3", "s.locale"} << "2.0.0" << Decision::storeSilently;
    QTest::newRow("an older release with notes") << QStringList{"s.quranStreakCurrent"} << "1.8.2" << Decision::show;
  }
  void decision() {
    QFETCH(QStringList, keys);
    QFETCH(QString, running);
    QFETCH(Decision, expected);
    for (const QString& k : keys) {
      const QStringList kv = k.split(u'=');
      if (kv.size() == 2) {
        _prefs->setString(kv[0], kv[1]);
      } else {
        _prefs->setInt(k, 1);  // any value of any type counts
      }
    }
    QCOMPARE(whats_new::decide(*_prefs, running), expected);
  }

  void seenVersionOfAnotherType() {
    _prefs->setDouble("s.whatsNewSeenVersion", 1.83);
    _prefs->setBool("s.calc", false);
    QVERIFY(whats_new::detail::hasPriorData(*_prefs));
    QCOMPARE(whats_new::decide(*_prefs, "1.8.3"), Decision::show);
  }
};

QTEST_GUILESS_MAIN(TestReleaseNotes)
#include "tst_release_notes.moc"
