#include "host/host_platform.h"

#include <QTimeZone>

namespace tavrel::host {

namespace {
class LinuxHostPlatform final : public HostPlatform {
 public:
  std::optional<QString> timeZoneId() override {
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id)) return std::nullopt;
    return QString::fromUtf8(id);
  }
};
}  // namespace

std::unique_ptr<HostPlatform> createHostPlatform() { return std::make_unique<LinuxHostPlatform>(); }

}  // namespace tavrel::host
