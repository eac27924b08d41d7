#include "app/features/notifications/presentation/in_app_adhan_test.h"

#include "app/desktop/adhan_controller.h"

// The notifications screen's "test the adhan" asks through the cell it declares; the desktop shell,
// a floor above it, answers with its adhan controller.
Provider<InAppAdhanTest> inAppAdhanTestProvider("inAppAdhanTest", [](Ref<InAppAdhanTest>& ref) -> InAppAdhanTest {
  StateContainer* c = &ref.container();
  return [c] { return c->read(desktopAdhanControllerProvider)->test(); };
});
