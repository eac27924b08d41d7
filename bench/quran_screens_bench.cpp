// The Qur'an progress screens in the root view, 1000×720, software rendering, over a seeded folder:
//  - a playlist of 300 verses from 40 surahs: from going to its route to the first frame that shows
//    its first row, then scrolling through every row; how many surah texts were read for them;
//  - the khatam screen with 40 surahs read and 3 completed cycles: to the first frame with its
//    figures;
//  - the khatam celebration: frame times while the confetti falls (3 s).
// Run with QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software.
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/domain/quran/playlists_store.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/quran/data/mushaf_surah_text.h"
#include "app/l10n/localization_scope.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::percentile;
using bench::untilFrame;
using bench::wait;

// Searches depth first and returns the first item with this object name, or null. A hidden item
// cuts off its whole subtree, so a row or page that exists but is not yet visible does not count
// as shown.
QQuickItem* shown(QQuickItem* item, const QString& name) {
  if (!item || !item->isVisible()) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = shown(child, name)) return found;
  }
  return nullptr;
}

// Frame times (ms) for `frames` frames, `step` run before each.
std::vector<double> frameTimes(QQuickView& view, int frames, const std::function<void(int)>& step) {
  std::vector<double> out;
  QElapsedTimer t;
  QEventLoop loop;
  int n = 0;
  auto c = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
    // The first swap only starts the clock. For 200 frames the steps get n = 1 to 200, and swap
    // 201 records the last time and quits, so 201 swaps give 200 times.
    if (n > 0) out.push_back(double(t.nsecsElapsed()) / 1e6);
    if (++n > frames) return loop.quit();
    t.restart();
    step(n);
    // Asks for the next frame even when the step changed nothing; without it a still scene would
    // stop swapping and the loop would wait for the time limit.
    view.update();
  });
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  view.update();
  loop.exec();
  QObject::disconnect(c);
  return out;
}

}  // namespace

// The data is seeded before the view loads, so the timed screens find it in place. The order of
// the screens matters too: the playlist and khatam routes need the root view, which the
// celebration then replaces.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  bench::loadAppResources();
  LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  bench::AppState state;
  StateContainer& c = state.container;

  // 300 verses: the first 7 or 8 of 40 surahs (2 to 41).
  QStringList verses;
  // Goes round surahs 2 to 41, wrapping to 2, and takes one verse from each per round. The ayah
  // number comes from the count so far: entries 0 to 39 get ayah 1, 40 to 79 ayah 2. Seven rounds
  // make 280, and the eighth stops after surah 21, so surahs 2 to 21 give 8 verses and 22 to 41
  // give 7.
  for (int s = 2; verses.size() < 300; s = s == 41 ? 2 : s + 1) {
    const int n = verses.size() / 40 + 1;
    if (n <= SurahIndex::byNumber(s).ayahCount) verses << QStringLiteral("\"%1:%2\"").arg(s).arg(n);
  }
  // The id and name are used again below: "big" in the route /playlists/big, "Big" in the object
  // name pl-open-Big. Change them together.
  c.read(sharedPrefsProvider)
      ->setString(QString::fromLatin1(PlaylistsNotifier::prefKey),
                  QStringLiteral(R"([{"id":"big","name":"Big","items":[%1]}])").arg(verses.join(u',')));
  const auto db = c.read(appDatabaseProvider);
  for (int i = 0; i < 3; ++i) {
    KhatamCompletionsCompanion row;
    // Oldest first: 120, 80 and 40 days ago.
    row.completedAt = QDateTime::currentDateTime().addDays(-40 * (3 - i));
    wait(db->insert(db->khatamCompletions(), row.toPartialRow()));
  }
  // The position is the surah being read, so 41 leaves the 40 before it as read.
  wait(c.read(khatamRepoProvider)->setCurrentPosition(41));
  wait(c.read(lastReadRepoProvider)->save(41, 5));

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1000, 720);
  Router& router = *c.read(routerProvider);
  // Set before the QML loads, so that the root view opens on the playlists and the time below has
  // no other screen in it.
  router.go(QStringLiteral("/playlists"));
  const double root = untilFrame(
      view,
      [&] {
        view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
        view.show();
      },
      [&] { return shown(view.contentItem(), QStringLiteral("pl-open-Big")) != nullptr; });
  std::printf("root view at /playlists: %.1f ms\n", root);

  // The entries in `verses` carry their JSON quotes; mid and chopped take them off, so the first
  // one gives pl-item-2:1-0.
  const QString firstRow = QStringLiteral("pl-item-") + verses.constFirst().mid(1).chopped(1) + QStringLiteral("-0");
  const double playlist = untilFrame(
      view, [&] { router.push(QStringLiteral("/playlists/big")); },
      [&] { return shown(view.contentItem(), firstRow) != nullptr; });
  std::printf("playlist of %lld verses from 40 surahs, first frame with rows: %.1f ms\n",
              static_cast<long long>(verses.size()), playlist);
  QQuickItem* list = shown(view.contentItem(), QStringLiteral("pl-items"));
  if (list) {
    // The furthest the list can scroll, read once before the steps. Step 100 of 200 puts the list
    // halfway and step 200 at its end.
    const double maxY = list->property("contentHeight").toDouble() - list->height();
    const auto frames = frameTimes(view, 200, [&](int n) { list->setProperty("contentY", maxY * n / 200.0); });
    // Read after the scrolling, so that texts loaded for rows that came into view on the way are
    // counted.
    const int read = mushafSurahTextReads();
    std::printf("scrolled through every row: median frame %.1f ms, 90th %.1f ms; surah texts read: %d for 40 surahs\n",
                median(frames), percentile(frames, 0.9), read);
  }

  router.go(QStringLiteral("/quran"));
  const double khatam = untilFrame(
      view, [&] { router.push(QStringLiteral("/khatam")); },
      [&] { return shown(view.contentItem(), QStringLiteral("khatam-primary")) != nullptr; });
  std::printf("khatam screen (40 surahs, 3 cycles), first frame with figures: %.1f ms\n", khatam);

  const QString celebration = QStringLiteral("qrc:/Tavrel/features/quran/presentation/KhatamCelebrationGallery.qml");
  view.setSource(QUrl(celebration));
  QQuickItem* confetti = nullptr;
  // Nothing is triggered here and the time is dropped: this only waits until the confetti is
  // visible and running, so that loading the page stays out of the frame times.
  untilFrame(
      view, [] {},
      [&] {
        confetti = shown(view.contentItem(), QStringLiteral("confetti"));
        return confetti && confetti->property("running").toBool();
      });
  const auto frames = frameTimes(view, 180, [](int) {});
  std::printf("confetti at 1000 px: %zu frames, median %.1f ms (%.0f fps), 90th %.1f ms\n", frames.size(),
              median(frames), 1000.0 / median(frames), percentile(frames, 0.9));
  // Takes down the QML scene while the container is still set, then clears the instance before
  // `state` goes out of scope.
  view.setSource(QUrl());
  StateContainer::setInstance(nullptr);
  return 0;
}
