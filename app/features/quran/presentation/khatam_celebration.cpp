/*
 * Supplies the confetti palette as QVariants for QML, opening with the same gold as gold().
 */
#include "app/features/quran/presentation/khatam_celebration.h"

QVariantList KhatamCelebrationStyle::confettiColors() {
  return {QColor(0xD6, 0xB1, 0x7A), QColor(0xEF, 0xD7, 0x9A), QColor(0x14, 0xB8, 0xA6), QColor(0xB9, 0xE0, 0xD5),
          QColor(Qt::white)};
}
