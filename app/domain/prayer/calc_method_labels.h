#pragma once

#include "app/core/settings/settings_enums.h"

#include <QList>
#include <QString>

class AppLocalizations;

// Display texts of the settings that shape the prayer times besides the place, as the choosers,
// the settings screen and the printed timetable show them.

// The methods, Asr rules and Imsak offsets in the order the choosers offer them.
QList<CalcMethod> calcMethodChoices();
QList<AsrMethod> asrMethodChoices();
QList<qint64> imsakOffsetChoices();  // -1 (automatic), 0 (off), 5, 10, 15

// "Muslim World League", ..., and for singapore the text of calcSingaporeName.
QString calcMethodLabel(CalcMethod method, const AppLocalizations& l);
QString calcMethodDescription(CalcMethod method, const AppLocalizations& l);
QString asrMethodLabel(AsrMethod method, const AppLocalizations& l);
QString asrMethodDescription(AsrMethod method, const AppLocalizations& l);
// "Automatic", "Off", or "{n} min before Fajr" for any other value (also one no chooser offers).
QString imsakOffsetLabel(qint64 minutes, const AppLocalizations& l);
QString imsakOffsetDescription(qint64 minutes, const AppLocalizations& l);
