#pragma once

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The nearest gazetteer place to a position, with its distance.
struct OfflinePlace {
  QString name;
  QString countryCode;
  QString countryName;  // from the country section, or the code itself when it has no line there
  double km = 0;

  bool operator==(const OfflinePlace&) const = default;
};

// The offline gazetteer: places with their countries, parsed once into flat arrays and searched
// with a linear pass (no index).
//
// Text format (UTF-8, lines ending in LF, CR LF or CR, empty lines ignored):
//   country section:  CODE <TAB> Country name          (a later line for a code replaces it)
//   "--"              ends the country section (later "--" lines are ignored)
//   place section:    lat <TAB> lng <TAB> CODE <TAB> Place name
// A line with another number of fields, or with a coordinate that is not a finite number within
// ±90 / ±180, is skipped and counted in `skippedLines`. Names are kept as text; nothing in them is
// interpreted.
class OfflinePlaces {
 public:
  std::vector<double> lats;
  std::vector<double> lngs;
  std::vector<QString> codes;  // shared copies: one string per distinct code
  std::vector<QString> names;
  QHash<QString, QString> countries;
  int skippedLines = 0;

  static OfflinePlaces parse(QByteArrayView utf8Text);

  // The place with the smallest flat-earth distance (longitude difference taken across ±180° and
  // scaled by the cosine of the asked latitude), the earlier line on a tie; none beyond 300 km, for
  // an empty gazetteer, and for a coordinate that is not finite or outside ±90 / ±180.
  std::optional<OfflinePlace> nearest(double lat, double lng) const;

  using Ptr = std::shared_ptr<const OfflinePlaces>;
  // Where the gazetteer's compressed bytes come from; nothing, with the reason, on a failure.
  using Source = std::function<std::optional<QByteArray>(QString* error)>;
  // The shipped asset "assets/geo/places.tsv.gz".
  static Source assetSource();

  // The process's gazetteer: the first call starts loading from `source` on a worker thread, later
  // calls share that load (each caller gets a future of its own) and, once it succeeded, its
  // result. A failed load is forgotten, so the next call starts anew. Call on the UI thread.
  static QFuture<Ptr> load(const Source& source = assetSource());

  // gzip bytes -> parsed gazetteer; throws std::runtime_error on a gzip or UTF-8 failure.
  static OfflinePlaces decode(const QByteArray& gzipBytes);
};

// One shared load of a gazetteer (what OfflinePlaces::load does for the process; tests make their
// own). Lives on the UI thread.
class OfflinePlacesLoader {
 public:
  explicit OfflinePlacesLoader(OfflinePlaces::Source source);
  ~OfflinePlacesLoader();
  OfflinePlacesLoader(const OfflinePlacesLoader&) = delete;
  OfflinePlacesLoader& operator=(const OfflinePlacesLoader&) = delete;

  QFuture<OfflinePlaces::Ptr> load();
  // How many loads were started (tests).
  int loadsStarted() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

// The whole gzip stream, decompressed; throws std::runtime_error on a corrupt or truncated stream
// or beyond `maxBytes` of output.
QByteArray gunzip(const QByteArray& gzipBytes, qsizetype maxBytes = qsizetype(256) * 1024 * 1024);
