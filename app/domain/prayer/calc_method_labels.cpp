/*
 * Supplies the choices for calculation method, Asr rule and Imsak offset, and turns each value
 * into a label or description. The functions keep no state; apart from one fixed name, texts come
 * from the localizations passed in.
 */
#include "app/domain/prayer/calc_method_labels.h"

#include "app/l10n/app_localizations.h"

QList<CalcMethod> calcMethodChoices() {
  return {CalcMethod::muslimWorldLeague, CalcMethod::isna,   CalcMethod::egyptian, CalcMethod::ummAlQura,
          CalcMethod::karachi,           CalcMethod::tehran, CalcMethod::singapore};
}

QList<AsrMethod> asrMethodChoices() { return {AsrMethod::standard, AsrMethod::hanafi}; }

QList<qint64> imsakOffsetChoices() { return {-1, 0, 5, 10, 15}; }

QString calcMethodLabel(CalcMethod method, const AppLocalizations& l) {
  // With no default branch, a compiler can warn when a new enumerator lacks a case. Singapore
  // breaks out to the final return, which also gives a value outside the enumerators a text.
  switch (method) {
    case CalcMethod::muslimWorldLeague: return l.calcMwlName();
    case CalcMethod::isna: return QStringLiteral("ISNA");
    case CalcMethod::egyptian: return l.calcEgyptianName();
    case CalcMethod::ummAlQura: return l.ummAlQuraName();
    case CalcMethod::karachi: return l.calcKarachiName();
    case CalcMethod::tehran: return l.calcTehranName();
    case CalcMethod::singapore: break;
  }
  return l.calcSingaporeName();
}

QString calcMethodDescription(CalcMethod method, const AppLocalizations& l) {
  switch (method) {
    case CalcMethod::muslimWorldLeague: return l.calcMwlDesc();
    case CalcMethod::isna: return l.calcIsnaDesc();
    case CalcMethod::egyptian: return l.calcEgyptianDesc();
    case CalcMethod::ummAlQura: return l.calcUmmAlQuraDesc();
    case CalcMethod::karachi: return l.calcKarachiDesc();
    case CalcMethod::tehran: return l.calcTehranDesc();
    case CalcMethod::singapore: break;
  }
  return l.calcSingaporeDesc();
}

// Every value other than hanafi reads as standard, here and in the description.
QString asrMethodLabel(AsrMethod method, const AppLocalizations& l) {
  return l.t(method == AsrMethod::hanafi ? u"asrHanafi" : u"asrStandard");
}

QString asrMethodDescription(AsrMethod method, const AppLocalizations& l) {
  return method == AsrMethod::hanafi ? l.asrHanafiDesc() : l.asrStandardDesc();
}

// The two special values must be tested before the minutes text, or -1 would be shown as a number
// of minutes.
QString imsakOffsetLabel(qint64 minutes, const AppLocalizations& l) {
  if (minutes == -1) return l.imsakOffsetAuto();
  if (minutes == 0) return l.imsakOffsetOff();
  return l.imsakOffsetMin(int(minutes));
}

// Off (0) shares the description of the minute offsets; only -1 has its own.
QString imsakOffsetDescription(qint64 minutes, const AppLocalizations& l) {
  return minutes == -1 ? l.imsakOffsetAutoDesc() : l.imsakOffsetDesc();
}
