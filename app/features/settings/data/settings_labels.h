#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/l10n/app_localizations.h"

#include <QList>
#include <QString>

#include <optional>

struct UpdateInfo;

// The texts of the settings screens that are made from stored values, in one interface language.
namespace settings_labels {

// The language row and the language sheet: "system" reads as the system choice, the three
// languages by their own names, any other stored code as it stands.
namespace detail {
QString localeLabel(const QString& code, const AppLocalizations& l);
QString localeDesc(const QString& code, const AppLocalizations& l);
}  // namespace detail

// The reading-goal row: "2 × Juz per day", "Al-Kahf · Surah per week" (the target clamped to a
// surah), nothing for a custom goal.
namespace detail {
QString goalLabel(QuranGoalKind kind, qint64 target, const AppLocalizations& l);
}  // namespace detail
// The goal sheet's surah field: "18. Al-Kahf" (clamped the same way).
QString surahFieldLabel(qint64 target);
// A surah number clamped to 1..114.
int clampSurah(qint64 target);

namespace detail {
QString adhanCardLabel(AdhanCardStyle style, const AppLocalizations& l);
QString adhanCardDesc(AdhanCardStyle style, const AppLocalizations& l);
}  // namespace detail

// The line under the settings: the web domain in capitals, the made-with line, the version with
// its build once known, and the update note once the check knows a latest version.
QString footerText(const QString& webDomain, const QString& version, const QString& build,
                   const std::optional<UpdateInfo>& update, const AppLocalizations& l);

// The sum of sizes, negative ones counted as nothing, held at the largest value instead of
// overflowing.
qint64 totalBytes(const QList<qint64>& sizes);

}  // namespace settings_labels
