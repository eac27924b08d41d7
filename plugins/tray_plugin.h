#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace tavrel::plugins {

// The tray icon with its menu (slot "tray"): QSystemTrayIcon and a QMenu of QActions. On Linux
// Qt exports the icon as a StatusNotifierItem with a com.canonical.dbusmenu menu when a
// StatusNotifierWatcher runs, else as an XEmbed icon. Events go out as trayEvent with
// "leftMouseDown", "rightMouseDown" and "menuItemClick" (with the item's key).
class TrayPlugin : public QObject {
  Q_OBJECT
 public:
  explicit TrayPlugin(QObject* parent);
  ~TrayPlugin() override;

  // Whether the desktop has a tray at all.
  Q_INVOKABLE bool isAvailable() const;
  // Shows the icon from an image file; the error text, or nothing when shown.
  Q_INVOKABLE QString setIcon(const QString& path);
  Q_INVOKABLE void setToolTip(const QString& text);
  // Replaces the menu: maps with "key", "label", "enabled" and, for a checkbox entry, "ticked";
  // the key "-" is a separator.
  Q_INVOKABLE void setMenu(const QVariantList& items);
  // Opens the menu at the icon unless it is open already.
  Q_INVOKABLE void popUpMenu();
  // Removes the icon.
  Q_INVOKABLE void destroy();

 signals:
  void trayEvent(const QString& name, const QString& key);

 private:
  std::unique_ptr<QMenu> _menu;
  std::unique_ptr<QSystemTrayIcon> _icon;
};

}  // namespace tavrel::plugins
