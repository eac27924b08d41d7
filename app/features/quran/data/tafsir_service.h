#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <compare>
#include <functional>
#include <memory>
#include <optional>

// A short tafsir of one ayah and the edition it comes from.
struct TafsirEntry {
  QString source;  // e.g. "Kemenag · Tafsir Ringkas (id)"
  QString text;

  bool operator==(const TafsirEntry&) const = default;
};

// Where the two tafsir services are (build settings; tests point them at a fixture server).
struct TafsirSources {
  QUrl englishBase;        // serves "/v1/ayah/<s>:<a>/<edition>"
  QString englishEdition;  // edition id in that path
  QString englishLabel;    // its author's name + " (en)"
  QUrl indonesianBase;     // serves "/api/v2/tafsir/<s>"
  std::chrono::milliseconds timeLimit{8000};
};

// Tafsir of one ayah in English and Indonesian from two public services. Entries that were found
// are kept in memory ("en-<s>-<a>", "id-<s>-<a>"); anything that fails is none and is asked again
// next time.
class TafsirService {
 public:
  TafsirService(std::shared_ptr<QNetworkAccessManager> client, TafsirSources sources);

  // The English entry, then the Indonesian one, each only when found. Never fails.
  QFuture<QList<TafsirEntry>> all(int surah, int ayah);
  QFuture<std::optional<TafsirEntry>> english(int surah, int ayah);
  QFuture<std::optional<TafsirEntry>> indonesian(int surah, int ayah);

  // The text of an answer body, or none when it does not have the expected shape.
  static std::optional<QString> englishText(const QByteArray& body);
  static std::optional<QString> indonesianText(const QByteArray& body, int ayah);

 private:
  using Done = std::function<void(std::optional<TafsirEntry>)>;
  void englishThen(int surah, int ayah, Done done);
  void indonesianThen(int surah, int ayah, Done done);

  std::shared_ptr<QNetworkAccessManager> _client;
  TafsirSources _sources;
  std::shared_ptr<QHash<QString, TafsirEntry>> _cache;
};

// The built-in addresses of the two services.
TafsirSources builtInTafsirSources();
extern Provider<TafsirSources> tafsirSourcesProvider;
// One service over the shared client; made again, with an empty cache, when the client changes.
extern Provider<std::shared_ptr<TafsirService>> tafsirServiceProvider;

// The key of one verse's tafsir cell.
struct AyahTafsirKey {
  int ayah = 0;
  int surah = 0;
  auto operator<=>(const AyahTafsirKey&) const = default;
};
extern ProviderFamily<QFuture<QList<TafsirEntry>>, AyahTafsirKey> ayahTafsirProvider;
