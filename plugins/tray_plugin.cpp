#include "plugins/tray_plugin.h"

#include "host_api/image_file.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#ifdef TAVREL_TRAY_HOST_WATCH
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace tavrel::plugins {

namespace {

#ifdef TAVREL_TRAY_HOST_WATCH
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

bool watcherRegistered() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kWatcherService).value();
}

// Whether an X11 tray (the owner of the "_NET_SYSTEM_TRAY_S<screen>" selection) runs, asked on a
// connection of our own so that Qt's one-time tray decision is not taken early.
bool xembedTrayRunning() {
  if (QGuiApplication::platformName() != u"xcb") return false;
  int screen = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screen);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return false;
  }
  const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
  bool running = false;
  if (xcb_intern_atom_reply_t* atom =
          xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr)) {
    if (atom->atom != XCB_ATOM_NONE) {
      if (xcb_get_selection_owner_reply_t* owner =
              xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr)) {
        running = owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
      }
    }
    std::free(atom);
  }
  xcb_disconnect(c);
  return running;
}
#endif

// Whether a tray host exists now, without asking Qt before one does.
bool trayHostRunning() {
#ifdef TAVREL_TRAY_HOST_WATCH
  if (!watcherRegistered() && !xembedTrayRunning()) return false;
#endif
  return QSystemTrayIcon::isSystemTrayAvailable();
}

}  // namespace

TrayPlugin::TrayPlugin(QObject* parent) : QObject(parent) { watchForTrayHost(); }

TrayPlugin::~TrayPlugin() = default;

void TrayPlugin::watchForTrayHost() {
#ifdef TAVREL_TRAY_HOST_WATCH
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  auto* watcher = new QDBusServiceWatcher(kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration, this);
  connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayPlugin::onTrayHostAppeared);
#endif
}

void TrayPlugin::onTrayHostAppeared() {
  if (!_wanted) return;
  // A panel that restarts forgets the items it knew: the icon registers anew with the new watcher.
  _icon.reset();
  makeIcon();
}

bool TrayPlugin::isAvailable() const { return _icon ? QSystemTrayIcon::isSystemTrayAvailable() : trayHostRunning(); }

void TrayPlugin::makeIcon() {
  if (_icon || !trayHostRunning()) return;
  if (!_menu) {
    _menu = std::make_unique<QMenu>();
    fillMenu();
  }
  _icon = std::make_unique<QSystemTrayIcon>();
  _icon->setContextMenu(_menu.get());
  connect(_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) emit trayEvent(QStringLiteral("leftMouseDown"), QString());
    if (reason == QSystemTrayIcon::Context) emit trayEvent(QStringLiteral("rightMouseDown"), QString());
  });
  _icon->setIcon(QIcon(QPixmap::fromImage(_image)));
  _icon->setToolTip(_toolTip);
  _icon->show();
}

QString TrayPlugin::setIcon(const QString& path) {
  QString error;
  const QImage image = host_api::readImageFile(path, {}, &error);
  if (image.isNull()) return path + QStringLiteral(": ") + error;
  _image = image;
  _wanted = true;
  if (_icon)
    _icon->setIcon(QIcon(QPixmap::fromImage(_image)));
  else
    makeIcon();
  return QString();
}

void TrayPlugin::setToolTip(const QString& text) {
  _toolTip = text;
  if (_icon) _icon->setToolTip(text);
}

void TrayPlugin::setMenu(const QVariantList& items) {
  _menuItems = items;
  if (_menu) fillMenu();
}

void TrayPlugin::fillMenu() {
  // Build the new actions first and swap them in at once, so the menu is never seen half full.
  QList<QAction*> actions;
  for (const QVariant& v : _menuItems) {
    const QVariantMap item = v.toMap();
    const QString key = item.value(QStringLiteral("key")).toString();
    auto* action = new QAction(_menu.get());
    if (key == u"-") {
      action->setSeparator(true);
    } else {
      action->setText(item.value(QStringLiteral("label")).toString());
      action->setEnabled(item.value(QStringLiteral("enabled"), true).toBool());
      const QVariant ticked = item.value(QStringLiteral("ticked"));
      const bool checkable = ticked.isValid() && !ticked.isNull();
      if (checkable) {
        action->setCheckable(true);
        action->setChecked(ticked.toBool());
      }
      // A click does not toggle the tick by itself: the program answers with a new menu.
      connect(action, &QAction::triggered, this, [this, action, key, checkable, on = ticked.toBool()] {
        if (checkable) action->setChecked(on);
        emit trayEvent(QStringLiteral("menuItemClick"), key);
      });
    }
    actions << action;
  }
  _menu->clear();  // deletes the old actions, which the menu owns
  _menu->addActions(actions);
}

void TrayPlugin::popUpMenu() {
  if (!_menu || !_icon || _menu->isVisible()) return;
  const QRect at = _icon->geometry();
  _menu->popup(at.isValid() ? at.center() : QCursor::pos());
}

void TrayPlugin::destroy() {
  _wanted = false;
  if (_icon) _icon->hide();
  _icon.reset();
  _menu.reset();
}

}  // namespace tavrel::plugins
