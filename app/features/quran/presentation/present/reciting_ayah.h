#pragma once

#include "app/core/state/state_container.h"

#include <optional>
#include <utility>

struct QuranPlayback;

// The verse the recitation is on: (surah, ayah) of the current item while it plays and both are
// known, else none (paused, stopped, a whole surah without an ayah).
std::optional<std::pair<int, int>> recitingPairOf(const QuranPlayback& playback);

// The same as a cell over the one audio controller. It is announced only when the pair changes:
// position updates and other changes of the recitation leave it alone.
extern Provider<std::optional<std::pair<int, int>>> recitingAyahProvider;

// The current item's verse, paused included: (surah, ayah) while both are known, else none (idle,
// a whole surah without an ayah). Announced only when the pair changes.
std::optional<std::pair<int, int>> currentPairOf(const QuranPlayback& playback);
extern Provider<std::optional<std::pair<int, int>>> currentAyahProvider;
