#pragma once

#include <QImage>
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
//
// A program started with the session may run before the panel that hosts tray icons. Qt decides
// once per process, at its first tray question, whether icons go to a StatusNotifierWatcher, so
// no Qt tray is made while neither a watcher nor an XEmbed tray exists: the icon, tooltip and menu
// are kept, the watcher's name on the session bus is followed, and the icon is made when it
// appears (and made anew when the panel restarts and the watcher comes back).
class TrayPlugin : public QObject {
  Q_OBJECT
 public:
  explicit TrayPlugin(QObject* parent);
  ~TrayPlugin() override;

  // Whether the desktop has a tray now.
  Q_INVOKABLE bool isAvailable() const;
  // Shows the icon from an image file, or keeps it for when a tray appears; the error text when
  // the file cannot be read, else nothing.
  Q_INVOKABLE QString setIcon(const QString& path);
  Q_INVOKABLE void setToolTip(const QString& text);
  // Replaces the menu: maps with "key", "label", "enabled" and, for a checkbox entry, "ticked";
  // the key "-" is a separator.
  Q_INVOKABLE void setMenu(const QVariantList& items);
  // Opens the menu at the icon unless it is open already.
  Q_INVOKABLE void popUpMenu();
  // Removes the icon (and forgets it: a tray appearing later shows nothing).
  Q_INVOKABLE void destroy();
  // Whether a Qt tray icon exists now (tests).
  bool isShown() const { return _icon != nullptr; }

 signals:
  void trayEvent(const QString& name, const QString& key);

 private:
  void watchForTrayHost();
  void onTrayHostAppeared();
  void makeIcon();
  void fillMenu();

  std::unique_ptr<QMenu> _menu;
  std::unique_ptr<QSystemTrayIcon> _icon;
  // What the icon shows, kept for when it is made (again).
  QImage _image;
  QString _toolTip;
  QVariantList _menuItems;
  bool _wanted = false;  // setIcon was called and destroy was not
};

}  // namespace tavrel::plugins
