#pragma once

// FakeTrayBackend: a tray icon in memory. Calls are logged ("setIcon <path>", "setToolTip <text>",
// "setMenu", "popUpMenu", "destroy", "listen", "unlisten"); the last tooltip and menu are kept.
// `iconError` makes setIcon fail; the test presses the icon's buttons and clicks menu items.

#include "app/platform/tray_manager_backend.h"

#include <QStringList>

#include <stdexcept>

class FakeTrayBackend final : public TrayManagerBackend {
  Q_OBJECT
 public:
  QStringList log;
  bool available = true;
  QString iconError;
  QString menuError;  // makes setMenu fail
  QString toolTip;
  QList<TrayEntry> menu;
  TrayListener* listener = nullptr;

  bool isAvailable() override { return available; }
  void listen(TrayListener* l) override {
    log << "listen";
    listener = l;
  }
  void unlisten(TrayListener* l) override {
    log << "unlisten";
    if (listener == l) listener = nullptr;
  }
  void setIcon(const QString& path) override {
    log << "setIcon " + path;
    if (!iconError.isEmpty()) throw std::runtime_error(iconError.toStdString());
  }
  void setToolTip(const QString& text) override {
    log << "setToolTip " + text;
    toolTip = text;
  }
  void setMenu(const QList<TrayEntry>& entries) override {
    log << "setMenu";
    if (!menuError.isEmpty()) throw std::runtime_error(menuError.toStdString());
    menu = entries;
  }
  void popUpMenu() override { log << "popUpMenu"; }
  void destroy() override { log << "destroy"; }

  const TrayEntry* entry(const QString& key) const {
    for (const auto& e : menu) {
      if (e.key == key) return &e;
    }
    return nullptr;
  }
};
