/*
 * Provides an already finished future holding an empty optional, so a reader gets the answer
 * without waiting and need not treat it as a failure.
 */
#include "app/core/device/power_manager_brand.h"

Provider<QFuture<std::optional<QString>>> powerManagerBrandProvider("powerManagerBrand",
                                                                    [](Ref<QFuture<std::optional<QString>>>&) {
                                                                      return QtFuture::makeReadyFuture(
                                                                          std::optional<QString>());
                                                                    });
