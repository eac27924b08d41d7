#include "app/features/whats_new/data/release_notes.h"

#include "app/core/storage/prefs_store.h"
#include "app/domain/onboarding/onboarding_gate.h"

#include <QUrlQuery>

#include <algorithm>

namespace {

// Build settings without a video leave the language out.
QMap<QString, QString> videos(const char* en, const char* id) {
  QMap<QString, QString> out;
  if (*en) out.insert(QStringLiteral("en"), QString::fromUtf8(en));
  if (*id) out.insert(QStringLiteral("id"), QString::fromUtf8(id));
  return out;
}

#define TAVREL_ITEM(icon, title, body)                                         \
  ReleaseItem {                                                                \
    QStringLiteral(icon), [](const AppLocalizations& l) { return l.title(); }, \
        [](const AppLocalizations& l) { return l.body(); }                     \
  }

}  // namespace

const std::vector<ReleaseNotes> kReleaseNotes{
    {QStringLiteral("1.8.2"),
     {TAVREL_ITEM("check_circle", whatsNew182Item1Title, whatsNew182Item1Body),
      TAVREL_ITEM("widgets", whatsNew182Item6Title, whatsNew182Item6Body),
      TAVREL_ITEM("notifications_active", whatsNew182Item7Title, whatsNew182Item7Body),
      TAVREL_ITEM("print", whatsNew182Item2Title, whatsNew182Item2Body),
      TAVREL_ITEM("text_fields", whatsNew182Item3Title, whatsNew182Item3Body),
      TAVREL_ITEM("co_present", whatsNew182Item4Title, whatsNew182Item4Body),
      TAVREL_ITEM("forum", whatsNew182Item5Title, whatsNew182Item5Body)},
     videos(TAVREL_RELEASE_VIDEO_1_8_2_EN, TAVREL_RELEASE_VIDEO_1_8_2_ID)},
    {QStringLiteral("1.8.3"),
     {TAVREL_ITEM("campaign", whatsNew183Item1Title, whatsNew183Item1Body),
      TAVREL_ITEM("volunteer_activism", whatsNew183Item2Title, whatsNew183Item2Body),
      TAVREL_ITEM("schedule", whatsNew183Item3Title, whatsNew183Item3Body)},
     videos(TAVREL_RELEASE_VIDEO_1_8_3_EN, TAVREL_RELEASE_VIDEO_1_8_3_ID)},
};

#undef TAVREL_ITEM

QString ReleaseNotes::thumbnailFor(const QString& languageCode) const {
  const QString language = videoIds.contains(languageCode) ? languageCode : QStringLiteral("en");
  return QStringLiteral("assets/whats_new/") + version + QLatin1Char('-') + language + QStringLiteral(".jpg");
}

std::optional<QString> ReleaseNotes::videoFor(const QString& languageCode) const {
  if (const auto it = videoIds.constFind(languageCode); it != videoIds.constEnd()) return it.value();
  if (const auto it = videoIds.constFind(QStringLiteral("en")); it != videoIds.constEnd()) return it.value();
  return std::nullopt;
}

const ReleaseNotes* releaseNotesFor(const QString& version) {
  const auto it = std::find_if(kReleaseNotes.begin(), kReleaseNotes.end(),
                               [&](const ReleaseNotes& n) { return n.version == version; });
  return it == kReleaseNotes.end() ? nullptr : &*it;
}

const ReleaseNotes& latestReleaseNotes() { return kReleaseNotes.back(); }

QUrl releaseVideoUrl(const QString& videoId) {
  QUrl url(QStringLiteral(TAVREL_RELEASE_VIDEO_HOST));
  url.setPath(QStringLiteral("/watch"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("v"), videoId);
  url.setQuery(query);
  return url;
}

namespace whats_new {

QString versionName(const QString& version) { return version.section(u'+', 0, 0); }

QString runningVersionName() { return versionName(QStringLiteral(TAVREL_VERSION)); }

bool detail::hasPriorData(const PrefsStore& prefs) {
  const QStringList& keys = onboarding_gate::legacyKeys();
  return std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return prefs.contains(k); });
}

Decision decide(const std::optional<QString>& seenVersion, const QString& runningVersion, bool hasPriorData) {
  if (seenVersion == runningVersion) return Decision::nothing;
  return releaseNotesFor(runningVersion) && hasPriorData ? Decision::show : Decision::storeSilently;
}

Decision decide(const PrefsStore& prefs, const QString& runningVersion) {
  return decide(prefs.getString(QStringLiteral("s.whatsNewSeenVersion")), runningVersion, detail::hasPriorData(prefs));
}

}  // namespace whats_new
