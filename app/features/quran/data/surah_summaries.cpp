#include "app/features/quran/data/surah_summaries.h"

#include "app/core/util/assets.h"

#include <QCoreApplication>
#include <QPromise>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

const QString kAsset = QStringLiteral("assets/content/surah_summaries.json");

// A key written in decimal digits only ("12"), in int range.
std::optional<int> surahKey(const std::string& key) {
  if (key.empty() || key.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The one load of the process: its result once it succeeded, and the callers waiting for it.
struct LoadState {
  std::optional<SurahSummaries> loaded;
  std::vector<std::shared_ptr<QPromise<SurahSummaries>>> waiting;
};

LoadState& loadState() {
  static LoadState state;
  return state;
}

void finishLoad(const std::optional<SurahSummaries>& summaries, const std::string& error) {
  auto& state = loadState();
  if (summaries) state.loaded = summaries;  // a failure keeps nothing: the next call reads again
  auto waiting = std::move(state.waiting);
  state.waiting.clear();
  for (const auto& promise : waiting) {
    if (summaries) {
      promise->addResult(*summaries);
    } else {
      promise->setException(std::make_exception_ptr(std::runtime_error(error)));
    }
    promise->finish();
  }
}

}  // namespace

SurahSummaries::SurahSummaries(Texts texts) : _texts(std::make_shared<const Texts>(std::move(texts))) {}

SurahSummaries SurahSummaries::parse(const QByteArray& json) {
  const auto doc = nlohmann::ordered_json::parse(json.constData(), json.constData() + json.size(), nullptr,
                                                 /*allow_exceptions=*/false);
  if (doc.is_discarded()) throw std::runtime_error("surah summaries: not JSON");
  if (!doc.is_object()) throw std::runtime_error("surah summaries: not an object");
  Texts texts;
  for (const auto& [key, value] : doc.items()) {
    const auto surah = surahKey(key);
    if (!surah) throw std::runtime_error("surah summaries: key \"" + key + "\" is not a surah number");
    if (!value.is_object()) throw std::runtime_error("surah summaries: entry " + key + " is not an object");
    auto& languages = texts[*surah];
    for (const auto& [language, text] : value.items()) {
      if (!text.is_string()) throw std::runtime_error("surah summaries: " + key + "/" + language + " is not text");
      languages.insert(QString::fromStdString(language), QString::fromStdString(text.get<std::string>()).trimmed());
    }
  }
  return SurahSummaries(std::move(texts));
}

QFuture<SurahSummaries> SurahSummaries::load() {
  auto promise = std::make_shared<QPromise<SurahSummaries>>();
  promise->start();
  const auto future = promise->future();
  auto& state = loadState();
  if (state.loaded) {
    promise->addResult(*state.loaded);
    promise->finish();
    return future;
  }
  state.waiting.push_back(promise);
  if (state.waiting.size() > 1) return future;  // joins the read that is running
  // Read and parsed on a worker; the answers are given on the application's thread.
  QThreadPool::globalInstance()->start([] {
    std::optional<SurahSummaries> summaries;
    std::string error;
    try {
      QString readError;
      const auto bytes = readAsset(kAsset, &readError);
      if (!bytes) throw std::runtime_error(readError.toStdString());
      summaries = parse(*bytes);
    } catch (const std::exception& e) {
      error = e.what();
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [summaries, error] { finishLoad(summaries, error); }, Qt::QueuedConnection);
  });
  return future;
}

QString SurahSummaries::languageFor(const QString& language) {
  if (language == u"id" || language == u"ar") return language;
  return QStringLiteral("en");
}

std::optional<QString> SurahSummaries::body(int surah, const QString& language) const {
  if (!_texts) return std::nullopt;
  const auto it = _texts->find(surah);
  if (it == _texts->end()) return std::nullopt;
  const QString text = it->second.value(languageFor(language));
  if (text.isEmpty()) return std::nullopt;
  return text;
}

QString SurahSummaries::lead(const SurahMeta& surah, const QString& language) {
  const bool makki = surah.revelation == u"makki";
  const QString n = QString::number(surah.number);
  const QString c = QString::number(surah.ayahCount);
  const QString lang = languageFor(language);
  if (lang == u"id") {
    return QStringLiteral("Surah ") + surah.name + QStringLiteral(" (surah ke-") + n + QStringLiteral(", ") +
           (makki ? QStringLiteral("Makkiyyah") : QStringLiteral("Madaniyyah")) + QStringLiteral(", ") + c +
           QStringLiteral(" ayat)");
  }
  if (lang == u"ar") {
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
