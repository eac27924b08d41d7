#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>

// The constant text table, generated at build time from app/l10n/texts.tsv. Three languages, one
// row per key; rows are found through an open-addressing hash index (FNV-1a over the key's ASCII
// letters, linear probing), so a lookup reads a handful of constant words and allocates nothing.

enum class TextLanguage : quint8 { en = 0, id = 1, ar = 2 };
inline constexpr int kTextLanguageCount = 3;

struct TextRef {
  const char16_t* data;  // null when the row has no text in that language
  qsizetype size;
};

struct TextEntry {
  const char* key;
  qsizetype keyLength;
  TextRef texts[kTextLanguageCount];
};

// Generated.
const TextEntry* textEntries();
qsizetype textEntryCount();
const qint16* textSlots();
quint32 textSlotMask();

// The row index of a key, or -1 when the table lacks it.
int findTextKey(QStringView key);
int findTextKey(QLatin1StringView key);
