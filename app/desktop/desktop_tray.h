#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/state/state_container.h"
#include "app/desktop/tray_text.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/tray_manager_backend.h"

#include <QFuture>
#include <QLocale>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The texts of a language setting without a screen, by the interface's own rule (appLanguage):
// "system" resolves the platform's preferred languages against en, id and ar ("in" reads
// Indonesian, "fr" English); another setting reads its language, English when not en, id or ar.
AppLocalizations localizationsFor(const QString& setting,
                                  const QStringList& platformLanguages = QLocale::system().uiLanguages());

// The icon file of the tray, below the assets folder: a Windows icon on Windows, a PNG elsewhere.
QString trayIconAsset();

// Keeps the tray icon's tooltip and menu in step with the settings, the clock and today's prayer
// times (at every minute of the local clock and on every settings change; only what differs from the
// last applied state reaches the backend) and turns clicks into desktop commands through the on-action
// function. Everything runs on the UI thread.
class DesktopTray final : public QObject, public TrayListener {
  Q_OBJECT
 public:
  using OnAction = std::function<QFuture<void>(const QString& command)>;
  DesktopTray(StateContainer& container, std::shared_ptr<TrayManagerBackend> backend, OnAction onAction,
              QObject* parent = nullptr);
  ~DesktopTray() override;

  // Listens to the icon, shows it, refreshes, then follows the settings and the minute tick. An
  // icon that cannot be shown gives one "[tray] no icon:" line and the tray stays off.
  void init();
  // Builds title, tooltip and menu and applies what changed; a failure is one "[tray] refresh
  // failed:" line and changes nothing.
  void refresh();
  // Stops following the minute tick and the settings, stops listening and removes the icon.
  void dispose();

  void onTrayMenuItemClick(const QString& key) override;
  void onTrayIconMouseDown() override;
  void onTrayIconRightMouseDown() override;

  // Applies what differs from the last applied state; the title is only remembered (a tray shows
  // no text beside its icon).
  void _apply(const QList<TrayEntry>& entries, const QString& title, const QString& tooltip);
  static bool _sameEntry(const TrayEntry& a, const TrayEntry& b) { return a == b; }

  bool isRunning() const { return _minuteSubscription.has_value(); }
  const std::optional<QString>& lastTitle() const { return _lastTitle; }
  const std::optional<QString>& lastTooltip() const { return _lastTooltip; }
  const std::optional<QList<TrayEntry>>& lastEntries() const { return _lastEntries; }

 private:
  StateContainer* _container;
  std::shared_ptr<TrayManagerBackend> _backend;
  OnAction _onAction;
  std::optional<QMetaObject::Connection> _minuteSubscription;
  std::optional<QMetaObject::Connection> _settingsSubscription;
  std::optional<QString> _lastTitle;
  std::optional<QString> _lastTooltip;
  std::optional<QList<TrayEntry>> _lastEntries;
};
