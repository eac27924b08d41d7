#include "app/domain/notifications/notification_plan.h"
#include "tests/support/plan_test_input.h"

#include <QtTest>

using namespace plan_test;

// The whole plan of a week in the last third of Ramadan in Jakarta, every kind on, as fingerprint
// lines against a reviewed file.
class TestPlanGoldenJakarta : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useZone("Asia/Jakarta"); }

  void wholePlan() {
    const QDate day24 = HijriService().toGregorian(1448, 9, 24);
    const QDateTime now = at(day24, 20, 0);
    const SettingsState settings = placed(-6.2088, 106.8456, CalcMethod::singapore);
    const PlanInput in = everythingOn(now, settings, prayerDaysFor(settings, now), {9, 27});
    const auto plan = planNotifications(in);
    QCOMPARE(plan.size(), size_t(60));
    QString message;
    QVERIFY2(matchesGolden(fingerprints(plan), "plan_jakarta.txt", &message), qPrintable(message));
  }
};

QTEST_GUILESS_MAIN(TestPlanGoldenJakarta)
#include "tst_plan_golden_jakarta.moc"
