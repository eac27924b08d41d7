// Costs of the screens' plumbing on the UI thread: applying a watched list the size of the
// Qur'an's ayah count (6,236 rows, three roles) when one row changed, moved, or when every row was
// replaced; and formatting one date by skeleton (cached pattern) and by pattern.
#include "app/core/time/date_format.h"
#include "app/core/viewmodel/live_list_model.h"

#include <QtTest>

namespace {
struct Ayah {
  qint64 id;
  QString text;
  bool favourite;
};

std::vector<Ayah> ayahs(qint64 firstId = 1) {
  std::vector<Ayah> rows;
  rows.reserve(6236);
  for (qint64 i = 0; i < 6236; ++i) rows.push_back({firstId + i, QStringLiteral("ayah text %1").arg(i), false});
  return rows;
}

std::vector<LiveList<Ayah>::Role> roles() {
  return {{"id", [](const Ayah& a) { return a.id; }},
          {"text", [](const Ayah& a) { return a.text; }},
          {"favourite", [](const Ayah& a) { return a.favourite; }}};
}
}  // namespace

class BenchViewModel : public QObject {
  Q_OBJECT
 private slots:
  void listOneRowChanged() {
    QObject owner;
    LiveList<Ayah> list(
        &owner, [](const Ayah& a) { return a.id; }, roles());
    std::vector<Ayah> rows = ayahs();
    list.set(rows);
    QBENCHMARK {
      rows[3000].favourite = !rows[3000].favourite;
      list.set(rows);
    }
  }
  void listOneRowMoved() {
    QObject owner;
    LiveList<Ayah> list(
        &owner, [](const Ayah& a) { return a.id; }, roles());
    std::vector<Ayah> rows = ayahs();
    list.set(rows);
    QBENCHMARK {
      std::rotate(rows.begin() + 100, rows.begin() + 101, rows.begin() + 5000);
      list.set(rows);
    }
  }
  void listAllReplaced() {
    QObject owner;
    LiveList<Ayah> list(
        &owner, [](const Ayah& a) { return a.id; }, roles());
    qint64 first = 1;
    list.set(ayahs(first));
    QBENCHMARK {
      first += 10000;
      list.set(ayahs(first));
    }
  }
  void dateBySkeleton() {
    const QDateTime moment(QDate(2026, 12, 13), QTime(4, 38));
    QBENCHMARK { formatDate(moment, u"yMMMMEEEEd", QStringLiteral("ar")); }
  }
  void dateByPattern() {
    const QDateTime moment(QDate(2026, 12, 13), QTime(4, 38));
    QBENCHMARK { formatDate(moment, u"EEEE · d MMM"); }
  }
};

QTEST_GUILESS_MAIN(BenchViewModel)
#include "viewmodel_bench.moc"
