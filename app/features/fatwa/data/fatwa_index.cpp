/*
 * Holds a fixed table of fatwas, filters it by a search text and builds the web address that looks
 * one entry up. Filtering and look-up both join number and title with a blank, so the text a user
 * searches is also the text the site is asked for.
 */
#include "app/features/fatwa/data/fatwa_index.h"

#include "app/core/util/search_fold.h"
#include "app/shared_ui/citations.h"

namespace {
FatwaEntry entry(const char* number, const char* title, const char* year) {
  return {QString::fromUtf8(number), QString::fromUtf8(title), QString::fromUtf8(year)};
}
}  // namespace

// Matches are copied out front to back and nothing sorts them, so a new entry goes where it should
// appear. Numbers must stay unique: the model uses them as row keys and looks entries up by them.
const std::vector<FatwaEntry> kFatwas{
    entry("109/DSN-MUI/II/2017", "Pembiayaan Likuiditas Jangka Pendek Syariah", "2017"),
    entry("108/DSN-MUI/X/2016", "Pedoman Penyelenggaraan Pariwisata Berdasarkan Prinsip Syariah", "2016"),
    entry("107/DSN-MUI/X/2016", "Pedoman Penyelenggaraan Rumah Sakit Berdasarkan Prinsip Syariah", "2016"),
    entry("106/DSN-MUI/X/2016", "Wakaf Manfaat Asuransi & Investasi pada Asuransi Jiwa Syariah", "2016"),
    entry("105/DSN-MUI/X/2016", "Penjaminan Pengembalian Modal Mudharabah, Musyarakah, dan Wakalah", "2016"),
    entry("104/DSN-MUI/X/2016", "Subrogasi Berdasarkan Prinsip Syariah", "2016"),
    entry("103/DSN-MUI/X/2016", "Novasi Subjektif Berdasarkan Prinsip Syariah", "2016"),
    entry("102/DSN-MUI/X/2016", "Akad al-Ijarah al-Maushufah fi al-Dzimmah untuk PPR-Indent", "2016"),
    entry("101/DSN-MUI/X/2016", "Akad al-Ijarah al-Maushufah fi al-Dzimmah", "2016"),
    entry("100/DSN-MUI/XII/2015", "Pedoman Transaksi Voucher Multi-Manfaat Syariah", "2015"),
    entry("99/DSN-MUI/XII/2015", "Anuitas Syariah Untuk Program Pensiun", "2015"),
    entry("98/DSN-MUI/XII/2015", "Pedoman Penyelenggaraan Jaminan Sosial Kesehatan Syariah", "2015"),
    entry("97/DSN-MUI/XII/2015", "Sertifikat Deposito Syariah", "2015"),
    entry("96/DSN-MUI/IV/2015", "Transaksi Lindung Nilai Syariah atas Nilai Tukar", "2015"),
    entry("95/DSN-MUI/VII/2014", "Surat Berharga Syariah Negara (SBSN) Wakalah", "2014"),
};

std::vector<FatwaEntry> filterFatwas(const QString& query) {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return kFatwas;
  // Folding keeps only Latin letters, digits and blanks; a query of other characters would fold to
  // nothing and match every entry.
  const bool asTyped = foldDiacritics(trimmed).trimmed().isEmpty();
  std::vector<FatwaEntry> out;
  for (const FatwaEntry& e : kFatwas) {
    // The year field is left out, but each number ends in its year, so "2016" still finds the
    // eight entries of that year.
    const QString text = e.number + u' ' + e.title;
    // "/" folds to nothing, is looked for as typed and finds every entry, while "///" finds none.
    if (asTyped ? text.contains(trimmed, Qt::CaseInsensitive) : matchesFolded(text, trimmed)) out.push_back(e);
  }
  return out;
}

QUrl fatwaLookupUrl(const FatwaEntry& entry) {
  QString root = QStringLiteral(TAVREL_DSN_MUI_URL);
  if (!root.endsWith(u'/')) root += u'/';
  // The encoding matters for titles such as that of 106, whose "&" would otherwise end the value
  // of "s".
  return QUrl(root + QStringLiteral("?s=") + citation::encodeQueryComponent(entry.number + u' ' + entry.title),
              QUrl::StrictMode);
}
