/*
 * Backs a QML screen with two row lists, two loaded flags, a ticking clock and some derived texts
 * and figures. Both constructors create the lists from a key function and a set of role functions,
 * then call setUpScreen, which ties each list and value to a provider through follow. The
 * functions given there turn a provider's value into a complete new row vector. The getters and
 * formatters hold no state of their own and compute from the base class figures or their
 * arguments.
 */
#include "app/domain/quran/khatam_screen_model.h"

#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/core/time/relative_time.h"
#include "app/domain/quran/surah_index.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell stores only its number and mark. Both names are looked up from the number when a role is
// read, so that number must stay within 1..114, as setUpScreen makes it.
std::vector<LiveList<KhatamScreenModel::Cell>::Role> cellRoles() {
  using Cell = KhatamScreenModel::Cell;
  return {{"surah", [](const Cell& c) { return QVariant(c.surah); }},
          {"name", [](const Cell& c) { return QVariant(SurahIndex::byNumber(c.surah).name); }},
          {"arabicName", [](const Cell& c) { return QVariant(SurahIndex::byNumber(c.surah).arabicName); }},
          {"marked", [](const Cell& c) { return QVariant(c.marked); }}};
}

std::vector<LiveList<KhatamScreenModel::LifetimeRow>::Role> lifetimeRoles() {
  using Row = KhatamScreenModel::LifetimeRow;
  return {{"number", [](const Row& r) { return QVariant(r.number); }},
          {"completedAt", [](const Row& r) { return QVariant(r.completedAt); }},
          {"startedAt", [](const Row& r) { return r.startedAt ? QVariant(*r.startedAt) : QVariant(); }},
          {"hasStart", [](const Row& r) { return QVariant(r.startedAt.has_value()); }},
          {"days", [](const Row& r) {
             // 0 stands for an unknown start and can't be mistaken for a real length, because
             // cycleDays returns at least 1.
             return QVariant(r.startedAt ? KhatamScreenModel::cycleDays(*r.startedAt, r.completedAt) : 0);
           }}};
}

}  // namespace

KhatamScreenModel::KhatamScreenModel(QObject* parent)
    : KhatamProgressModel(parent),
      _cells(
          this, [](const Cell& c) { return LiveListModel::Key(c.surah); }, cellRoles()),
      _lifetime(
          this, [](const LifetimeRow& r) { return LiveListModel::Key(r.id); }, lifetimeRoles()) {
  setUpScreen();
}

KhatamScreenModel::KhatamScreenModel(StateContainer* container, QObject* parent)
    : KhatamProgressModel(container, parent),
      _cells(
          this, [](const Cell& c) { return LiveListModel::Key(c.surah); }, cellRoles()),
      _lifetime(
          this, [](const LifetimeRow& r) { return LiveListModel::Key(r.id); }, lifetimeRoles()) {
  setUpScreen();
}

void KhatamScreenModel::setUpScreen() {
  follow(_now, minuteTickProvider);
  // An empty list looks the same while loading and when there are no rows, so this flag and the
  // next tell the two apart.
  follow(_readsLoaded, khatamAllReadsProvider,
         [](const std::optional<std::vector<SurahRead>>& rows) { return rows.has_value(); });
  follow(_completionsLoaded, khatamCompletionsProvider,
         [](const std::optional<std::vector<KhatamCompletion>>& rows) { return rows.has_value(); });
  // A cell is marked while any reading row exists for its surah, whatever its count: after a
  // completed cycle all 114 stay marked until a reset.
  follow(_cells, khatamAllReadsProvider, [](const std::optional<std::vector<SurahRead>>& rows) {
    // All 114 cells exist even before the rows arrive, so the grid starts complete and unmarked.
    std::vector<Cell> cells(114);
    for (int i = 0; i < 114; ++i) cells[size_t(i)].surah = i + 1;
    if (rows)
      for (const SurahRead& r : *rows)
        if (r.surah >= 1 && r.surah <= 114) cells[size_t(r.surah - 1)].marked = true;
    return cells;
  });
  // Newest first; the newest carries the highest number.
  follow(_lifetime, khatamCompletionsProvider, [](const std::optional<std::vector<KhatamCompletion>>& rows) {
    std::vector<LifetimeRow> out;
    if (!rows) return out;
    const int count = int(rows->size());
    out.reserve(rows->size());
    for (int i = 0; i < count; ++i) {
      const KhatamCompletion& c = (*rows)[size_t(i)];
      // The numbers rely on the provider's newest-first order: three rows get 3, 2, 1, and the
      // oldest cycle keeps number 1 when another is added.
      out.push_back({.id = c.id, .number = count - i, .completedAt = c.completedAt, .startedAt = c.startedAt});
    }
    return out;
  });
}

QString KhatamScreenModel::primaryRoute() const {
  if (!hasLastRead()) return QStringLiteral("/surah/1?khatam=1");
  // For surah 2, ayah 255 this gives "/surah/2?ayah=255&khatam=1".
  return QStringLiteral("/surah/%1?ayah=%2&khatam=1").arg(lastReadSurah()).arg(lastReadAyah());
}

QString KhatamScreenModel::lastReadSurahName() const {
  const int n = lastReadSurah();
  if (n < 1 || n > 114) return {};
  return SurahIndex::byNumber(n).name;
}

QString KhatamScreenModel::lastReadSurahArabicName() const {
  const int n = lastReadSurah();
  if (n < 1 || n > 114) return {};
  return SurahIndex::byNumber(n).arabicName;
}

int KhatamScreenModel::percentOf(int count, int divisor) {
  // 1 of 114 is 0.88 and gives 1, 57 of 114 gives 50. The result is not capped at 100.
  if (divisor <= 0) return 0;
  // std::round takes halves away from zero.
  return int(std::round(double(count) * 100.0 / double(divisor)));
}

int KhatamScreenModel::cycleDays(const QDateTime& start, const QDateTime& end) {
  // The division drops a part day: 47 hours give 1, 48 hours give 2.
  const qint64 days = start.secsTo(end) / 86400;
  return int(std::max<qint64>(1, days));
}

QString KhatamScreenModel::formatRelative(const QDateTime& moment, const QDateTime& now,
                                          const QString& language) const {
  if (!moment.isValid()) return {};
  const QString text = relativeAgeText(moment, now.isValid() ? now : QDateTime::currentDateTime(), language);
  // An empty relative text is the signal to show the date instead.
  return text.isEmpty() ? formatDay(moment, language) : text;
}

QString KhatamScreenModel::formatDay(const QDateTime& moment, const QString& language) const {
  if (!moment.isValid()) return {};
  return formatDate(moment.toLocalTime(), u"yMMMd", language);
}
