#include "app/features/settings/presentation/media_pause_permission.h"

#include "app/platform/media_pause_gateway.h"

Provider<MediaPausePermission> mediaPausePermissionProvider("mediaPausePermission", [](Ref<MediaPausePermission>& ref) {
  const std::shared_ptr<MediaPauseGateway> gateway = ref.watch(mediaPauseGatewayProvider);
  return MediaPausePermission([gateway] { return gateway->askPermission(); });
});
