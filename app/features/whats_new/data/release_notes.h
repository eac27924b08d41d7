#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

#include "app/l10n/app_localizations.h"

class PrefsStore;

// One line of the what's-new dialog; the texts follow the interface language.
struct ReleaseItem {
  QString icon;  // icon name
  QString (*title)(const AppLocalizations&);
  QString (*body)(const AppLocalizations&);
};

// What one version brings.
struct ReleaseNotes {
  QString version;                  // "1.8.3"
  std::vector<ReleaseItem> items;   // in display order
  QMap<QString, QString> videoIds;  // language code -> release video id

  // "assets/whats_new/<version>-<language>.jpg": the language's picture when it has its own video,
  // else the English one.
  QString thumbnailFor(const QString& languageCode) const;
  // The language's video, else the English one, else none.
  std::optional<QString> videoFor(const QString& languageCode) const;
};

// Every release with notes, oldest first.
extern const std::vector<ReleaseNotes> kReleaseNotes;

// The notes of exactly this version name, or none.
const ReleaseNotes* releaseNotesFor(const QString& version);
// The newest notes.
const ReleaseNotes& latestReleaseNotes();

// The watch page of a release video on the video site of the build.
QUrl releaseVideoUrl(const QString& videoId);

namespace whats_new {

// A version text without its build part: "1.8.3+42" gives "1.8.3".
QString versionName(const QString& version);
// The running program's version name.
QString runningVersionName();

// Whether the user already has data: any of the settings keys every saved setup writes.
namespace detail {
bool hasPriorData(const PrefsStore& prefs);
}  // namespace detail

// What the automatic check at start does with the stored "s.whatsNewSeenVersion".
enum class Decision {
  nothing,        // the version was settled already: nothing is shown or written
  show,           // show the notes, then store the version
  storeSilently,  // a version without notes, or a user without data: store it, show nothing
};
Decision decide(const std::optional<QString>& seenVersion, const QString& runningVersion, bool hasPriorData);
// The same over the preferences; a seen version of another type reads as absent.
Decision decide(const PrefsStore& prefs, const QString& runningVersion);

}  // namespace whats_new
