/*
 * Default cells for the re-plan request, which finishes at once, and the engine flag, which reads
 * false.
 */
#include "app/desktop/planner_stand_in.h"

Provider<ReplanRequest> replanRequestProvider("replanRequest", [](Ref<ReplanRequest>&) -> ReplanRequest {
  return [] { return QtFuture::makeReadyFuture(); };
});

Provider<bool> adhanEngineRunningProvider("adhanEngineRunning", [](Ref<bool>&) { return false; });
