/*
 * Reads the reference times from a JSON file into a flat list of cases. Places are read first into
 * a table by name, then each case copies the coordinates and zone of its place, so a case needs no
 * further lookup. The label joins place, date and methods to tell cases apart in test output.
 */
#include "tests/support/prayer_reference.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString PrayerReferenceCase::label() const {
  return QStringLiteral("%1 %2 %3 %4").arg(place, date.toString(Qt::ISODate), enumName(method), enumName(asr));
}

QList<PrayerReferenceCase> loadPrayerReference() {
  QFile file(QStringLiteral(TAVREL_TEST_DATA_DIR "/prayer_times/reference_times.json"));
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("reference times missing: %s", qPrintable(file.errorString()));
    // An empty list is the result of an unreadable file, so a loop over the cases would then check
    // nothing by itself.
    return {};
  }
  const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  struct Place {
    double latitude, longitude;
    QString zone;
  };
  QHash<QString, Place> places;
  for (const QJsonValue& p : root.value(QStringLiteral("places")).toArray()) {
    const QJsonObject o = p.toObject();
    places.insert(o.value(QStringLiteral("name")).toString(),
                  {o.value(QStringLiteral("latitude")).toDouble(), o.value(QStringLiteral("longitude")).toDouble(),
                   o.value(QStringLiteral("zone")).toString()});
  }
  QList<PrayerReferenceCase> cases;
  for (const QJsonValue& c : root.value(QStringLiteral("cases")).toArray()) {
    const QJsonObject o = c.toObject();
    PrayerReferenceCase r;
    r.place = o.value(QStringLiteral("place")).toString();
    // A name missing from the table gives zero coordinates and an empty zone.
    const Place place = places.value(r.place);
    r.latitude = place.latitude;
    r.longitude = place.longitude;
    r.zone = place.zone;
    r.date = QDate::fromString(o.value(QStringLiteral("date")).toString(), Qt::ISODate);
    r.utcDate = QDate::fromString(o.value(QStringLiteral("utcDate")).toString(), Qt::ISODate);
    // The file may leave out "utcDate"; the missing text parses to an invalid date, and the local
    // date takes its place.
    if (!r.utcDate.isValid()) r.utcDate = r.date;
    r.method = enumFromName<CalcMethod>(o.value(QStringLiteral("method")).toString());
    r.asr = enumFromName<AsrMethod>(o.value(QStringLiteral("asr")).toString());
    const QJsonArray utc = o.value(QStringLiteral("utc")).toArray();
    // Reads seven entries whatever the array's length; an entry that is absent or not a number
    // becomes 0.
    for (int i = 0; i < 7; ++i) r.utc[static_cast<std::size_t>(i)] = utc.at(i).toDouble();
    for (const QJsonValue& l : o.value(QStringLiteral("local")).toArray()) r.local << l.toString();
    cases << r;
  }
  return cases;
}
