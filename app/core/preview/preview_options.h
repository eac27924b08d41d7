#pragma once

#include <QString>

#include <optional>

// How a page is shown when rendered outside the program (the screenshot tool, the smoke test):
// theme, language and the route to open. The root view and the theme read these when set.
struct PreviewOptions {
  QString theme;     // "dark" or "light"; empty: the settings decide
  QString language;  // "en", "id" or "ar"; empty: the settings decide
  QString route;     // a location such as "/home"; empty: the start location
};

void setPreviewOptions(const PreviewOptions& options);
const std::optional<PreviewOptions>& previewOptions();
