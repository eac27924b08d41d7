/*
 * Keeps the rows of one month for the screen and turns the same rows into a PDF or a printout. The
 * shown month and the settings go into rebuild(), which fills _timetable and from it the view's
 * rows and flags. document() and printDocument() pass _timetable on to the PDF code, so paper and
 * screen agree on the times. Changing the month, the settings, the Hijri service, the day or the
 * interface language runs rebuild() again.
 */
#include "app/features/prayer_times/presentation/timetable_screen_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/core/util/print_pages.h"
#include "app/core/util/save_file.h"
#include "app/domain/prayer/calc_method_labels.h"
#include "app/features/prayer_times/data/timetable_pdf.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcTimetable, "tavrel.timetable", QtInfoMsg)
}  // namespace

TimetableScreenModel::TimetableScreenModel(QObject* parent) : ViewModel(parent) { start(); }

TimetableScreenModel::TimetableScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  start();
}

void TimetableScreenModel::start() {
  const QDate today = read(dayTickProvider);
  // Set before the connections below, since rebuild() needs a valid month. A new day later
  // refreshes the rows but does not move the month, so the user stays on the page they chose.
  _month = QDate(today.year(), today.month(), 1);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &TimetableScreenModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider, hijriServiceProvider, dayTickProvider);
}

QString TimetableScreenModel::language() const { return AppLocalizations::of(this).languageCode(); }

// Stepping from the 1st cannot be cut short by a shorter month, and the year follows: 1 January
// 2027 goes to 1 December 2026.
void TimetableScreenModel::previousMonth() { showMonth(_month.addMonths(-1)); }

void TimetableScreenModel::nextMonth() { showMonth(_month.addMonths(1)); }

void TimetableScreenModel::showMonth(QDate month) {
  // An invalid date leaves the shown month as it is.
  if (!month.isValid()) return;
  // Any day of the month will do: 17 March becomes 1 March, which keeps _month on a first day.
  _month = QDate(month.year(), month.month(), 1);
  rebuild();
}

void TimetableScreenModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const QString lang = language();
  // Both coordinates are needed; one alone does not count as a place.
  _hasPlace.set(settings->locationLat.has_value() && settings->locationLng.has_value());
  _monthTitle.set(formatDate(_month, u"yMMMM", lang));
  _fileName.set(timetableFileName(_month));
  // Empty without a place. The flags below then turn false and the row of today becomes -1, with
  // no special case.
  _timetable = timetableRows(read(hijriServiceProvider), lang, _month.month(), *settings, _month.year(),
                             read(timeZoneProvider).value_or(QTimeZone::systemTimeZone()));
  _hasImsak.set(timetableHasImsak(_timetable));
  // One day with an empty Hijri label is enough, so a month that straddles the calendar's limit is
  // flagged as well.
  _outsideHijriRange.set(
      std::any_of(_timetable.begin(), _timetable.end(), [](const TimetableRow& r) { return r.hijriLabel.isEmpty(); }));
  const QDate today = read(dayTickProvider);
  std::vector<Row> rows;
  rows.reserve(_timetable.size());
  for (const TimetableRow& r : _timetable) {
    QStringList times;
    // Pointers avoid copying the six date-times. Their order is the order of the times in the row.
    for (const QDateTime* t : {&r.fajr, &r.sunrise, &r.dhuhr, &r.asr, &r.maghrib, &r.isha}) {
      times << formatClock(*t, lang);
    }
    // The values follow the order of Row's fields. A day without Imsak gets an empty text, so the
    // row keeps its shape.
    rows.push_back({r.date.date().day(), formatDate(r.date, u"EEE d", lang), r.hijriLabel,
                    r.imsak ? formatClock(*r.imsak, lang) : QString(), times, r.date.date() == today});
  }
  // Passed without a move, because the search below still reads the vector.
  _rows.set(rows);
  const auto todayAt = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.today; });
  // A zero-based index: on 14 December it is 13 while December is shown, and -1 in another month.
  _todayRow.set(todayAt == rows.end() ? -1 : int(todayAt - rows.begin()));
}

QByteArray TimetableScreenModel::document(QString* error) const {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const AppLocalizations l = AppLocalizations::of(this);
  // The mosque name goes in as stored, since paintTimetable trims it and ignores a blank one. A
  // place without a label gives an empty text.
  return timetablePdf(_timetable, l.languageCode(), settings->masjidName, calcMethodLabel(settings->calcMethod, l),
                      settings->locationLabel.value_or(QString()), _monthTitle, error);
}

QString TimetableScreenModel::savePdf() {
  const AppLocalizations l = AppLocalizations::of(this);
  QString error;
  const QByteArray bytes = document(&error);
  // An empty array is the sign of failure. It is checked before the dialog, so the user is not
  // asked for a path when there is nothing to save.
  if (bytes.isEmpty()) {
    diag(lcTimetable(), "document failed", error);
    return l.saveFailed(error);
  }
  const QString path = read(saveFileChooserProvider)(_fileName);
  // Cancelling gives an empty path and so no message.
  if (path.isEmpty()) return {};
  if (const auto failed = writeFileAtomically(path, bytes)) {
    diag(lcTimetable(), "save failed", *failed);
    return l.saveFailed(*failed);
  }
  return l.supportSaved();
}

void TimetableScreenModel::printDocument() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const AppLocalizations l = AppLocalizations::of(this);
  const QString methodLabel = calcMethodLabel(settings->calcMethod, l);
  const QString place = settings->locationLabel.value_or(QString());
  QString error;
  // The callback captures this call's locals by reference, so it must not be kept beyond the call.
  // It paints through the same function as the PDF.
  const PrintOutcome outcome = printPages(
      _fileName,
      [&](QPagedPaintDevice& printer, QString* failure) {
        return paintTimetable(printer, _timetable, l.languageCode(), settings->masjidName, methodLabel, place,
                              _monthTitle, failure);
      },
      &error);
  // Failures go to the log alone; the view gets no message, and other outcomes pass without a
  // trace.
  if (outcome == PrintOutcome::failed) diag(lcTimetable(), "print failed", error);
}
