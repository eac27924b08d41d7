/*
 * Keeps the announcements switch in step with the preferences and derives from it the list of
 * announcements to show. The notifier writes the switch, refreshes or erases the stored document
 * and raises a revision number, which `announcementsProvider` watches to know when to read the
 * document again. A refresh has three steps: remember the stored body, let the cache revalidate,
 * compare. The container is held weakly, so work that ends after it is gone leaves the list alone.
 */
#include "app/domain/notifications/news_notifications.h"

#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcNews, "tavrel.news")

namespace {
const QString kBodyKey = stored::announcementsDocument.prefix + QStringLiteral("body");
const QString kEtagKey = stored::announcementsDocument.prefix + QStringLiteral("etag");
const QString kFetchedAtKey = stored::announcementsDocument.prefix + QStringLiteral("fetchedAt");
}  // namespace

const QString NewsNotificationsNotifier::prefKey = stored::newsNotifications.key;

NewsNotificationsNotifier::NewsNotificationsNotifier(std::shared_ptr<PrefsStore> prefs, StateContainer* container,
                                                     QObject* parent)
    : QObject(parent), _prefs(std::move(prefs)), _container(container) {}

void NewsNotificationsNotifier::build() {
  if (_loaded) return;
  _enabled = StoredValue(*_prefs, stored::newsNotifications).value();
  _loaded = true;
}

// A first read goes through `build` and emits nothing, since no earlier value was published that
// could differ.
void NewsNotificationsNotifier::reload() {
  if (!_loaded) return build();
  const bool enabled = StoredValue(*_prefs, stored::newsNotifications).value();
  if (enabled == _enabled) return;
  _enabled = enabled;
  emit changed();
}

QFuture<bool> NewsNotificationsNotifier::setEnabled(bool on) {
  // Loads the stored switch first; otherwise the comparison below would run against the default
  // `true`.
  build();
  // Published before the write, so listeners follow at once; a failed write shows in the returned
  // flag and does not turn the switch back.
  if (_enabled != on) {
    _enabled = on;
    emit changed();
  }
  const bool written = StoredValue(*_prefs, stored::newsNotifications).set(on);
  if (on) {
    return refresh(true).then(this, [written] { return written; });
  }
  // Body, etag and fetch time go together: an etag left without its body could bring a "not
  // modified" answer with nothing stored to show.
  _prefs->update([this] {
    stored_io::erase(*_prefs, kBodyKey);
    stored_io::erase(*_prefs, kEtagKey);
    stored_io::erase(*_prefs, kFetchedAtKey);
  });
  raiseListRevision();
  return QtFuture::makeReadyFuture(written);
}

QFuture<void> NewsNotificationsNotifier::refresh(bool force) {
  return endChain(startChain()
                      .then(this, [this, force] { return revalidate(force); })
                      .unwrap()
                      .then(this, [this](const StoredBody& stored) { relistWhenChanged(stored); }),
                  this, lcNews(), "refresh failed");
}

QFuture<NewsNotificationsNotifier::StoredBody> NewsNotificationsNotifier::revalidate(bool force) {
  build();
  // The default StoredBody has `revalidated` false, which makes `relistWhenChanged` do nothing.
  if (!_enabled || !_container) return QtFuture::makeReadyFuture(StoredBody{});
  const auto cache = _container->read(announcementsCacheProvider);
  if (!cache) return QtFuture::makeReadyFuture(StoredBody{});
  // Must be read before `refresh`, which may overwrite the body; afterwards there would be nothing
  // to compare with.
  const StoredBody stored{true, _prefs->getString(kBodyKey)};
  return cache->refresh(force).then(this, [stored](const std::optional<RemoteJsonCache::Json>&) { return stored; });
}

void NewsNotificationsNotifier::relistWhenChanged(const StoredBody& stored) {
  // A body where none was stored before is a change too; the flag keeps "nothing was revalidated"
  // apart from "nothing was stored".
  if (stored.revalidated && _prefs->getString(kBodyKey) != stored.before) raiseListRevision();
}

void NewsNotificationsNotifier::raiseListRevision() {
  if (!_container) return;
  using announcements_detail::listRevisionProvider;
  // The new value makes watchers run again; the list does not use the number itself.
  _container->set(listRevisionProvider, _container->read(listRevisionProvider) + 1);
}

Provider<std::shared_ptr<NewsNotificationsNotifier>> newsNotificationsNotifierProvider(
    "newsNotificationsNotifier", [](Ref<std::shared_ptr<NewsNotificationsNotifier>>& ref) {
      auto notifier = std::make_shared<NewsNotificationsNotifier>(ref.watch(sharedPrefsProvider), &ref.container());
      notifier->build();
      return notifier;
    });

Provider<bool> newsNotificationsEnabledProvider("newsNotificationsEnabled", [](Ref<bool>& ref) {
  NewsNotificationsNotifier* notifier = ref.watch(newsNotificationsNotifierProvider).get();
  // Done before connecting, so a `changed` from this reload does not reach the setter while the
  // value is still being computed.
  notifier->reload();
  const auto connection = QObject::connect(notifier, &NewsNotificationsNotifier::changed, notifier,
                                           [notifier, set = ref.setter()] { set(notifier->value()); });
  // Without this, each run would leave one more connection on the same notifier, calling an
  // outdated setter.
  ref.onDispose([connection] { QObject::disconnect(connection); });
  return notifier->value();
});

Provider<std::shared_ptr<RemoteJsonCache>> announcementsCacheProvider(
    "announcementsCache", [](Ref<std::shared_ptr<RemoteJsonCache>>& ref) {
      return remoteJsonCacheFor(ref, QStringLiteral("/v1/announcements"), QStringLiteral("announcements"), 1h);
    });

Provider<int> announcements_detail::listRevisionProvider("announcementsListRevision", [](Ref<int>&) { return 0; });

Provider<QString> appVersionProvider("appVersion", [](Ref<QString>&) {
  const QString version = QStringLiteral(TAVREL_VERSION);
  // Text without a "+" comes back whole.
  return version.section(u'+', 0, 0);
});

Provider<QString> newsPlatformProvider("newsPlatform", [](Ref<QString>&) {
#ifdef Q_OS_WIN
  return QStringLiteral("windows");
#else
  return QStringLiteral("linux");
#endif
});

Provider<std::vector<Announcement>> announcementsProvider("announcements", [](Ref<std::vector<Announcement>>& ref) {
  std::vector<Announcement> fitting;
  // Leaves the providers below unwatched: while the switch is off, a new revision does not run
  // this again, but turning it on does.
  if (!ref.watch(newsNotificationsEnabledProvider)) return fitting;
  const QString version = ref.watch(appVersionProvider);
  if (version.isEmpty()) return fitting;
  const QString platform = ref.watch(newsPlatformProvider);
  // Watched for its changes alone: a raised revision runs this function again and so reads the
  // cache anew.
  ref.watch(announcements_detail::listRevisionProvider);
  const auto& cache = ref.watch(announcementsCacheProvider);
  for (auto& a : parseAnnouncements(cache ? cache->cached() : std::nullopt)) {
    if (announcementFits(a, version, platform)) fitting.push_back(std::move(a));
  }
  return fitting;
});
