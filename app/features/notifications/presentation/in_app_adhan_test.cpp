#include "app/features/notifications/presentation/in_app_adhan_test.h"

Provider<InAppAdhanTest> inAppAdhanTestProvider("inAppAdhanTest", [](Ref<InAppAdhanTest>&) -> InAppAdhanTest {
  return [] { return QtFuture::makeReadyFuture(false); };
});
