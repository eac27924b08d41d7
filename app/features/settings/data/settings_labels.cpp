#include "app/features/settings/data/settings_labels.h"

#include "app/domain/quran/surah_index.h"
#include "app/domain/update/update_check.h"

#include <algorithm>
#include <limits>

namespace settings_labels {

QString detail::localeLabel(const QString& code, const AppLocalizations& l) {
  if (code == u"system") return l.t(u"themeSystem");
  if (code == u"en") return QStringLiteral("English");
  if (code == u"id") return QStringLiteral("Bahasa Indonesia");
  if (code == u"ar") return QStringLiteral("العربية");
  return code;
}

QString detail::localeDesc(const QString& code, const AppLocalizations& l) {
  if (code == u"system") return l.t(u"themeSystemDesc");
  if (code == u"en") return QStringLiteral("English (United Kingdom / United States)");
  if (code == u"id") return QStringLiteral("Bahasa Indonesia");
  if (code == u"ar") return QStringLiteral("العربية الفصحى");
  return code;
}

int clampSurah(qint64 target) { return static_cast<int>(std::clamp<qint64>(target, 1, 114)); }

QString detail::goalLabel(QuranGoalKind kind, qint64 target, const AppLocalizations& l) {
  switch (kind) {
    case QuranGoalKind::juzPerDay: return QString::number(target) + QStringLiteral(" × ") + l.t(u"goalKindJuzPerDay");
    case QuranGoalKind::surahPerWeek:
      return SurahIndex::byNumber(clampSurah(target)).name + QStringLiteral(" · ") + l.t(u"goalKindSurahPerWeek");
    case QuranGoalKind::custom: break;
  }
  return {};
}

QString surahFieldLabel(qint64 target) {
  const int n = clampSurah(target);
  return QString::number(n) + QStringLiteral(". ") + SurahIndex::byNumber(n).name;
}

QString detail::adhanCardLabel(AdhanCardStyle style, const AppLocalizations& l) {
  switch (style) {
    case AdhanCardStyle::off: return l.t(u"adhanCardOff");
    case AdhanCardStyle::window: return l.t(u"adhanCardWindow");
    case AdhanCardStyle::fullScreen: return l.t(u"adhanCardFull");
  }
  return {};
}

QString detail::adhanCardDesc(AdhanCardStyle style, const AppLocalizations& l) {
  switch (style) {
    case AdhanCardStyle::off: return l.t(u"adhanCardOffDesc");
    case AdhanCardStyle::window: return l.t(u"adhanCardWindowDesc");
    case AdhanCardStyle::fullScreen: return l.t(u"adhanCardFullDesc");
  }
  return {};
}

QString footerText(const QString& webDomain, const QString& version, const QString& build,
                   const std::optional<UpdateInfo>& update, const AppLocalizations& l) {
  const QString sep = QStringLiteral("  ·  ");
  QString text = webDomain.toUpper() + QStringLiteral(" — ") + l.t(u"madeWithCare");
  if (!version.isEmpty())
    text += sep + QStringLiteral("v") + version + QStringLiteral(" (") + build + QStringLiteral(")");
  if (update && update->latestVersion) {
    text += sep + (update->hasUpdate()
                       ? l.t(u"settingsUpdateAvailable").replace(QStringLiteral("{v}"), *update->latestVersion)
                       : l.t(u"settingsUpToDate"));
  }
  return text;
}

qint64 totalBytes(const QList<qint64>& sizes) {
  qint64 sum = 0;
  for (qint64 s : sizes) {
    if (s <= 0) continue;
    if (s > std::numeric_limits<qint64>::max() - sum) return std::numeric_limits<qint64>::max();
    sum += s;
  }
  return sum;
}

}  // namespace settings_labels
