/*
 * Finds a key's row by hashing it and probing the slot table, with one template serving both
 * string types.
 */
#include "app/l10n/text_table.h"

namespace {

constexpr quint32 kFnvOffset = 0x811C9DC5u;
constexpr quint32 kFnvPrime = 0x01000193u;

// Keys are ASCII; a key with any other character is not in the table.
template <typename Char>
int find(const Char* chars, qsizetype length) {
  quint32 h = kFnvOffset;
  for (qsizetype i = 0; i < length; ++i) {
    const auto c = static_cast<quint32>(chars[i]);
    if (c == 0 || c > 0x7F) return -1;
    h = (h ^ c) * kFnvPrime;
  }
  const TextEntry* entries = textEntries();
  const qint16* slotTable = textSlots();
  const quint32 mask = textSlotMask();
  // The mask wraps the probe, which needs a power-of-two slot count: with mask 7, slot 7 is
  // followed by (7 + 1) & 7 = 0. The loop ends only at a match or a negative slot, so the table
  // must keep a free slot.
  for (quint32 s = h & mask;; s = (s + 1) & mask) {
    const int index = slotTable[s];
    if (index < 0) return -1;
    const TextEntry& e = entries[index];
    if (e.keyLength != length) continue;
    bool same = true;
    for (qsizetype i = 0; i < length && same; ++i) same = static_cast<quint32>(chars[i]) == quint8(e.key[i]);
    if (same) return index;
  }
}

}  // namespace

int findTextKey(QStringView key) { return find(key.utf16(), key.size()); }

int findTextKey(QLatin1StringView key) { return find(reinterpret_cast<const unsigned char*>(key.data()), key.size()); }
