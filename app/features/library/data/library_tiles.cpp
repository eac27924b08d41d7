#include "app/features/library/data/library_tiles.h"

#include "app/core/util/size_text.h"
#include "app/l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace library {

bool filterShows(const QString& filter, PackType type) {
  if (filter == u"quran") {
    return type == PackType::quranText || type == PackType::quranTranslation || type == PackType::quranAudio;
  }
  if (filter == u"tafsir") return type == PackType::quranTafsir;
  if (filter == u"hadith") return type == PackType::hadith;
  if (filter == u"dua") return type == PackType::dua;
  if (filter == u"other") return type == PackType::fiqh || type == PackType::content || type == PackType::unknown;
  return true;
}

QString filterLabel(const QString& filter, const AppLocalizations& l) {
  if (filter == u"quran") return l.t(u"quran");
  if (filter == u"tafsir") return l.t(u"packKindTafsir");
  if (filter == u"hadith") return l.t(u"hadith");
  if (filter == u"dua") return l.t(u"dua");
  if (filter == u"other") return l.t(u"more");
  return l.t(u"all");
}

std::vector<std::pair<PackType, std::vector<PackEntry>>> groups(const std::vector<PackEntry>& packs,
                                                                const QString& filter) {
  std::vector<std::pair<PackType, std::vector<PackEntry>>> out;
  for (const PackEntry& e : packs) {
    if (!filterShows(filter, e.type)) continue;
    auto it = std::find_if(out.begin(), out.end(), [&e](const auto& g) { return g.first == e.type; });
    if (it == out.end()) it = out.insert(out.end(), {e.type, {}});
    it->second.push_back(e);
  }
  return out;
}

QString heading(PackType type, const AppLocalizations& l) {
  switch (type) {
    case PackType::quranText: return l.t(u"packKindQuranText");
    case PackType::quranTranslation: return l.t(u"packKindTranslations");
    case PackType::quranTafsir: return l.t(u"packKindTafsir");
    case PackType::quranAudio: return l.t(u"packKindReciters");
    case PackType::hadith: return l.t(u"packKindHadith");
    case PackType::dua: return l.t(u"packKindDua");
    case PackType::content: return l.t(u"packKindContent");
    case PackType::fiqh: return l.t(u"packKindFiqh");
    case PackType::unknown: break;
  }
  return l.t(u"packKindOther");
}

QString kindIcon(PackType type) {
  switch (type) {
    case PackType::quranText: return QStringLiteral("menu_book");
    case PackType::quranTranslation: return QStringLiteral("translate");
    case PackType::quranTafsir: return QStringLiteral("auto_stories");
    case PackType::quranAudio: return QStringLiteral("headphones");
    case PackType::hadith: return QStringLiteral("format_quote");
    case PackType::dua: return QStringLiteral("book");
    case PackType::content: return QStringLiteral("history_edu");
    case PackType::fiqh: return QStringLiteral("gavel");
    case PackType::unknown: break;
  }
  return QStringLiteral("folder_open");
}

QString subtitle(const PackEntry& entry, const QString& language) {
  QString line = megabytes(entry.sizeBytes, language);
  if (entry.license) line += QStringLiteral("  ·  ") + *entry.license;
  return line;
}

QString ringPercent(double progress) {
  const double clamped = std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0);
  return QString::number(static_cast<int>(std::floor(clamped * 100.0 + 1e-9)));
}

QString accessibleState(const PackState& state, const AppLocalizations& l) {
  switch (state.status) {
    case PackStatus::notDownloaded: return l.t(u"notDownloaded");
    case PackStatus::downloading:
      return l.t(u"downloading").replace(QStringLiteral("{pct}"), ringPercent(state.progress));
    case PackStatus::installed: return l.t(u"installed");
    case PackStatus::updateAvailable: return l.t(u"updateAvailable");
    case PackStatus::error: break;
  }
  return l.t(u"downloadFailed").replace(QStringLiteral("{e}"), state.error.value_or(QString()));
}

QString statusName(PackStatus status) {
  switch (status) {
    case PackStatus::notDownloaded: return QStringLiteral("notDownloaded");
    case PackStatus::downloading: return QStringLiteral("downloading");
    case PackStatus::installed: return QStringLiteral("installed");
    case PackStatus::updateAvailable: return QStringLiteral("updateAvailable");
    case PackStatus::error: break;
  }
  return QStringLiteral("error");
}

}  // namespace library
