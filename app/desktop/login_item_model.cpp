/*
 * Mirrors the login-item cell into a property and passes switch requests to the gateway; the
 * property follows the cell and is not set from the requested value.
 */
#include "app/desktop/login_item_model.h"

#include "app/core/viewmodel/js_promise.h"
#include "app/platform/login_item.h"

Q_LOGGING_CATEGORY(lcLoginItemModel, "tavrel.login-item")

LoginItemModel::LoginItemModel(QObject* parent) : ViewModel(parent) {
  onChange([this] { follow(_enabled, read(loginItemEnabledProvider)); }, loginItemEnabledProvider);
}

QJSValue LoginItemModel::setEnabled(bool on) {
  StateContainer* c = &container();
  // Runs only after the gateway succeeds and while this model still exists.
  QFuture<void> done =
      read(loginItemGatewayProvider)->setEnabled(on).then(this, [c] { c->invalidate(loginItemEnabledProvider); });
  return jsPromise(this, std::move(done), lcLoginItemModel(), "switch failed");
}
