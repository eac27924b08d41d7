#include "plugins/tray_plugin.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QSystemTrayIcon>

namespace tavrel::plugins {

TrayPlugin::TrayPlugin(QObject* parent) : QObject(parent) {}

TrayPlugin::~TrayPlugin() = default;

bool TrayPlugin::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

QString TrayPlugin::setIcon(const QString& path) {
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) return path + QStringLiteral(": ") + reader.errorString();
  if (!_icon) {
    _menu = std::make_unique<QMenu>();
    _icon = std::make_unique<QSystemTrayIcon>();
    _icon->setContextMenu(_menu.get());
    connect(_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::Trigger) emit trayEvent(QStringLiteral("leftMouseDown"), QString());
      if (reason == QSystemTrayIcon::Context) emit trayEvent(QStringLiteral("rightMouseDown"), QString());
    });
  }
  _icon->setIcon(QIcon(QPixmap::fromImage(image)));
  _icon->show();
  return QString();
}

void TrayPlugin::setToolTip(const QString& text) {
  if (_icon) _icon->setToolTip(text);
}

void TrayPlugin::setMenu(const QVariantList& items) {
  if (!_menu) return;
  // Build the new actions first and swap them in at once, so the menu is never seen half full.
  QList<QAction*> actions;
  for (const QVariant& v : items) {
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
  if (_icon) _icon->hide();
  _icon.reset();
  _menu.reset();
}

}  // namespace tavrel::plugins
