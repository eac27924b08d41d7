/*
 * Turns planned notifications into requests for the notification service and hands the service's
 * answers back. The gateway's operations share one path: `_ensureReady` is awaited, a continuation
 * tied to `_context` then calls the service or the zone sync, and `unwrap` flattens the nested
 * future so that the caller waits for the inner work too. A failed `_ensureReady` skips the
 * continuation and comes out of the returned future. The two details functions are plain mappings
 * and need no gateway.
 */
#include "app/domain/notifications/local_notification_gateway.h"

#include "app/core/time/local_time.h"
#include "app/domain/notifications/local_time_zone.h"

#include <utility>

namespace {

NotificationDetails details(const char* channel, std::optional<WindowsToastAudio> audio, int urgency,
                            std::optional<QString> soundName, bool suppress) {
  return NotificationDetails{QString::fromLatin1(channel), std::move(audio), urgency, std::move(soundName), suppress};
}

WindowsToastAudio toast(const char* source, bool silent) { return {QString::fromLatin1(source), silent, false}; }
}  // namespace

NotificationDetails notificationDetailsFor(const PlannedNotification& record) {
  // Compared literally: a record without a tag, or with another one such as "adzan_makkah", takes
  // the audible branch.
  const bool silent = record.sound == QStringLiteral("silent");
  const QString& channel = record.channel;
  if (channel == QLatin1String(kAdhanChannel)) {
    if (silent) return details(kAdhanChannel, toast(kToastDefaultSound, true), 2, std::nullopt, true);
    return details(kAdhanChannel, toast(kToastReminderSound, false), 2, QString::fromLatin1(kReminderSoundName), false);
  }
  if (channel == QLatin1String(kDailyChannel)) {
    if (silent) return details(kDailyChannel, toast(kToastDefaultSound, true), 1, std::nullopt, true);
    return details(kDailyChannel, toast(kToastDefaultSound, false), 1, QString::fromLatin1(kDefaultSoundName), false);
  }
  if (channel == QLatin1String(kNewsChannel)) return details(kNewsChannel, std::nullopt, 0, std::nullopt, false);
  NotificationDetails other = details(kCustomChannel, std::nullopt, 1, std::nullopt, false);
  other.channelId = channel;  // the custom channel, or one this build does not know
  return other;
}

NotificationDetails noticeDetails(bool sound) {
  if (sound) return details("", toast(kToastReminderSound, false), 1, QString::fromLatin1(kReminderSoundName), false);
  return details("", toast(kToastDefaultSound, true), 1, std::nullopt, true);
}

// The gateway is no QObject, so a plain one serves as context: continuations run in the thread
// that built it and are dropped once it is destroyed.
LocalNotificationGateway::LocalNotificationGateway(NotificationServicePtr service, EnsureReady ensureReady)
    : _service(std::move(service)), _ensureReady(std::move(ensureReady)), _context(std::make_unique<QObject>()) {}

LocalNotificationGateway::~LocalNotificationGateway() = default;

QDateTime notification_gateway_detail::scheduledDate(const PlannedNotification& record, const QTimeZone& zone) {
  if (record.repeat == PlanRepeat::none) return record.when.toTimeZone(zone);
  // Hour and minute are read off the computer's local clock and placed in `zone`, without the
  // seconds: 22:00:30 gives 22:00:00. Converting the instant instead would move the clock reading
  // wherever the two offsets differ.
  const QDateTime local = record.when.toLocalTime();
  return localAt(local.date(), QTime(local.time().hour(), local.time().minute()), zone);
}

// The continuation owns copies of the service pointer and the record, since it may run after this
// call has returned and the caller's record is gone.
QFuture<void> LocalNotificationGateway::schedule(const PlannedNotification& notification) {
  return _ensureReady()
      .then(_context.get(),
            [service = _service, notification] {
              const NotificationRequest request{notification.id, notification.title, notification.body,
                                                notificationDetailsFor(notification), notification.payload};
              // The zone is looked up here, after `_ensureReady`, and not when `schedule` was
              // called, so a zone loaded during initialisation already counts.
              return service->scheduleAt(request,
                                         notification_gateway_detail::scheduledDate(notification, localTimeZone()));
            })
      .unwrap();
}

QFuture<void> LocalNotificationGateway::cancel(int id) {
  return _ensureReady().then(_context.get(), [service = _service, id] { return service->cancel(id); }).unwrap();
}

QFuture<QList<int>> LocalNotificationGateway::pendingIds() {
  return _ensureReady().then(_context.get(), [service = _service] { return service->pendingIds(); }).unwrap();
}

// Runs a fresh sync instead of reporting the zone in force, so a call can also change the zone
// that later schedules use.
QFuture<QString> LocalNotificationGateway::timeZone() {
  return _ensureReady().then(_context.get(), [] { return syncLocalTimeZone(); }).unwrap();
}

QFuture<std::optional<LaunchTap>> LocalNotificationGateway::launchPayload() {
  return _ensureReady()
      .then(_context.get(), [service = _service] { return service->launchDetails(); })
      .unwrap()
      .then(_context.get(), [](const std::optional<NotificationTapEvent>& tap) -> std::optional<LaunchTap> {
        if (!tap) return std::nullopt;
        return LaunchTap{tap->payload.value_or(kDefaultTapRoute), tap->actionId};
      });
}
