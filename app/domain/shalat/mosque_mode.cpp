/*
 * Switches mosque mode through the settings controller and pauses the recitation in the
 * continuation.
 */
#include "app/domain/shalat/mosque_mode.h"

#include "app/core/settings/settings_controller.h"
#include "app/domain/quran_audio/quran_audio_controller.h"

QFuture<bool> setMosqueMode(StateContainer& container, QObject* context, bool on) {
  // The continuation keeps this bare pointer, so the container must outlive the pending store.
  StateContainer* c = &container;
  return container.read(settingsControllerProvider)
      ->mutate([on](const SettingsState& s) { return s.copyWith({.mosqueMode = on}); })
      .then(context, [c, on](bool stored) {
        if (on) {
          if (auto audio = c->read(quranAudioControllerProvider)) audio->pause();
        }
        return stored;
      });
}
