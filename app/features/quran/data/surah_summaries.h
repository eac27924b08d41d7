#pragma once

#include "app/core/state/state_container.h"
#include "app/domain/quran/surah_index.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <optional>

// The short introduction of each surah in English, Indonesian and Arabic, from the asset
// "assets/content/surah_summaries.json" ({"1": {"en": "...", "id": "...", "ar": "..."}, ...}).
class SurahSummaries {
 public:
  // surah number -> language code -> text (trimmed).
  using Texts = std::map<int, QHash<QString, QString>>;

  SurahSummaries() = default;
  explicit SurahSummaries(Texts texts);

  // Reads and parses the asset once (off the UI thread) and keeps the result; a failed load is
  // forgotten before its error reaches the callers, so the next call reads the asset again. Every
  // call gets a future of its own (a Qt 6.4 future runs only the last continuation attached to it),
  // all answered with the same shared texts.
  static QFuture<SurahSummaries> load();
  // Parses the asset's text; throws std::runtime_error when it is not an object of surah numbers
  // to objects of texts.
  static SurahSummaries parse(const QByteArray& json);

  // "id" and "ar" as they are, every other code "en".
  static QString languageFor(const QString& language);
  // The text of a surah in languageFor(language); none when there is no text (no fallback).
  std::optional<QString> body(int surah, const QString& language) const;
  // The heading above the text, e.g. "Sūrah Al-Baqarah (sūrah 2, Madani, 286 āyāt)".
  static QString lead(const SurahMeta& surah, const QString& language);

  int size() const { return _texts ? static_cast<int>(_texts->size()) : 0; }

 private:
  std::shared_ptr<const Texts> _texts;
};

// The future of SurahSummaries::load, kept for the life of the process.
extern Provider<QFuture<SurahSummaries>> surahSummariesProvider;
