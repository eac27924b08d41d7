/*
 * Holds one process-wide copy of the preview options, unset until setPreviewOptions runs.
 */
#include "app/core/preview/preview_options.h"

namespace {
std::optional<PreviewOptions> gOptions;
}

void setPreviewOptions(const PreviewOptions& options) { gOptions = options; }
const std::optional<PreviewOptions>& previewOptions() { return gOptions; }
