// The notification planner's stored plan ("notif.plan.v1" in the preferences) read back: any text
// gives a map, and the map written out reads back as itself.
#include "app/domain/notifications/notification_planner.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const StoredPlan plan = decodeStoredPlan(QString::fromUtf8(fuzz::bytes(data, size)));
  fuzz::check(decodeStoredPlan(encodeStoredPlan(plan)) == plan, "a written plan reads back as itself");
  return 0;
}
