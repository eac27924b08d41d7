#pragma once

#include "app/core/remote/remote_json_cache.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/notifications/announcements.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The announcements switch ("s.newsNotifications", on unless stored off) and the refresh of the
// announcements document.
class NewsNotificationsNotifier : public QObject {
  Q_OBJECT
 public:
  static const QString prefKey;  // "s.newsNotifications"

  NewsNotificationsNotifier(std::shared_ptr<PrefsStore> prefs, StateContainer* container, QObject* parent = nullptr);

  // Reads the switch.
  void build();
  // Reads the switch again (the preferences were rewritten behind the notifier, as by a backup
  // import); `changed` when it differs.
  void reload();
  bool isLoaded() const { return _loaded; }
  bool value() const { return _enabled; }

  // Publishes the switch, writes it, then on: refreshes the document at once (forced); off: removes
  // the stored document ("announcements.v1.body", ".etag", ".fetchedAt") so the list is empty. The
  // future finishes after that and tells whether the switch was written.
  QFuture<bool> setEnabled(bool on);

  // While on: revalidates the document (a fresh copy is used as it is unless forced) and has the
  // list read again when the stored document changed. A failure writes one line
  // "[news] refresh failed: <error>"; the list stays as it was.
  QFuture<void> refresh(bool force = false);

 signals:
  void changed();

 private:
  // The stored document as it was before a revalidation (none when nothing was revalidated).
  struct StoredBody {
    bool revalidated = false;
    std::optional<QString> before;
  };
  QFuture<StoredBody> revalidate(bool force);
  void relistWhenChanged(const StoredBody& stored);
  void raiseListRevision();

  std::shared_ptr<PrefsStore> _prefs;
  QPointer<StateContainer> _container;
  bool _loaded = false;
  bool _enabled = true;
};

extern Provider<std::shared_ptr<NewsNotificationsNotifier>> newsNotificationsNotifierProvider;
// The switch, following every change; invalidating it reads the preference again.
extern Provider<bool> newsNotificationsEnabledProvider;

// The document "/v1/announcements" kept in the preferences ("announcements.v1.*", one hour);
// null while the preferences are not there.
extern Provider<std::shared_ptr<RemoteJsonCache>> announcementsCacheProvider;

namespace announcements_detail {
// Raised by one whenever the stored document changed or was removed, so the list is read again.
extern Provider<int> listRevisionProvider;
}  // namespace announcements_detail

// This program's version without a build number ("2.1.0" of "2.1.0+7"); empty when unknown.
extern Provider<QString> appVersionProvider;
// The platform name announcements are matched against: "windows" on Windows, "linux" on Linux.
extern Provider<QString> newsPlatformProvider;

// The stored announcements that fit this platform and version, in document order; empty while the
// switch is off or the version unknown.
extern Provider<std::vector<Announcement>> announcementsProvider;
