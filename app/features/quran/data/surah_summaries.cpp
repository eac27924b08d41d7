/*
 * Parses the summaries asset into texts keyed by surah and language, and answers lookups and
 * headings. parse rejects the whole document at the first entry of the wrong shape, so a result
 * never holds part of a file. The parsed map sits behind a shared pointer to const, so copies of
 * SurahSummaries share one unchanging set of texts. body and lead both pass their language through
 * languageFor, which keeps a heading in the same language as the text below it.
 */
#include "app/features/quran/data/surah_summaries.h"

#include "app/core/time/number_format.h"
#include "app/core/util/asset_once.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

const QString kAsset = QStringLiteral("assets/content/surah_summaries.json");

// A key written in decimal digits only ("12"), in int range.
std::optional<int> surahKey(const std::string& key) {
  // Nine digits make at most 999999999, which fits an int, so the sum below cannot overflow.
  if (key.empty() || key.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

SurahSummaries::SurahSummaries(Texts texts) : _texts(std::make_shared<const Texts>(std::move(texts))) {}

SurahSummaries SurahSummaries::parse(const QByteArray& json) {
  const auto doc = nlohmann::ordered_json::parse(json.constData(), json.constData() + json.size(), nullptr,
                                                 /*allow_exceptions=*/false);
  // With exceptions off, malformed JSON comes back as a discarded value, turned here into the same
  // exception type as the other shape errors.
  if (doc.is_discarded()) throw std::runtime_error("surah summaries: not JSON");
  if (!doc.is_object()) throw std::runtime_error("surah summaries: not an object");
  Texts texts;
  for (const auto& [key, value] : doc.items()) {
    const auto surah = surahKey(key);
    if (!surah) throw std::runtime_error("surah summaries: key \"" + key + "\" is not a surah number");
    if (!value.is_object()) throw std::runtime_error("surah summaries: entry " + key + " is not an object");
    // Keys such as "1" and "01" share one entry, where a later text replaces an earlier one in the
    // same language.
    auto& languages = texts[*surah];
    for (const auto& [language, text] : value.items()) {
      if (!text.is_string()) throw std::runtime_error("surah summaries: " + key + "/" + language + " is not text");
      languages.insert(QString::fromStdString(language), QString::fromStdString(text.get<std::string>()).trimmed());
    }
  }
  return SurahSummaries(std::move(texts));
}

QFuture<SurahSummaries> SurahSummaries::load() {
  static AssetOnce<SurahSummaries> once(kAsset, &SurahSummaries::parse);
  return once.load();
}

QString SurahSummaries::languageFor(const QString& language) {
  if (language == u"id" || language == u"ar") return language;
  return QStringLiteral("en");
}

std::optional<QString> SurahSummaries::body(int surah, const QString& language) const {
  if (!_texts) return std::nullopt;
  const auto it = _texts->find(surah);
  if (it == _texts->end()) return std::nullopt;
  // value() gives an empty string for a missing language, so a missing text and one trimmed to
  // nothing both end as none.
  const QString text = it->second.value(languageFor(language));
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QString SurahSummaries::lead(const SurahMeta& surah, const QString& language) {
  const bool makki = surah.revelation == u"makki";
  const QString lang = languageFor(language);
  const QString n = formatCount(surah.number, lang);
  const QString c = formatCount(surah.ayahCount, lang);
  if (lang == u"id") {
    return QStringLiteral("Surah ") + surah.name + QStringLiteral(" (surah ke-") + n + QStringLiteral(", ") +
           (makki ? QStringLiteral("Makkiyyah") : QStringLiteral("Madaniyyah")) + QStringLiteral(", ") + c +
           QStringLiteral(" ayat)");
  }
  if (lang == u"ar") {
    // Arabic takes the plural noun after 3 to 10, judged by the last two digits: 109 leaves 9 and
    // gets the plural, 286 leaves 86 and gets the singular.
    const int rest = surah.ayahCount % 100;
    const QString word = rest >= 3 && rest <= 10 ? QStringLiteral("آيات") : QStringLiteral("آية");
    return QStringLiteral("سورة ") + surah.arabicName + QStringLiteral(" (السورة ") + n + QStringLiteral("، ") +
           (makki ? QStringLiteral("مكية") : QStringLiteral("مدنية")) + QStringLiteral("، ") + c + u' ' + word + u')';
  }
  return QStringLiteral("Sūrah ") + surah.name + QStringLiteral(" (sūrah ") + n + QStringLiteral(", ") +
         (makki ? QStringLiteral("Makki") : QStringLiteral("Madani")) + QStringLiteral(", ") + c +
         QStringLiteral(" āyāt)");
}

Provider<QFuture<SurahSummaries>> surahSummariesProvider("surahSummaries", [](Ref<QFuture<SurahSummaries>>&) {
  return SurahSummaries::load();
});
