// The builds server's Content-Disposition header, the only place it names the newest version: a
// version read from it compares like any other, and the comparison is a consistent order.
#include "app/domain/update/update_check.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QString header = QString::fromUtf8(fuzz::bytes(data, size));
  const std::optional<QString> version = desktopVersionFromContentDisposition(header);
  const QString current = QStringLiteral("1.8.3+24");
  const QString other = version.value_or(header);
  fuzz::check(update_detail::compareVersions(other, other) == 0, "a version equals itself");
  const int forward = update_detail::compareVersions(other, current);
  const int backward = update_detail::compareVersions(current, other);
  fuzz::check((forward > 0) == (backward < 0) && (forward == 0) == (backward == 0), "the order is antisymmetric");
  if (version) {
    const UpdateInfo info{.currentVersion = current,
                          .latestVersion = version,
                          .downloadUrl = QUrl(QStringLiteral("https://127.0.0.1/setup.exe")),
                          .channel = UpdateChannel::windows};
    fuzz::check(info.hasUpdate() == (forward > 0), "an update is a higher version");
  }
  return 0;
}
