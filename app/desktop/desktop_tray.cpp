#include "app/desktop/desktop_tray.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/domain/prayer/prayer_day.h"

Q_LOGGING_CATEGORY(lcTray, "tavrel.tray")

AppLocalizations localizationsFor(const QString& setting, const QStringList& platformLanguages) {
  return AppLocalizations(appLanguage(setting, platformLanguages));
}

QString trayIconAsset() {
#ifdef Q_OS_WIN
  return QStringLiteral("assets/desktop/tray_win.ico");
#else
  return QStringLiteral("assets/desktop/tray.png");
#endif
}

namespace {

// Today's times and the mute day's inputs of loaded settings with a place, or nothing.
struct TrayInputs {
  SettingsStatePtr settings;
  QDateTime now;
};

std::optional<TrayInputs> loadedSettings(StateContainer& c) {
  const auto& controller = c.read(settingsControllerProvider);
  if (!controller->isLoaded() || !controller->value()) return std::nullopt;
  return TrayInputs{controller->value(), readClock(c.read(clockProvider))};
}

}  // namespace

DesktopTray::DesktopTray(StateContainer& container, std::shared_ptr<TrayManagerBackend> backend, OnAction onAction,
                         QObject* parent)
    : QObject(parent), _container(&container), _backend(std::move(backend)), _onAction(std::move(onAction)) {}

DesktopTray::~DesktopTray() {
  if (_backend) _backend->unlisten(this);
}

void DesktopTray::init() {
  _backend->listen(this);
  try {
    _backend->setIcon(trayIconAsset());
  } catch (const std::exception& e) {
    diag(lcTray(), "no icon", e);
    return;
  }
  refresh();
  // Later settings only; the value at hand was just applied.
  _settingsSubscription =
      connect(_container->cell(settingsStateProvider), &CellBase::changed, this, [this] { refresh(); });
  // The tooltip's countdown and the next prayer change with the minute: the same boundary tick as
  // the window's countdowns, no timer of its own.
  _minuteSubscription = connect(_container->cell(minuteTickProvider), &CellBase::changed, this, [this] { refresh(); });
}

void DesktopTray::refresh() {
  try {
    const auto inputs = loadedSettings(*_container);
    if (!inputs) return;  // the settings change that loads them refreshes again
    const SettingsState& s = *inputs->settings;
    const QDateTime& now = inputs->now;
    const AppLocalizations texts = localizationsFor(s.locale);
    if (!s.locationLat || !s.locationLng) {
      _apply(trayMenuWithoutPlace(texts), QString(), QStringLiteral("Tavrel"));
      return;
    }
    // A refresh that sees a new date before the day's tick (a late timer after the machine slept)
    // moves the day on.
    if (_container->read(dayTickProvider) != now.date()) _container->invalidate(dayTickProvider);
    const std::optional<PrayerDay>& day = _container->read(prayerDayProvider);
    if (!day) return;
    const PrayerTimes& times = day->times;
    const auto [name, at] = times.next(now);
    _apply(trayMenu(texts, s.prefFor(QStringLiteral("isha")).offset, s.adhanMutedOn, now, times),
           trayTitle(texts, at, s.menuBarShows, now, name), trayTooltip(texts, at, now, name));
  } catch (...) {
    diag(lcTray(), "refresh failed", describeCurrentException());
  }
}

void DesktopTray::_apply(const QList<TrayEntry>& entries, const QString& title, const QString& tooltip) {
  if (tooltip != _lastTooltip) _backend->setToolTip(tooltip);
  bool menuChanged = !_lastEntries || _lastEntries->size() != entries.size();
  for (qsizetype i = 0; !menuChanged && i < entries.size(); ++i)
    menuChanged = !_sameEntry((*_lastEntries)[i], entries[i]);
  if (menuChanged) _backend->setMenu(entries);
  _lastTitle = title;
  _lastTooltip = tooltip;
  _lastEntries = entries;
}

void DesktopTray::onTrayMenuItemClick(const QString& key) {
  if (key.isEmpty()) return;
  if (key != u"muteToday") {
    if (_onAction) _onAction(key);
    return;
  }
  try {
    const auto inputs = loadedSettings(*_container);
    if (!inputs || !inputs->settings->locationLat || !inputs->settings->locationLng) return;
    const SettingsState& s = *inputs->settings;
    const std::optional<PrayerDay> today = _container->read(prayerDayProvider);
    if (!today) return;
    const QString day = muteDay(today->times, inputs->now, s.prefFor(QStringLiteral("isha")).offset);
    // The settings listener redraws the entry; the planner re-plans on the same change.
    _container->read(settingsControllerProvider)->mutate([day](const SettingsState& current) {
      if (current.adhanMutedOn == day) return current.copyWith({.adhanMutedOn = nullptr});
      return current.copyWith({.adhanMutedOn = day});
    });
  } catch (...) {
    diag(lcTray(), "mute failed", describeCurrentException());
  }
}

void DesktopTray::onTrayIconMouseDown() {
  if (_onAction) _onAction(QStringLiteral("open"));
}

void DesktopTray::onTrayIconRightMouseDown() { _backend->popUpMenu(); }

void DesktopTray::dispose() {
  if (_minuteSubscription) disconnect(*_minuteSubscription);
  _minuteSubscription.reset();
  if (_settingsSubscription) disconnect(*_settingsSubscription);
  _settingsSubscription.reset();
  _backend->unlisten(this);
  _backend->destroy();
}
