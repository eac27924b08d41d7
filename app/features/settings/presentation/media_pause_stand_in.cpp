#include "app/features/settings/presentation/media_pause_stand_in.h"

Provider<MediaPausePermission> mediaPausePermissionProvider("mediaPausePermission", [](Ref<MediaPausePermission>&) {
  return MediaPausePermission([] { return QtFuture::makeReadyFuture(true); });
});
