#include "app/core/time/relative_time.h"

#include "app/l10n/app_localizations.h"

RelativeAge relativeAge(const QDateTime& moment, const QDateTime& now) {
  const qint64 minutes = moment.secsTo(now) / 60;
  if (minutes < 1) return {QStringLiteral("relTimeJustNow"), 0};
  if (minutes < 60) return {QStringLiteral("relTimeMinutesAgo"), minutes};
  const qint64 hours = minutes / 60;
  if (hours < 24) return {QStringLiteral("relTimeHoursAgo"), hours};
  const qint64 days = hours / 24;
  if (days < 7) return {QStringLiteral("relTimeDaysAgo"), days};
  return {};
}

QString relativeAgeText(const QDateTime& moment, const QDateTime& now, const QString& language) {
  const RelativeAge age = relativeAge(moment, now);
  if (age.key.isEmpty()) return {};
  return AppLocalizations(language).t(age.key).replace(QStringLiteral("{n}"), QString::number(age.n));
}
