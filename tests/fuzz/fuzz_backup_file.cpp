// A picked file offered as a backup: anything at all, read and checked in full. It must end in a
// summary or a BackupException; a document that decodes must decode the same from its own text.
#include "app/core/util/json_strict_parse.h"
#include "app/features/backup/data/backup_validation.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QByteArray bytes = fuzz::bytes(data, size);
  const auto json = parseJsonStrict(std::string_view(bytes.constData(), size_t(bytes.size())));
  if (json) fuzz::check(parseJsonStrict(json->dump()) == json, "a decoded document decodes the same from its text");
  try {
    const BackupSummary s = BackupService(nullptr, nullptr).inspect(decodeBackup(bytes));
    fuzz::check(s.counts.size() == 6, "six tables counted");
  } catch (const BackupException&) {
  }
  return 0;
}
