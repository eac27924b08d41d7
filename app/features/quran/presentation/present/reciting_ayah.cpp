/*
 * Turns the audio controller's playback into a (surah, ayah) pair and offers it as two watched
 * cells, one that is empty while paused and one that keeps the pair. Both cells share one builder
 * and differ in the function handed to it, which computes the pair at once and again at each
 * playbackChanged signal.
 */
#include "app/features/quran/presentation/present/reciting_ayah.h"

#include "app/domain/quran_audio/quran_audio_controller.h"

std::optional<std::pair<int, int>> recitingPairOf(const QuranPlayback& playback) {
  if (!playback.playing || !playback.surah || !playback.ayah) return std::nullopt;
  return std::pair(*playback.surah, *playback.ayah);
}

std::optional<std::pair<int, int>> currentPairOf(const QuranPlayback& playback) {
  if (!playback.surah || !playback.ayah) return std::nullopt;
  return std::pair(*playback.surah, *playback.ayah);
}

namespace {
using Pair = std::optional<std::pair<int, int>>;

// A cell of a pair made from the controller's playback.
auto pairCell(Pair (*pairOf)(const QuranPlayback&)) {
  return [pairOf](Ref<Pair>& ref) {
    auto controller = ref.watch(quranAudioControllerProvider);
    if (!controller) return Pair();
    auto set = ref.setter();
    // The controller publishes every change; the container drops an equal pair.
    auto connection = QObject::connect(controller.get(), &QuranAudioController::playbackChanged, controller.get(),
                                       [c = controller.get(), set, pairOf] { set(pairOf(c->playback())); });
    // Without this the controller would go on calling the setter of a disposed cell.
    ref.onDispose([connection] { QObject::disconnect(connection); });
    return pairOf(controller->playback());
  };
}
}  // namespace

Provider<Pair> recitingAyahProvider("recitingAyah", pairCell(&recitingPairOf));
Provider<Pair> currentAyahProvider("currentAyah", pairCell(&currentPairOf));
