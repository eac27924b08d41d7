/*
 * Offers to switch on a daily reminder: asks for the notification permission, stores the choice if
 * it is granted, then shows a message with the result. The core function works on collected parts,
 * and the overloads above it gather these from the container. For QML, the offer is wrapped in an
 * action object whose run method settles a JavaScript promise. The chip model separately decides
 * whether a button for such an offer is shown, following the settings and the presence of prayer
 * times.
 */
#include "app/features/notifications/presentation/daily_reminder_offer.h"

#include "app/features/notifications/presentation/reminder_sections_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace {

constexpr int kMessageMs = 4000;

// Tests the window and not the item: a hidden item in a visible window still counts as on screen.
bool onScreen(QQuickItem* context) { return context && context->window() && context->window()->isVisible(); }

}  // namespace

// Only builds the function; nothing is asked until it is called. The parts are held by value, so
// the call does not depend on the view that made it.
DailyReminderOfferFn dailyReminderOffer(DailyReminderOfferParts parts, DailyKind kind) {
  return [parts = std::move(parts), kind]() -> QFuture<bool> {
    // The continuations run in the application object's thread, where the messenger may be used.
    // The first one itself returns a future, so unwrap is needed to flatten the result to
    // QFuture<bool>.
    return parts.permission()
        .then(QCoreApplication::instance(),
              [parts, kind](QFuture<bool> answer) -> QFuture<bool> {
                const bool granted = permissionGranted(answer);
                // A refusal skips the store but still supplies a finished future, so both cases go
                // on through the same continuation.
                QFuture<bool> stored = granted ? parts.notifier->setKind(kind, true) : QtFuture::makeReadyFuture(false);
                return stored.then(QCoreApplication::instance(), [parts, granted](QFuture<bool>) {
                  if (RootMessenger* m = parts.messenger.data()) {
                    // Clears the message on display first, so that the answer takes its place.
                    m->dismiss();
                    if (!granted) {
                      m->show(parts.deniedText, kMessageMs);
                    } else if (parts.router) {
                      // The message's button holds the router weakly, so a message still on
                      // display does not keep it alive; a press after the router has gone does
                      // nothing.
                      std::weak_ptr<Router> router = parts.router;
                      m->show(parts.onText, kMessageMs, parts.changeText, [router] {
                        if (auto r = router.lock()) r->push(QStringLiteral("/notifications"));
                      });
                    } else {
                      m->show(parts.onText, kMessageMs);
                    }
                  }
                  // The caller receives the permission answer, not the result of the store.
                  return granted;
                });
              })
        .unwrap();
  };
}

// Reads the texts and services now, not when the function is called. The messages therefore keep
// the language in use at this moment, even if the context item is gone by then.
DailyReminderOfferFn dailyReminderOffer(QQuickItem* context, StateContainer& container, DailyKind kind) {
  const AppLocalizations l = context ? AppLocalizations::of(context) : AppLocalizations::of(nullptr);
  return dailyReminderOffer(DailyReminderOfferParts{.messenger = rootMessengerKey.currentState(),
                                                    .router = container.read(routerProvider),
                                                    .permission = container.read(notificationPermissionProvider),
                                                    .notifier = container.read(dailyRemindersNotifierProvider),
                                                    .onText = l.t(u"dailyReminderOn"),
                                                    .changeText = l.t(u"dailyReminderChange"),
                                                    .deniedText = l.t(u"notifPermissionDenied")},
                            kind);
}

QFuture<bool> offerDailyReminder(QQuickItem* context, StateContainer& container, DailyKind kind) {
  // With no visible window the permission is not asked for, and the answer is false.
  if (!onScreen(context)) return QtFuture::makeReadyFuture(false);
  return dailyReminderOffer(context, container, kind)();
}

// ---- QML ----

namespace {

// Runs an action object's offer inside a promise.
const char* kPromise = R"((function (action) {
  return new Promise(function (resolve) { action.run(resolve); });
}))";
// Unlike kPromise, this gives script a function: the offer starts only when that is called, and
// each call makes a new promise. The outer parentheses make the source an expression, so that
// evaluate returns the function itself.
const char* kFunction = R"((function (action) {
  return function () { return new Promise(function (resolve) { action.run(resolve); }); };
}))";

QJSValue wrap(QJSEngine* engine, const char* source, DailyReminderOfferFn offer) {
  auto* action = new DailyReminderOfferAction(std::move(offer));
  // The action has no parent; the engine owns it and may collect it once script no longer refers
  // to it.
  QJSEngine::setObjectOwnership(action, QJSEngine::JavaScriptOwnership);
  return engine->evaluate(QString::fromLatin1(source)).call({engine->newQObject(action)});
}

}  // namespace

void DailyReminderOfferAction::run(const QJSValue& resolve) {
  QJSValue done = resolve;
  QFuture<void> f = _offer().then(this, [done](QFuture<bool> answer) mutable {
    bool ok = false;
    try {
      ok = answer.result();
    } catch (...) {
      // A failure is reported as false, since the promise was given only its resolve function.
      ok = false;
    }
    done.call({ok});
  });
  Q_UNUSED(f);
}

// An unknown kind, a missing container or an item off screen still gives a promise, resolved to
// false, so script can chain on it in the same way. Without an engine no promise can be made, and
// the result is undefined.
QJSValue ReminderOffers::offerDailyReminder(QQuickItem* context, const QString& kind) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  const std::optional<DailyKind> k = reminder_rows::dailyKindOf(kind);
  StateContainer* c = StateContainer::instance();
  if (!k || !c || !onScreen(context)) return engine->evaluate(QStringLiteral("Promise.resolve(false)"));
  // The item is held through a QPointer, which turns null if it is destroyed; the free function
  // then answers false. The leading :: is needed because the member of the same name hides that
  // function.
  return wrap(engine, kPromise,
              [context = QPointer<QQuickItem>(context), c, k] { return ::offerDailyReminder(context.data(), *c, *k); });
}

// Does not test whether the item is on screen, as the returned function may be called later. The
// fallback is likewise a function that returns a promise.
QJSValue ReminderOffers::dailyReminderOffer(QQuickItem* context, const QString& kind) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  const std::optional<DailyKind> k = reminder_rows::dailyKindOf(kind);
  StateContainer* c = StateContainer::instance();
  if (!k || !c) return engine->evaluate(QStringLiteral("(function () { return Promise.resolve(false); })"));
  return wrap(engine, kFunction, ::dailyReminderOffer(context, *c, *k));
}

// ---- chip ----

RemindMeChipModel::RemindMeChipModel(QObject* parent) : ViewModel(parent) { start(); }

RemindMeChipModel::RemindMeChipModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  start();
}

void RemindMeChipModel::start() {
  onChange([this] { rebuild(); }, dailyRemindersProvider, hasPrayerTimesProvider);
}

void RemindMeChipModel::setKind(const QString& kind) {
  if (_kind.set(kind)) rebuild();
}

// The chip waits for the stored settings, so it does not appear briefly for a reminder that is
// already on. Bedtime is the one kind that needs no place: with no place set, its chip can show
// while the others stay hidden.
bool RemindMeChipModel::chipShown(bool loaded, const DailyReminderSettings& s, bool hasPlace, DailyKind kind) {
  return loaded && !s.isOn(kind) && (hasPlace || kind == DailyKind::bedtime);
}

void RemindMeChipModel::rebuild() {
  const std::optional<DailyKind> k = reminder_rows::dailyKindOf(_kind);
  // A kind that is not recognised hides the chip, and the short circuit keeps the empty optional
  // from being read.
  const bool shown = k && chipShown(read(dailyRemindersNotifierProvider)->isLoaded(), read(dailyRemindersProvider),
                                    read(hasPrayerTimesProvider), *k);
  _shown.set(shown);
}
