#include "app/desktop/desktop_stand_ins.h"

#include "app/desktop/window_gateway.h"

Provider<bool> adhanEngineRunningStandInProvider("adhanEngineRunningStandIn", [](Ref<bool>&) { return false; });

Provider<std::function<QFuture<void>()>> replanRequestStandInProvider(
    "replanRequestStandIn", [](Ref<std::function<QFuture<void>()>>&) -> std::function<QFuture<void>()> {
      return [] { return QtFuture::makeReadyFuture(); };
    });

void toggleCompactStandIn(StateContainer& container, const QString&) {
  container.read(windowGatewayProvider)->showAndFocus();
}
