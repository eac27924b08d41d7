/*
 * Turns a backup file's summary and an import's result into localized text by filling the {date},
 * {app} and {n} placeholders of translated strings. The functions share no changing state and
 * don't call one another, so their order doesn't matter.
 */
#include "app/features/backup/presentation/backup_screen_texts.h"

#include "app/core/time/date_format.h"

namespace backup_texts {

QString _errorText(BackupError error, const AppLocalizations& l) {
  switch (error) {
    case BackupError::notABackup: return l.t(u"backupNotABackup");
    case BackupError::newerVersion: return l.t(u"backupNewerVersion");
    // Leaves the switch to share the return below, which also answers a value outside the enum.
    case BackupError::invalid: break;
  }
  return l.t(u"backupInvalid");
}

QString backupFromLine(const BackupSummary& summary, const AppLocalizations& l) {
  const QString date = formatDate(summary.createdAt.toLocalTime(), u"yMMMd", l.languageCode());
  // Keeps what stands before the first '+': "2.0.1+45" gives "2.0.1", and a version without '+'
  // stays whole.
  const QString app = summary.appVersion.section(QLatin1Char('+'), 0, 0);
  return l.t(u"backupFrom").replace(QStringLiteral("{date}"), date).replace(QStringLiteral("{app}"), app);
}

QStringList countLines(const BackupSummary& summary, const AppLocalizations& l) {
  static const std::pair<const char*, const char*> kItems[] = {
      {"bookmarks", "backupCountBookmarks"},        {"prayer_log", "backupCountPrayerLog"},
      {"quran_last_read", "backupCountLastRead"},   {"surah_reads", "backupCountSurahReads"},
      {"khatam_completions", "backupCountKhatams"}, {"custom_reminders", "backupCountReminders"},
  };
  const QString bullet = QStringLiteral("•  ");
  QStringList lines;
  for (const auto& [table, key] : kItems) {
    qsizetype n = 0;
    for (const auto& [name, count] : summary.counts) {
      // A table missing from the counts keeps 0 and gets no line; if a name occurs twice, the last
      // count wins.
      if (name == QLatin1String(table)) n = count;
    }
    if (n <= 0) continue;
    // A text without {n} passes through replace unchanged, so an item can go without its number.
    lines << bullet + l.t(key).replace(QStringLiteral("{n}"), QString::number(n));
  }
  if (summary.prefs > 0)
    lines << bullet + l.t(u"backupCountPrefs").replace(QStringLiteral("{n}"), QString::number(summary.prefs));
  return lines;
}

QString resultText(const ImportResult& result, const AppLocalizations& l) {
  return l.t(result.refreshed ? "backupRestoredN" : "backupRestoredLater")
      .replace(QStringLiteral("{n}"), QString::number(result.total()));
}

}  // namespace backup_texts
