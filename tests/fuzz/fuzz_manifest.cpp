// The content-pack catalogue from the network: any bytes either read as a whole catalogue or throw
// the format error, and an accepted catalogue only holds ids that name a folder of their own and
// titles with text.
#include "app/domain/content_packs/content_manifest.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  try {
    const ContentManifest manifest = ContentManifest::parse(fuzz::bytes(data, size));
    for (const PackEntry& e : manifest.packs) {
      fuzz::check(PackEntry::isSafeId(e.id), "an accepted id names a folder inside the packs root");
      fuzz::check(e.id != u"." && e.id != u".." && !e.id.contains(u'/'), "no id walks the folders");
      fuzz::check(!e.title.empty() && !e.titleFor(QStringLiteral("fr")).trimmed().isEmpty(), "a title has text");
    }
  } catch (const ManifestFormatError&) {
  }
  return 0;
}
