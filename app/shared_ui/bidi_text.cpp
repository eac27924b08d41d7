/*
 * Wraps text in directional isolate marks; empty text stays empty.
 */
#include "app/shared_ui/bidi_text.h"

namespace bidi {

QString isolateLtr(const QString& text) {
  if (text.isEmpty()) return text;
  return QChar(0x2066) + text + QChar(0x2069);
}

}  // namespace bidi
