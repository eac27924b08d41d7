// A hadith pack's "hadiths.json": any bytes read as a whole book or throw the format error, and a
// book's search never leaves its entries.
#include "app/features/hadith/data/hadith_book.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  try {
    const HadithBook book = HadithBook::parse(fuzz::bytes(data, size));
    fuzz::check(book.searchKeys.size() == book.entries.size(), "one search key per hadith");
    const std::vector<int> all = book.search(QStringLiteral(" "));
    fuzz::check(all.size() == book.entries.size(), "a blank query keeps every hadith");
    if (!book.entries.empty()) {
      const std::vector<int> some = book.search(QString::number(book.entries.front().number));
      fuzz::check(!some.empty() && some.front() == 0, "a hadith is found by its number");
    }
  } catch (const HadithFormatError&) {
  }
  return 0;
}
