/*
 * Turns catalogue entries, pack states and hadiths into the strings and small values that the
 * hadith view models hand to their screens. Nothing is stored between calls, so a caller asks
 * again when an entry, a state or the language changes. `trailing` and `tapAction` judge the same
 * state and busy flag, so a change to one usually needs the other.
 */
#include "app/features/hadith/data/hadith_views.h"

#include "app/core/util/search_fold.h"
#include "app/core/util/size_text.h"
#include "app/shared_ui/citations.h"

#include <algorithm>
#include <cmath>

namespace hadith {

QString dataSetName() { return QStringLiteral(TAVREL_HADITH_DATA_SET_NAME); }
QString dataSetHost() { return QStringLiteral(TAVREL_HADITH_DATA_SET_HOST); }

namespace {

// The first title with exactly this code wins; without one the result is empty, which the callers
// treat like an empty title.
QString titleIn(const PackEntry& entry, QStringView language) {
  for (const auto& [code, text] : entry.title) {
    if (code == language) return text;
  }
  return {};
}

}  // namespace

QString englishTitle(const PackEntry& entry) {
  const QString en = titleIn(entry, u"en");
  return en.isEmpty() ? entry.id : en;
}

QString sizeLine(const PackEntry& entry, const QString& language) {
  const QString arabic = titleIn(entry, u"ar");
  const QString size = megabytes(entry.sizeBytes, language);
  return arabic.isEmpty() ? size : size + QStringLiteral(" · ") + arabic;
}

int percent(double progress) {
  // NaN and infinity give 0 before any rounding. Clamping comes before `lround`, so 1.7 becomes
  // 170 and then 100.
  return std::isfinite(progress) ? int(std::lround(std::clamp(progress * 100.0, 0.0, 100.0))) : 0;
}

QString percentText(double progress) { return QString::number(percent(progress)) + u'%'; }

bool packMatches(const PackEntry& entry, const QString& query) {
  if (query.trimmed().isEmpty()) return true;
  // The spaces keep the end of one field from joining the start of the next into a false match.
  return matchesFolded(titleIn(entry, u"en") + u' ' + titleIn(entry, u"ar") + u' ' + entry.id, query);
}

QString bookRoute(const PackEntry& entry) {
  return QStringLiteral("/hadith/") + entry.id + QStringLiteral("?title=") +
         citation::encodeQueryComponent(englishTitle(entry));
}

QString trailing(const std::optional<PackState>& state, bool busy) {
  // Busy is tested first, so an installed pack that is downloading shows its progress and not the
  // menu.
  if (busy) return QStringLiteral("progress");
  if (!state) return QStringLiteral("pending");
  return state->status == PackStatus::installed ? QStringLiteral("menu") : QStringLiteral("download");
}

QString tapAction(const std::optional<PackState>& state, bool busy) {
  if (state && state->status == PackStatus::installed && !busy) return QStringLiteral("open");
  return busy ? QStringLiteral("none") : QStringLiteral("download");
}

QString chipText(const QString& bookTitle, qint64 number) { return bookTitle + u' ' + QString::number(number); }

QString favoriteRef(const QString& packId, qint64 number) { return packId + u'/' + QString::number(number); }

QString favoriteLabel(const QString& bookTitle, qint64 number) {
  return bookTitle + QStringLiteral(" #") + QString::number(number);
}

SharePayload payload(const HadithEntry& entry, const QString& bookTitle, const QString& language,
                     const QString& packId) {
  SharePayload p;
  p.arabic = entry.arabic;
  p.translation = entry.indonesian;
  p.reference = citation::hadithReference(bookTitle, language, QString::number(entry.number), packId);
  p.source = dataSetHost();
  return p;
}

}  // namespace hadith
