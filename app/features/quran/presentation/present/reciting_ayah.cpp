#include "app/features/quran/presentation/present/reciting_ayah.h"

#include "app/domain/quran_audio/quran_audio_controller.h"

std::optional<std::pair<int, int>> recitingPairOf(const QuranPlayback& playback) {
  if (!playback.playing || !playback.surah || !playback.ayah) return std::nullopt;
  return std::pair(*playback.surah, *playback.ayah);
}

Provider<std::optional<std::pair<int, int>>> recitingAyahProvider(
    "recitingAyah", [](Ref<std::optional<std::pair<int, int>>>& ref) {
      auto controller = ref.watch(quranAudioControllerProvider);
      if (!controller) return std::optional<std::pair<int, int>>();
      auto set = ref.setter();
      // The controller publishes every change; the container drops an equal pair.
      auto connection = QObject::connect(controller.get(), &QuranAudioController::playbackChanged, controller.get(),
                                         [c = controller.get(), set] { set(recitingPairOf(c->playback())); });
      ref.onDispose([connection] { QObject::disconnect(connection); });
      return recitingPairOf(controller->playback());
    });
