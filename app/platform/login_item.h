#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>

// Start at login: the program starts with the user's session, with "--hidden", and waits in the
// tray. The settings switch and the onboarding step use LoginItemGateway; no failure reaches
// them as an error (it is logged "[login-item] ..." and the state reads as off).

// The platform's start-at-login service for one entry (name, program, arguments). Failures throw
// std::runtime_error.
class LaunchAtStartup {
 public:
  virtual ~LaunchAtStartup() = default;
  // Whether the entry is on: present, for this program and arguments, not turned off by the user.
  virtual bool isEnabled() = 0;
  // Writes the entry afresh (also over one the user turned off).
  virtual void enable() = 0;
  // Removes the entry; nothing to do when there is none.
  virtual void disable() = 0;
};

// Linux: the XDG autostart entry "<autostart folder>/tavrel.desktop", written atomically, with
// Exec= the program quoted by the Desktop Entry rules, a blank and the arguments. It is on when the
// file parses, its Exec is exactly that line, and neither "Hidden=true" nor
// "X-GNOME-Autostart-enabled=false" (the user's way to turn it off) is in it.
class XdgAutostart final : public LaunchAtStartup {
 public:
  // autostartDir: "$XDG_CONFIG_HOME/autostart" (default folder: defaultAutostartDir()).
  XdgAutostart(QString autostartDir, QString appName, QString program, QStringList arguments);

  static QString defaultAutostartDir();

  bool isEnabled() override;
  void enable() override;
  void disable() override;

  QString filePath() const;
  // The Exec value as written in the file.
  QString execLine() const;

 private:
  QString _dir;
  QString _appName;
  QString _program;
  QStringList _arguments;
};

// One argument of an Exec line by the Desktop Entry rules: in double quotes with '"', '`', '$'
// and '\' escaped by a backslash and '%' doubled, then escaped as a string value of the file
// ('\' doubled, line breaks and tabs as \n, \t, \r). The program is always quoted; arguments made
// only of letters, digits and "-_./=:,+@" ("--hidden") are written as they are.
QString desktopExecArgument(const QString& argument);

class LoginItemGateway {
 public:
  virtual ~LoginItemGateway() = default;
  virtual QFuture<bool> isEnabled() = 0;
  // true writes the entry, false removes it.
  virtual QFuture<void> setEnabled(bool on) = 0;
};

// The gateway over the start-at-login service: a failed question is logged "[login-item] state
// unknown: ..." and answers false; a failed change is logged "[login-item] could not add it: ..."
// or "... remove it: ..." and is not passed on.
class LaunchAtStartupGateway final : public LoginItemGateway {
 public:
  explicit LaunchAtStartupGateway(std::shared_ptr<LaunchAtStartup> service) : _service(std::move(service)) {}
  QFuture<bool> isEnabled() override;
  QFuture<void> setEnabled(bool on) override;

 private:
  std::shared_ptr<LaunchAtStartup> _service;
};

// The entry "Tavrel" for the running program with "--hidden". No inputs, never rebuilt.
extern Provider<std::shared_ptr<LoginItemGateway>> loginItemGatewayProvider;
// Whether the entry is on; whoever changes it invalidates this cell afterwards.
extern Provider<QFuture<bool>> loginItemEnabledProvider;
