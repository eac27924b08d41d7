#pragma once

#include "app/domain/quran/quran_text.h"
#include "app/shared_ui/share_ayah.h"

// The share payload of an ayah in a reading language: its Uthmani text, the transliteration and
// translation of that language ("ar": no translation), its reference, the Qur'an source label and
// the translation's name ("Terjemah Kemenag" for "id", none for "ar", else "Sahih International").
// An ayah of an unknown surah gets an empty surah name in its reference.
SharePayload ayahSharePayload(const Ayah& ayah, const QString& language);
