/*
 * Keeps one feed address up to date and derives the other links from it. rebuild() makes the
 * address from the settings, the language, the time zone and the API host, and runs again when one
 * of them changes. An empty address stands for "no place": the links are then empty and the open
 * and copy actions do nothing. Saving a file does not use the address but computes the days afresh
 * from the settings.
 */
#include "app/features/prayer_times/presentation/add_to_calendar_model.h"

#include "app/core/device/device_channel.h"
#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/core/util/outside_pages.h"
#include "app/core/util/save_file.h"
#include "app/features/prayer_times/data/prayer_ics.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcCalendar, "tavrel.calendar", QtInfoMsg)
}  // namespace

// The zone has a value before start(), so a rebuild that comes ahead of the host's answer still
// makes a usable address.
AddToCalendarModel::AddToCalendarModel(QObject* parent) : ViewModel(parent), _timeZone(QStringLiteral("UTC")) {
  start();
  // The links wait for the host's time zone; a host without one gives "UTC".
  DeviceChannel::timeZoneId().then(this, [this](const std::optional<QString>& zone) {
    // No answer and an empty answer are treated alike. The rebuild after it replaces the address
    // made with the provisional zone.
    _timeZone = zone && !zone->isEmpty() ? *zone : QStringLiteral("UTC");
    rebuild();
  });
}

// Takes the zone as given and does not ask the host, so no later answer changes the links.
AddToCalendarModel::AddToCalendarModel(StateContainer* container, const QString& timeZoneId, QObject* parent)
    : ViewModel(container, parent), _timeZone(timeZoneId) {
  start();
}

void AddToCalendarModel::start() {
  // The interface language is not among the providers watched below, so it needs its own
  // connection; with the "system" setting it decides the links' language.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &AddToCalendarModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider, apiBaseUrlProvider);
}

QString AddToCalendarModel::language() const {
  const QString setting = read(settingsStateProvider)->locale;
  // An empty setting counts as "system". Other values are brought to their canonical code first.
  return setting == u"system" || setting.isEmpty() ? AppLocalizations::of(this).languageCode()
                                                   : AppLocalizations::canonicalLanguageCode(setting);
}

void AddToCalendarModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  if (!settings->hasPlace()) {
    // hasPlace() tests the address for being empty, so clearing it also turns off the links and
    // the actions.
    _feed.set({});
    return;
  }
  _feed.set(prayerFeedUri(*settings, language(), _timeZone, read(apiBaseUrlProvider).host()));
}

// Computed on each read and not stored, so these three cannot fall out of step with the feed; its
// linksChanged signal covers them too.
QString AddToCalendarModel::webcalUrl() const { return hasPlace() ? webcalUri(_feed) : QString(); }
QString AddToCalendarModel::googleUrl() const { return hasPlace() ? googleAddUri(_feed) : QString(); }
QString AddToCalendarModel::outlookUrl() const { return hasPlace() ? outlookAddUri(_feed) : QString(); }

void AddToCalendarModel::openApple() const {
  if (!hasPlace()) return;
  // The feed's own webcal address goes to the desktop's calendar program; the launcher's answer is
  // not shown.
  try {
    // An answer of false and a thrown std::exception both end in the log, so neither reaches the
    // QML caller.
    if (!read(urlLauncherProvider)(QUrl(webcalUrl()))) diag(lcCalendar(), "open failed", webcalUrl());
  } catch (const std::exception& e) {
    diag(lcCalendar(), "open failed", e);
  }
}

void AddToCalendarModel::openGoogle() const {
  if (hasPlace()) openOutsidePage(QUrl(googleUrl()));
}

void AddToCalendarModel::openOutlook() const {
  if (hasPlace()) openOutsidePage(QUrl(outlookUrl()));
}

QString AddToCalendarModel::copyLink() const {
  if (!hasPlace()) return {};
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(_feed);
  return AppLocalizations::of(this).copied();
}

QString AddToCalendarModel::saveFile() const {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const AppLocalizations l = AppLocalizations::of(this);
  if (!settings->hasPlace()) return {};
  const QDate today = readClock(read(clockProvider)).date();
  // The coordinates are dereferenced here, which relies on the place check above. The days use the
  // provider's time zone or the system's, not the _timeZone that goes into the links.
  const QByteArray bytes =
      buildIcs(icsExportDays(*settings, today, read(timeZoneProvider).value_or(QTimeZone::systemTimeZone())),
               language(), *settings->locationLat, *settings->locationLng)
          .toUtf8();
  // The content is ready before the dialog opens; an empty path means the user cancelled, and
  // nothing is written.
  const QString path = read(saveFileChooserProvider)(QStringLiteral("tavrel-prayer-times.ics"));
  if (path.isEmpty()) return {};
  // A value here is the reason for the failure; no value means the file was written.
  if (const auto failed = writeFileAtomically(path, bytes)) {
    diag(lcCalendar(), "save failed", *failed);
    return l.saveFailed(*failed);
  }
  return l.supportSaved();
}
