/*
 * Turns the constant surah rows into QString records once and looks them up by number. Both
 * lookups go through find, which checks the range; byNumber adds the exception for a number it
 * rejects. The labels are chosen by language code, and the Indonesian meanings come from a
 * separate table in this file that is indexed directly by surah number.
 */
#include "app/domain/quran/surah_index.h"

#include <array>

namespace {

// Reads up to the terminating null, so the pointer must not be null; indonesianSurahMeaning tests
// for that first.
QString text(const char16_t* s) { return QString::fromUtf16(s); }

// Indonesian meanings by surah number (index 0 unused).
// clang-format off
constexpr std::array<const char16_t*, 115> kIndonesianMeanings = {
    nullptr,
    u"Pembukaan", u"Sapi Betina", u"Keluarga Imran", u"Wanita", u"Hidangan",
    u"Binatang Ternak", u"Tempat Tertinggi", u"Harta Rampasan Perang", u"Pengampunan", u"Yunus",
    u"Hud", u"Yusuf", u"Guruh", u"Ibrahim", u"Daerah Berbatu",
    u"Lebah", u"Perjalanan Malam", u"Gua", u"Maryam", u"Ṭā Hā",
    u"Para Nabi", u"Haji", u"Orang-orang Beriman", u"Cahaya", u"Pembeda",
    u"Para Penyair", u"Semut", u"Kisah-kisah", u"Laba-laba", u"Bangsa Romawi",
    u"Luqman", u"Sajdah", u"Golongan Bersekutu", u"Saba", u"Pencipta",
    u"Yā Sīn", u"Yang Berbaris", u"Ṣād", u"Rombongan", u"Yang Maha Pengampun",
    u"Yang Dijelaskan", u"Musyawarah", u"Perhiasan", u"Kabut", u"Yang Berlutut",
    u"Bukit Pasir", u"Muhammad", u"Kemenangan", u"Kamar-kamar", u"Qāf",
    u"Angin yang Menerbangkan", u"Bukit", u"Bintang", u"Bulan", u"Yang Maha Pengasih",
    u"Hari Kiamat", u"Besi", u"Wanita yang Mengajukan Gugatan", u"Pengusiran", u"Wanita yang Diuji",
    u"Barisan", u"Hari Jumat", u"Orang-orang Munafik", u"Hari Kerugian", u"Talak",
    u"Pengharaman", u"Kerajaan", u"Pena", u"Hari Kiamat", u"Tempat-tempat Naik",
    u"Nuh", u"Jin", u"Yang Berselimut", u"Yang Berkemul", u"Hari Kiamat",
    u"Manusia", u"Yang Diutus", u"Berita Besar", u"Yang Mencabut", u"Ia Bermuka Masam",
    u"Penggulungan", u"Terbelah", u"Orang-orang yang Curang", u"Terbelah", u"Gugusan Bintang",
    u"Yang Datang di Malam Hari", u"Yang Maha Tinggi", u"Hari Pembalasan", u"Fajar", u"Negeri",
    u"Matahari", u"Malam", u"Waktu Duha", u"Melapangkan", u"Buah Tin",
    u"Segumpal Darah", u"Kemuliaan", u"Bukti Nyata", u"Goncangan", u"Berlari Kencang",
    u"Hari Kiamat", u"Bermegah-megahan", u"Masa", u"Pengumpat", u"Gajah",
    u"Quraisy", u"Barang Berguna", u"Nikmat Berlimpah", u"Orang-orang Kafir", u"Pertolongan",
    u"Sabut", u"Ikhlas", u"Waktu Subuh", u"Manusia",
};
// clang-format on

bool isMakki(const SurahMeta& s) { return s.revelation == u"makki"; }

}  // namespace

SurahNotFoundError::SurahNotFoundError(int number)
    : std::out_of_range("surah " + std::to_string(number) + " not found") {}

const std::vector<SurahMeta>& SurahIndex::all() {
  // Built on the first call, with the initialisation guarded by the language against concurrent
  // first calls. The vector is const and does not grow afterwards, so the pointers and references
  // given out stay valid until the process exits.
  static const std::vector<SurahMeta> table = [] {
    std::vector<SurahMeta> rows;
    rows.reserve(quran_tables::kSurahRows.size());
    for (const auto& r : quran_tables::kSurahRows) {
      // Fields are matched by position, so this list has to follow the order of SurahMeta.
      rows.push_back(
          {r.number, text(r.arabicName), text(r.name), text(r.translation), r.ayahCount, text(r.revelation)});
    }
    return rows;
  }();
  return table;
}

const SurahMeta* SurahIndex::find(int n) {
  if (n < 1 || n > quran_tables::kSurahCount) return nullptr;
  // Surah 114 is at position 113; the assertion in quran_tables.h guarantees that position and
  // number agree.
  return &all()[static_cast<size_t>(n - 1)];
}

const SurahMeta& SurahIndex::byNumber(int n) {
  if (const SurahMeta* s = find(n)) return *s;
  throw SurahNotFoundError(n);
}

QString indonesianSurahMeaning(int n) {
  // Rejects 0 as well, whose slot holds null. The array has 115 slots, so 114 is the last number
  // accepted.
  if (n < 1 || n >= static_cast<int>(kIndonesianMeanings.size())) return {};
  const char16_t* meaning = kIndonesianMeanings[static_cast<size_t>(n)];
  return meaning ? text(meaning) : QString();
}

QString SurahMeta::translationFor(const QString& language) const {
  if (language == u"id") {
    const QString meaning = indonesianSurahMeaning(number);
    return meaning.isEmpty() ? translation : meaning;
  }
  if (language == u"ar") return arabicName;
  return translation;
}

QString SurahMeta::revelationLabel(const QString& language) const {
  // Both translated labels test only for "makki"; whatever else is stored counts as Madani. Other
  // languages show the stored word itself in capitals.
  if (language == u"id") return isMakki(*this) ? QStringLiteral("Makkiyyah") : QStringLiteral("Madaniyyah");
  if (language == u"ar") return isMakki(*this) ? QStringLiteral("مكية") : QStringLiteral("مدنية");
  return revelation.toUpper();
}
