/*
 * Shows and focuses the main window whatever kind is asked for.
 */
#include "app/desktop/desktop_stand_ins.h"

#include "app/desktop/window_gateway.h"

void toggleCompactStandIn(StateContainer& container, const QString&) {
  container.read(windowGatewayProvider)->showAndFocus();
}
