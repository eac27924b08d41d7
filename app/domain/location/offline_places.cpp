/*
 * Turns a gzip-compressed gazetteer into parallel arrays and finds the place nearest to a
 * position. A load reads, unpacks, checks and parses the bytes on a worker thread, then a
 * continuation on the UI thread stores the result and settles the future of each waiting caller.
 * The loader's state is touched on the UI thread alone and so has no lock; the worker gets a copy
 * of the source and returns its outcome by value.
 */
#include "app/domain/location/offline_places.h"

#include "app/core/util/assets.h"
#include "app/core/util/diag.h"
#include "app/domain/location/geo_point.h"
#include "app/domain/location/position_source.h"

#include <QObject>
#include <QPromise>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

constexpr double kKmPerDegree = 111.2;
constexpr double kMaxKm = 300.0;

// Splits `line` at TAB into at most `N + 1` fields; returns the number of fields found (N + 1 means
// "more than N").
template <std::size_t N>
std::size_t splitFields(std::string_view line, std::array<std::string_view, N>& out) {
  // The count is tested before the write, so with N = 4 a fifth field returns 5 instead of landing
  // outside the array. A trailing tab yields an empty last field. Elements past the returned count
  // keep views from an earlier line.
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (count == N) return N + 1;
    out[count++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (tab == std::string_view::npos) return count;
    start = tab + 1;
  }
}

// The whole field must be a number: from_chars takes no leading blank or plus sign, and the ptr
// check refuses a rest such as the x in "6.2x". It does accept "inf" and "nan", hence the isfinite
// test.
std::optional<double> parseDegrees(std::string_view field, double limit) {
  double v = 0;
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || std::abs(v) > limit) return std::nullopt;
  return v;
}

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

OfflinePlaces OfflinePlaces::parse(QByteArrayView utf8Text) {
  OfflinePlaces out;
  const std::string_view all(utf8Text.data(), std::size_t(utf8Text.size()));
  // Keys are views into the input text, so the map must not outlive this call. The values let
  // equal codes share one buffer through QString's implicit sharing.
  std::unordered_map<std::string_view, QString> sharedCodes;
  bool countrySection = true;
  std::array<std::string_view, 4> f;
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = all.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(pos, end - pos);
    // Stepping one byte past a CR leaves the LF of a CR LF pair as an empty line, which the next
    // round drops.
    pos = end + 1;
    if (line.empty()) continue;
    if (line == "--") {
      countrySection = false;
      continue;
    }
    const std::size_t n = splitFields(line, f);
    if (countrySection) {
      if (n != 2) {
        ++out.skippedLines;
        continue;
      }
      out.countries.insert(text(f[0]), text(f[1]));
      continue;
    }
    const auto lat = n == 4 ? parseDegrees(f[0], 90.0) : std::nullopt;
    const auto lng = n == 4 ? parseDegrees(f[1], 180.0) : std::nullopt;
    if (!lat || !lng) {
      ++out.skippedLines;
      continue;
    }
    out.lats.push_back(*lat);
    out.lngs.push_back(*lng);
    auto code = sharedCodes.find(f[2]);
    if (code == sharedCodes.end()) code = sharedCodes.emplace(f[2], text(f[2])).first;
    out.codes.push_back(code->second);
    out.names.push_back(text(f[3]));
  }
  return out;
}

std::optional<OfflinePlace> OfflinePlaces::nearest(double lat, double lng) const {
  if (lats.empty() || !validCoordinates(lat, lng)) return std::nullopt;
  // A degree of longitude shrinks with latitude: at 60° the factor is 0.5, so 2° of longitude
  // weigh as much as 1° of latitude, about 111 km.
  const double c = std::cos(lat * std::numbers::pi / 180.0);
  const std::size_t count = lats.size();
  const double* la = lats.data();
  const double* ln = lngs.data();
  double best = INFINITY;
  std::size_t bestIndex = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double dLng = std::abs(ln[i] - lng);
    // Takes the short way round: 179.5 and -179.5 differ by 359, which becomes 1.
    if (dLng > 180.0) dLng = 360.0 - dLng;
    const double x = dLng * c;
    const double y = la[i] - lat;
    const double d = x * x + y * y;
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  const double km = std::sqrt(best) * kKmPerDegree;
  if (km > kMaxKm) return std::nullopt;
  const QString& code = codes[bestIndex];
  return OfflinePlace{
      .name = names[bestIndex], .countryCode = code, .countryName = countries.value(code, code), .km = km};
}

// The output buffer starts at four times the input, at least 4096 bytes, and doubles whenever it
// is full, but stays within maxBytes. An empty input ends as a truncated stream.
QByteArray gunzip(const QByteArray& gzipBytes, qsizetype maxBytes) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
  // format.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("gzip: cannot start the decoder");
  QByteArray out;
  out.resize(std::min<qsizetype>(maxBytes, std::max<qsizetype>(gzipBytes.size() * 4, 4096)));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipBytes.data()));
  z.avail_in = uInt(gzipBytes.size());
  qsizetype produced = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (produced == out.size()) {
      if (out.size() >= maxBytes) {
        inflateEnd(&z);
        throw std::runtime_error("gzip: the content is too large");
      }
      out.resize(std::min<qsizetype>(maxBytes, out.size() * 2));
    }
    z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    z.avail_out = uInt(std::min<qsizetype>(out.size() - produced, 1 << 30));
    const uInt before = z.avail_out;
    rc = inflate(&z, Z_NO_FLUSH);
    produced += before - z.avail_out;
    if (rc == Z_STREAM_END) break;
    // Input used up while output space is left means the stream stopped before its end marker.
    // With no space left, more output may be pending, so the loop goes on and grows the buffer.
    if (rc != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) {
      const QString message = z.msg ? QString::fromUtf8(z.msg) : QStringLiteral("truncated stream");
      inflateEnd(&z);
      throw std::runtime_error(("gzip: " + message).toStdString());
    }
  }
  inflateEnd(&z);
  out.truncate(produced);
  return out;
}

OfflinePlaces OfflinePlaces::decode(const QByteArray& gzipBytes) {
  const QByteArray text = gunzip(gzipBytes);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() is lazy, so the conversion to QString is what sets the error flag read next. The pass
  // exists for that flag alone: parse would turn malformed bytes into replacement characters
  // without failing.
  [[maybe_unused]] const QString checked = utf8.decode(text);
  if (utf8.hasError()) throw std::runtime_error("gazetteer: malformed UTF-8");
  return parse(text);
}

OfflinePlaces::Source OfflinePlaces::assetSource() {
  return [](QString* error) { return readAsset(QStringLiteral("assets/geo/places.tsv.gz"), error); };
}

struct OfflinePlacesLoader::State {
  OfflinePlaces::Source source;
  OfflinePlaces::Ptr result;
  bool loading = false;
  int started = 0;
  std::vector<std::shared_ptr<QPromise<OfflinePlaces::Ptr>>> waiting;
  QObject context;  // continuations of the worker run here, and never after the loader is gone
};

OfflinePlacesLoader::OfflinePlacesLoader(OfflinePlaces::Source source) : _state(std::make_shared<State>()) {
  _state->source = std::move(source);
}

OfflinePlacesLoader::~OfflinePlacesLoader() = default;

int OfflinePlacesLoader::loadsStarted() const { return _state->started; }

QFuture<OfflinePlaces::Ptr> OfflinePlacesLoader::load() {
  if (_state->result) return QtFuture::makeReadyFuture(_state->result);
  auto promise = std::make_shared<QPromise<OfflinePlaces::Ptr>>();
  promise->start();
  _state->waiting.push_back(promise);
  if (_state->loading) return promise->future();
  _state->loading = true;
  ++_state->started;
  State* state = _state.get();
  // The worker hands back the gazetteer or the reason of its failure (an exception thrown on a
  // worker reaches the future without its text).
  using Loaded = std::pair<OfflinePlaces::Ptr, QString>;
  QtConcurrent::run([source = state->source]() -> Loaded {
    try {
      QString error;
      const std::optional<QByteArray> bytes = source(&error);
      if (!bytes) return {nullptr, error.isEmpty() ? QStringLiteral("cannot read the gazetteer") : error};
      return {std::make_shared<const OfflinePlaces>(OfflinePlaces::decode(*bytes)), QString()};
    } catch (...) {
      return {nullptr, describeCurrentException()};
    }
  }).then(&state->context, [state](QFuture<Loaded> done) {
    // The flag is cleared and the list moved out before any promise finishes, because finishing
    // can run a caller's continuation at once. If that one calls load() again after a failure, its
    // promise joins a new load and not the list being walked.
    state->loading = false;
    auto waiting = std::move(state->waiting);
    state->waiting.clear();
    try {
      const Loaded loaded = takeResult(done);
      if (!loaded.first) throw std::runtime_error(loaded.second.toStdString());
      state->result = loaded.first;
      if (state->result->skippedLines > 0)
        diag(lcLoc(), "gazetteer lines skipped", QString::number(state->result->skippedLines));
      for (const auto& p : waiting) {
        p->addResult(state->result);
        p->finish();
      }
    } catch (...) {
      const std::exception_ptr error = std::current_exception();
      for (const auto& p : waiting) {
        p->setException(error);
        p->finish();
      }
    }
  });
  return promise->future();
}

QFuture<OfflinePlaces::Ptr> OfflinePlaces::load(const Source& source) {
  // Never destroyed: the gazetteer lives as long as the process.
  static OfflinePlacesLoader* const loader = new OfflinePlacesLoader(source);
  return loader->load();
}
