/*
 * Puts the permission request in front of storing a switch, for the models derived from this one.
 */
#include "app/features/notifications/presentation/notifications_block_model.h"

#include "app/features/notifications/presentation/notification_permission.h"
#include "app/l10n/app_localizations.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>

namespace {

constexpr int kPermissionMessageMs = 4000;

}  // namespace

void NotificationsBlockModel::switchWithPermission(bool on, const std::function<void()>& store) {
  if (!on) {
    store();
    return;
  }
  // The continuation belongs to the application object, so a grant that arrives after this model
  // is destroyed still stores; only the refusal message needs the model, hence the guard.
  QPointer<NotificationsBlockModel> guard(this);
  QFuture<void> done = container().read(notificationPermissionProvider)().then(
      QCoreApplication::instance(), [guard, store](QFuture<bool> answer) {
        if (permissionGranted(answer)) {
          store();
        } else if (guard) {
          emit guard->message(AppLocalizations::of(guard.data()).t(u"notifPermissionDenied"), kPermissionMessageMs);
        }
      });
  Q_UNUSED(done);
}
