/*
 * Supplies the function that plays the test adhan; the desktop controller is looked up at each
 * call, not when the provider is built.
 */
#include "app/features/notifications/presentation/in_app_adhan_test.h"

#include "app/desktop/adhan_controller.h"

Provider<InAppAdhanTest> inAppAdhanTestProvider("inAppAdhanTest", [](Ref<InAppAdhanTest>& ref) -> InAppAdhanTest {
  StateContainer* c = &ref.container();
  return [c] { return c->read(desktopAdhanControllerProvider)->test(); };
});
