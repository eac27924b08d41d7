#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"

#include <QDateTime>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The daily look at the builds server for a newer installer. The server always serves the newest
// installer under one fixed name and tells its version only in the file name of the answer's
// Content-Disposition header, so one HEAD request is the whole check.

enum class UpdateChannel { play, apk, macDirect, windows };

struct UpdateInfo {
  QString currentVersion;
  std::optional<QString> latestVersion;
  std::optional<QUrl> downloadUrl;       // present exactly when latestVersion is
  std::optional<UpdateChannel> channel;  // absent when the check was skipped

  // A latest version that is higher than the current one.
  bool hasUpdate() const;

  friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;
};

// Where and how the check asks. `channel` is the installer this program can take: `windows` on
// Windows; none elsewhere (no installer is published for Linux, so no request is made). Tests
// point the base at their fixture server and choose the channel.
struct UpdateSource {
  QUrl buildsBaseUrl;
  std::optional<UpdateChannel> channel;
  std::chrono::milliseconds timeLimit{8000};  // for the whole answer

  friend bool operator==(const UpdateSource&, const UpdateSource&) = default;
};
extern Provider<UpdateSource> updateSourceProvider;

// The check's answer, computed once per process on the first read. Readers follow the future
// with a QFutureWatcher or ViewModel::follow (a future keeps one continuation).
extern Provider<QFuture<UpdateInfo>> updateInfoProvider;

// At most once a day: a check that found a version less than 24 hours ago answers the current
// version alone without a request. Otherwise asks the builds server on a client of its own and,
// when a version was found, notes the moment. Never fails.
QFuture<UpdateInfo> checkForUpdate(StateContainer& container);

// One HEAD request for the channel's installer (a channel without one answers at once). A 200
// whose Content-Disposition names a version gives it with the link; anything else gives no
// version, and a failure or an unexpected status writes one line "[update-check] desktop failed: ...".
QFuture<UpdateInfo> checkDesktopUpdate(UpdateChannel channel, std::shared_ptr<QNetworkAccessManager> client,
                                       const QString& currentVersion, const UpdateSource& source);

// The installer path of a channel on the builds server; none for the store channels.
std::optional<QString> updatePathFor(UpdateChannel channel);

// The version in the file name "tavrel-<version>-windows-setup.exe" (or "-mac.dmg") anywhere in
// the header; none without a header or a match.
std::optional<QString> desktopVersionFromContentDisposition(const std::optional<QString>& header);

// Opens the installer's link with the opener; nothing without a link.
using LinkOpener = std::function<QFuture<void>(const QUrl&)>;
QFuture<void> startUpdate(const UpdateInfo& info, const LinkOpener& opener);

namespace update_detail {
// Whether a check found a version less than 24 hours before now. A stored moment later than now
// (the clock was set back) counts as no check.
bool shouldDebounceCheck(const PrefsStore& prefs, const QDateTime& now);
bool markCheckedNow(PrefsStore& prefs, const QDateTime& now);
// Compares dot-separated versions piece by piece as decimal integers (a piece that is not one
// counts 0, the shorter padded with zeros): negative, zero or positive. Every piece counts, unlike
// the announcements' comparison.
int compareVersions(const QString& a, const QString& b);
}  // namespace update_detail
