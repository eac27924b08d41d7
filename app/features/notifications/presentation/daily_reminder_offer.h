#pragma once

#include "app/core/routing/router.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/notifications/daily_kind.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/features/notifications/presentation/notification_permission.h"
#include "app/shared_ui/root_messenger.h"

#include <QFuture>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>

// Offering one daily reminder in place, from any screen: ask for notification permission, switch
// the reminder on and confirm it in the root message area with a way to the notifications screen.
//   C++:  QFuture<bool> on = offerDailyReminder(item, container, DailyKind::evening);
//         auto offer = dailyReminderOffer(item, container, DailyKind::evening);  // run later
//         messenger->show(text, 6000, label, [offer] { offer(); });
//   QML:  ReminderOffers.offerDailyReminder(item, "evening").then(on => ...)
//         const offer = ReminderOffers.dailyReminderOffer(item, "evening")   // a function
//         RootMessenger.show(L10n.t("dailyOfferEvening"), 6000, L10n.t("remindMe"), offer)
using DailyReminderOfferFn = std::function<QFuture<bool>()>;

// What an offer takes when it is made and keeps until it runs.
struct DailyReminderOfferParts {
  QPointer<RootMessenger> messenger;  // none: nothing is shown
  std::shared_ptr<Router> router;     // none: the confirmation has no "change" action
  NotificationPermission permission;
  std::shared_ptr<DailyRemindersNotifier> notifier;
  QString onText;      // "dailyReminderOn"
  QString changeText;  // "dailyReminderChange"
  QString deniedText;  // "notifPermissionDenied"
};

// Running the function: permission; granted → the reminder on, the shown message replaced by
// "dailyReminderOn" with the action "dailyReminderChange" (pushes "/notifications"), answer true;
// refused → the shown message replaced by "notifPermissionDenied", answer false.
DailyReminderOfferFn dailyReminderOffer(DailyReminderOfferParts parts, DailyKind kind);
// The parts taken from the context's language, the root message area, the router and the cells.
DailyReminderOfferFn dailyReminderOffer(QQuickItem* context, StateContainer& container, DailyKind kind);
// False at once when the context is gone or no longer on screen; else the offer, run now.
QFuture<bool> offerDailyReminder(QQuickItem* context, StateContainer& container, DailyKind kind);

// The two entry points for QML.
class ReminderOffers : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // A promise of the offer's answer (false for an unknown kind or a context off screen).
  Q_INVOKABLE QJSValue offerDailyReminder(QQuickItem* context, const QString& kind);
  // A function without arguments that runs the offer and answers a promise of its answer.
  Q_INVOKABLE QJSValue dailyReminderOffer(QQuickItem* context, const QString& kind);
};

// Holds one made offer for the function that dailyReminderOffer gives QML.
class DailyReminderOfferAction : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
 public:
  explicit DailyReminderOfferAction(DailyReminderOfferFn offer, QObject* parent = nullptr)
      : QObject(parent), _offer(std::move(offer)) {}
  // Runs the offer and calls `resolve` with its answer.
  Q_INVOKABLE void run(const QJSValue& resolve);

 private:
  DailyReminderOfferFn _offer;
};

// The chip other screens put beside a daily feature ("remind-<kind>"): shown once the daily
// choices have loaded, while that reminder is off and, for every kind but bedtime, while a place
// is saved.
class RemindMeChipModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

 public:
  explicit RemindMeChipModel(QObject* parent = nullptr);
  RemindMeChipModel(StateContainer* container, QObject* parent);

  QString kind() const { return _kind; }
  void setKind(const QString& kind);
  bool shown() const { return _shown; }

  static bool chipShown(bool loaded, const DailyReminderSettings& s, bool hasPlace, DailyKind kind);

 signals:
  void kindChanged();
  void shownChanged();

 private:
  void start();
  void rebuild();

  VmValue<QString> _kind{this, &RemindMeChipModel::kindChanged};
  VmValue<bool> _shown{this, &RemindMeChipModel::shownChanged};
};
