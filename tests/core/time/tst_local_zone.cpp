#include "app/core/time/local_zone.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {
// Hours east of UTC of the C library's local time at a moment.
int offsetHours(std::time_t at) {
  std::tm local{};
  localtime_r(&at, &local);
  return static_cast<int>(local.tm_gmtoff / 3600);
}

bool linkTo(const QString& link, const QString& target) {
  // As the system's settings do: a new link renamed over the old one.
  const QString fresh = link + QStringLiteral(".new");
  QFile::remove(fresh);
  return QFile::link(target, fresh) && std::rename(QFile::encodeName(fresh), QFile::encodeName(link)) == 0;
}
}  // namespace

class TestLocalZone : public QObject {
  Q_OBJECT
 private slots:
  // The zone pinned in TZ is read once; a new link is followed at once, a change elsewhere in the
  // folder or nothing at all changes nothing.
  void followsTheLinkOfThePinnedFile() {
    const QString zones = QStringLiteral("/usr/share/zoneinfo");
    if (!QFile::exists(zones + "/Asia/Tokyo")) QSKIP("no zone data on this machine");
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("localtime"));
    QVERIFY(linkTo(link, zones + "/Asia/Jakarta"));
    const QByteArray before = qgetenv("TZ");
    const QByteArray pinned = ":" + QFile::encodeName(link);
    qputenv("TZ", pinned);
    tzset();
    const std::time_t noon = 1781697600;  // 2026-06-17 12:00 UTC
    QCOMPARE(offsetHours(noon), 7);

    LocalZoneWatch watch(link, pinned);
    QSignalSpy changed(&watch, &LocalZoneWatch::changed);
    QFile other(dir.filePath(QStringLiteral("hostname")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    watch.check();
    QCOMPARE(changed.count(), 0);

    QVERIFY(linkTo(link, zones + "/Asia/Tokyo"));
    QVERIFY(changed.wait(5000));
    QCOMPARE(offsetHours(noon), 9);
    QCOMPARE(qgetenv("TZ"), pinned);
    // The watch moved to the new file: a second change is seen as well.
    QVERIFY(linkTo(link, zones + "/Asia/Jakarta"));
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(offsetHours(noon), 7);

    qputenv("TZ", before);
    tzset();
  }
};

QTEST_GUILESS_MAIN(TestLocalZone)
#include "tst_local_zone.moc"
