#pragma once

#include "app/features/hajj/data/umrah_counter_store.h"
#include "app/l10n/l10n3.h"

#include <QString>

#include <vector>

// A supplication said during tawaf or sa'i: when to say it, the Arabic, its transliteration, its
// meaning (English and Indonesian) and where it is reported.
struct UmrahDhikr {
  L10n3 when;
  QString arabic;
  QString transliteration;
  L10n3 meaning;
  QString source;
};

// The supplications of one mode, in the order they come on the way.
const std::vector<UmrahDhikr>& umrahDhikr(UmrahMode mode);
