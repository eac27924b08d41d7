/*
 * Carries the "prayed" action from a notification route to the prayer log. prayedTarget extracts
 * the day and prayer, and logPrayedFromAdhan checks that day's log before writing to it.
 * Separately, markPrayedPressed records the press in the route's query, where wasPrayedPressed
 * finds it again.
 */
#include "app/domain/notifications/prayed_action.h"

#include "app/domain/shalat/prayer_log_repo.h"

#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace {
const QString kPressed = QStringLiteral("pressed");
const QString kPrayed = QString::fromLatin1(kPrayedActionId);

QDate readDay(const QString& text) {
  // A date-time counts by the date written in it, with no conversion to local time:
  // "2026-03-01T23:30:00Z" is 1 March everywhere.
  const QDate date = QDate::fromString(text, Qt::ISODate);
  if (date.isValid()) return date;
  return QDateTime::fromString(text, Qt::ISODateWithMs).date();  // invalid when unreadable
}
}  // namespace

std::optional<PrayedTarget> prayedTarget(const std::optional<QString>& route) {
  if (!route) return std::nullopt;
  const QUrl url(*route, QUrl::TolerantMode);
  if (!url.isValid()) return std::nullopt;
  const QUrlQuery query(url);
  if (!query.hasQueryItem(QStringLiteral("log"))) return std::nullopt;
  const QString prayer = query.queryItemValue(QStringLiteral("log"), QUrl::FullyDecoded);
  const QDate day = readDay(query.queryItemValue(QStringLiteral("day"), QUrl::FullyDecoded));
  if (!day.isValid() || !PrayerDayMap::prayerNames().contains(prayer)) return std::nullopt;
  return PrayedTarget{day, prayer};
}

QFuture<bool> logPrayedFromAdhan(const std::shared_ptr<PrayerLogRepo>& store, const PrayedTarget& target) {
  QObject* context = store->database().get();
  // The continuation runs in the thread of the database object. It holds its own copies of store
  // and target, because the caller's references may be gone by then. It returns a future itself,
  // so unwrap flattens the nested result into one QFuture<bool>.
  return store->forDay(target.day)
      .then(context,
            [store, target](const PrayerDayMap& day) {
              // A status of any kind stops the write, not only "prayed".
              if (day.status(target.prayer) != PrayerStatus::notLogged) return QtFuture::makeReadyFuture(false);
              return store->set(target.day, target.prayer, PrayerStatus::prayed).then([] { return true; });
            })
      .unwrap();
}

bool wasPrayedPressed(const QString& route) {
  const QUrl url(route, QUrl::TolerantMode);
  if (!url.isValid()) return false;
  const QUrlQuery query(url);
  // If "pressed" occurs more than once, the first value decides; markPrayedPressed leaves just
  // one.
  return query.hasQueryItem(kPressed) && query.queryItemValue(kPressed, QUrl::FullyDecoded) == kPrayed;
}

QString markPrayedPressed(const QString& route) {
  QUrl url(route, QUrl::StrictMode);
  if (!url.isValid()) throw std::invalid_argument("malformed route: " + url.errorString().toStdString());
  QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
  bool found = false;
  for (auto it = items.begin(); it != items.end();) {
    // "/shalat?pressed=x&log=asr&pressed=y" becomes "/shalat?pressed=prayed&log=asr": the first
    // match is rewritten in place and later ones are erased. Erasing already yields the next
    // position, so that branch does not advance.
    if (it->first != kPressed) {
      ++it;
    } else if (!found) {
      it->second = kPrayed;
      found = true;
      ++it;
    } else {
      it = items.erase(it);  // one "pressed" only
    }
  }
  if (!found) items.append({kPressed, kPrayed});
  QUrlQuery query;
  query.setQueryItems(items);
  url.setQuery(query);
  return url.toString();
}

QFuture<void> adhanActionInBackground(const NotificationTapEvent&) { return QtFuture::makeReadyFuture(); }
