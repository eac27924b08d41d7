#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QObject>
#include <QString>

#include <functional>

// What the notifications screen's model and the models of its blocks share: outcomes as `message`
// (a text in the interface language, which the screen shows at the bottom) and the permission
// asked before a switch goes on.
class NotificationsBlockModel : public ViewModel {
  Q_OBJECT

 public:
  using ViewModel::ViewModel;

 signals:
  void message(const QString& text, int durationMs);

 protected:
  // Stores a switch: switching off at once; switching on asks for notification permission first.
  // A refusal stores nothing and comes back as `message` while this model still exists.
  void switchWithPermission(bool on, const std::function<void()>& store);
};
