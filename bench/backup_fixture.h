#pragma once
// A backup file of a chosen size for the benchmarks: bookmarks with long reflections and a prayer
// log, in the proportions of a heavy user's file (about 1 MB of bookmarks to 1.2 MB of log).

#include <QByteArray>
#include <QDate>

namespace bench {

// `bookmarks` bookmarks of about 3.9 kB each and `logRows` prayer-log rows of about 80 bytes each.
inline QByteArray makeBackup(int bookmarks, int logRows) {
  const char* prayers[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
  const char* statuses[] = {"prayed", "onTime", "inJamaah", "missed"};
  QByteArray out = R"({"format":"tavrel-backup","version":1,"app":"1.8.3+24","createdAt":"2025-03-14T08:05:09.123Z",)";
  out += R"("prefs":{"s.lat":{"type":"double","value":-6.2},"s.lng":{"type":"double","value":106.8},)";
  out +=
      R"("s.m.iqamah":{"type":"string","value":"{\"fajr\":20,\"isha\":10}"},"s.theme":{"type":"string","value":"dark"}},)";
  out += R"("db":{"bookmarks":[)";
  const QByteArray reflection =
      QByteArray("A long reflection on the verse, written over several evenings. ").repeated(60);
  for (int i = 1; i <= bookmarks; ++i) {
    if (i > 1) out += ',';
    out += R"({"id":)" + QByteArray::number(i) + R"(,"kind":"quran-ayah","ref":")" + QByteArray::number(i / 286 + 1) +
           ':' + QByteArray::number(i % 286 + 1) + R"(","note":null,"reflection":")" + reflection +
           R"(","createdAt":)" + QByteArray::number(1700000000000LL + i * 60000LL) + "}";
  }
  out += R"(],"prayer_log":[)";
  const QDate start(1990, 1, 1);
  for (int i = 0; i < logRows; ++i) {
    if (i > 0) out += ',';
    out += R"({"id":)" + QByteArray::number(i + 1) + R"(,"date":")" +
           start.addDays(i / 5).toString(Qt::ISODate).toLatin1() + R"(","prayer":")" + prayers[i % 5] +
           R"(","status":")" + statuses[i % 4] + "\"}";
  }
  out += R"(],"quran_last_read":[{"id":1,"surah":2,"ayah":255,"updatedAt":1700000000000}],"surah_reads":[],)";
  out += R"("khatam_completions":[],"custom_reminders":[]}})";
  return out;
}

}  // namespace bench
