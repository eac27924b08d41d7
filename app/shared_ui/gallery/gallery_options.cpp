/*
 * Picks the gallery's sample language: the preview's if preview options exist and name one,
 * otherwise "en".
 */
#include "app/shared_ui/gallery/gallery_options.h"

#include "app/core/preview/preview_options.h"

QString GalleryOptions::language() const {
  const auto& preview = previewOptions();
  return preview && !preview->language.isEmpty() ? preview->language : QStringLiteral("en");
}
