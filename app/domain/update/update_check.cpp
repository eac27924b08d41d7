/*
 * Learns from a single HEAD request whether a newer installer is published. Reading
 * updateInfoProvider runs checkForUpdate, which first rules out a missing channel, missing
 * preferences and a recent check, then hands over to checkDesktopUpdate. That function turns the
 * network callback into a future and reports a failure as a result without a latest version, not
 * as an exception. When a version was found, the continuation stores the moment, and
 * shouldDebounceCheck reads it at the next check.
 */
#include "app/domain/update/update_check.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/stored_value.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/notifications/news_notifications.h"

#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcUpdateCheck, "tavrel.update-check", QtInfoMsg)

namespace {
constexpr qint64 kUpdateCheckDayMs = 86'400'000;

// The answer when nothing newer is known: latestVersion and downloadUrl stay empty, so hasUpdate()
// is false.
UpdateInfo onlyCurrent(const QString& current, std::optional<UpdateChannel> channel = std::nullopt) {
  UpdateInfo info;
  info.currentVersion = current;
  info.channel = channel;
  return info;
}

QUrl builtInBuildsBaseUrl() { return QUrl(QStringLiteral(TAVREL_BUILDS_BASE_URL)); }

std::optional<UpdateChannel> platformChannel() {
#ifdef Q_OS_WIN
  return UpdateChannel::windows;
#elif defined(Q_OS_MACOS)
  return UpdateChannel::macDirect;
#else
  return std::nullopt;
#endif
}
}  // namespace

bool UpdateInfo::hasUpdate() const {
  // The empty case is ruled out before the dereference. Equal versions compare as 0 and are no
  // update.
  return latestVersion && update_detail::compareVersions(*latestVersion, currentVersion) > 0;
}

Provider<UpdateSource> updateSourceProvider("updateSource", [](Ref<UpdateSource>&) {
  return UpdateSource{.buildsBaseUrl = builtInBuildsBaseUrl(), .channel = platformChannel()};
});

std::optional<QString> updatePathFor(UpdateChannel channel) {
  switch (channel) {
    case UpdateChannel::windows: return QStringLiteral("/desktop/tavrel-latest-windows-setup.exe");
    case UpdateChannel::macDirect: return QStringLiteral("/desktop/tavrel-latest-mac.dmg");
    case UpdateChannel::play:
    case UpdateChannel::apk: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<QString> desktopVersionFromContentDisposition(const std::optional<QString>& header) {
  if (!header) return std::nullopt;
  // At least two numeric parts are required: "tavrel-1.8.3-windows-setup.exe" gives "1.8.3", while
  // "tavrel-2-mac.dmg" and the fixed "tavrel-latest-mac.dmg" give nothing.
  static const QRegularExpression pattern(QStringLiteral(R"(tavrel-(\d+(?:\.\d+)+)-(?:mac\.dmg|windows-setup\.exe))"));
  const auto match = pattern.match(*header);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1);
}

QFuture<UpdateInfo> checkDesktopUpdate(UpdateChannel channel, std::shared_ptr<QNetworkAccessManager> client,
                                       const QString& currentVersion, const UpdateSource& source) {
  const auto path = updatePathFor(channel);
  if (!path) return QtFuture::makeReadyFuture(onlyCurrent(currentVersion, channel));
  const QUrl url = apiUrl(source.buildsBaseUrl, *path);
  // A QPromise can be moved but not copied, so the callback shares it through a pointer that also
  // keeps it alive until the answer arrives.
  auto promise = std::make_shared<QPromise<UpdateInfo>>();
  promise->start();
  fetchWhole(
      std::move(client), QNetworkRequest(url), source.timeLimit,
      [promise, url, channel, currentVersion](const WholeAnswer& answer) {
        UpdateInfo info = onlyCurrent(currentVersion, channel);
        if (!answer.ok()) {
          diag(lcUpdateCheck(), "desktop failed", answer.failure);
        } else if (answer.status != 200) {
          diag(lcUpdateCheck(), "desktop failed", QStringLiteral("HTTP %1").arg(answer.status));
        } else {
          const QByteArray header = answer.header("Content-Disposition");
          const auto version = desktopVersionFromContentDisposition(
              header.isNull() ? std::nullopt : std::optional<QString>(QString::fromUtf8(header)));
          if (version) {
            info.latestVersion = version;
            info.downloadUrl = url;
          }
        }
        // Failures reach this point too. A promise destroyed unfinished would cancel its future,
        // and the continuation in checkForUpdate would not run.
        promise->addResult(info);
        promise->finish();
      },
      FetchVerb::head);
  return promise->future();
}

QFuture<UpdateInfo> checkForUpdate(StateContainer& container) {
  const QString current = container.read(appVersionProvider);
  const auto prefs = container.read(sharedPrefsProvider);
  const QDateTime now = readClock(container.read(clockProvider));
  const UpdateSource source = container.read(updateSourceProvider);
  // The null test must precede the debounce, which dereferences the preferences. The answer
  // carries no channel, which marks the check as skipped.
  if (!source.channel || !prefs || update_detail::shouldDebounceCheck(*prefs, now)) {
    return QtFuture::makeReadyFuture(onlyCurrent(current));
  }
  // A client for this check alone; fetchWhole lets it go once the answer is in.
  auto client = std::make_shared<QNetworkAccessManager>();
  QPointer<StateContainer> c(&container);
  return checkDesktopUpdate(*source.channel, std::move(client), current, source)
      .then(&container, [c, prefs](const UpdateInfo& info) {
        // The clock is read again, so the stored moment is that of the answer and not of the
        // request. A check without a version stores nothing, so the next call may ask again at
        // once.
        if (info.latestVersion && c) update_detail::markCheckedNow(*prefs, readClock(c->read(clockProvider)));
        return info;
      });
}

Provider<QFuture<UpdateInfo>> updateInfoProvider("updateInfo", [](Ref<QFuture<UpdateInfo>>& ref) {
  return checkForUpdate(ref.container());
});

QFuture<void> startUpdate(const UpdateInfo& info, const LinkOpener& opener) {
  if (!info.downloadUrl || !opener) return QtFuture::makeReadyFuture();
  return opener(*info.downloadUrl);
}

bool update_detail::shouldDebounceCheck(const PrefsStore& prefs, const QDateTime& now) {
  // A missing value counts as 0, the epoch, which is far more than a day ago, so a first check
  // goes ahead.
  const qint64 last = prefs.getInt(stored::updateLastCheckMs.key).value_or(0);
  const qint64 nowMs = now.toMSecsSinceEpoch();
  if (last > nowMs) return false;
  // A check 3,600,000 ms old still holds the next one back; one exactly 86,400,000 ms old no
  // longer does.
  return nowMs - last < kUpdateCheckDayMs;
}

bool update_detail::markCheckedNow(PrefsStore& prefs, const QDateTime& now) {
  return StoredValue(prefs, stored::updateLastCheckMs).set(now.toMSecsSinceEpoch());
}

int update_detail::compareVersions(const QString& a, const QString& b) {
  const QStringList pa = a.split(u'.');
  const QStringList pb = b.split(u'.');
  const qsizetype n = std::max(pa.size(), pb.size());
  auto piece = [](const QStringList& parts, qsizetype i) -> qint64 {
    if (i >= parts.size()) return 0;
    bool ok = false;
    const qint64 v = parts[i].toLongLong(&ok, 10);
    // Digits too long for a qint64 also fail the conversion and count as 0.
    return ok ? v : 0;
  };
  // The first differing piece decides: for "1.10.0" against "1.9.3" the 1s are equal, then 10
  // beats 9 as a number and the result is 1. "1.8" and "1.8.0" are equal.
  for (qsizetype i = 0; i < n; ++i) {
    const qint64 x = piece(pa, i);
    const qint64 y = piece(pb, i);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
