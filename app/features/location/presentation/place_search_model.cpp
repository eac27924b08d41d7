/*
 * Drives the place chooser: it loads the search index, lists matches for the query and saves the
 * chosen place or typed coordinates. Construction starts the load; run then refreshes list and
 * status whenever the index arrives or the query changes. Both ways of saving meet in save, whose
 * future becomes a promise for QML.
 */
#include "app/features/location/presentation/place_search_model.h"

#include "app/core/viewmodel/js_promise.h"
#include "app/domain/location/location_service.h"
#include "app/l10n/app_localizations.h"

#include <QPointer>

namespace {

// "21.43, 39.83", isolated left to right so it reads the same inside an Arabic line.
QString coordsText(double lat, double lng) {
  // U+2066 opens a left-to-right isolate and U+2069 closes it; both are needed, or the isolation
  // would spread to the text that follows.
  return QChar(0x2066) + QString::number(lat, 'f', 2) + QStringLiteral(", ") + QString::number(lng, 'f', 2) +
         QChar(0x2069);
}

QJSValue asJs(QJSEngine&, const QString& message) { return QJSValue(message); }

}  // namespace

PlaceSearchModel::PlaceSearchModel(QObject* parent) : PlaceSearchModel(StateContainer::instance(), parent) {}

PlaceSearchModel::PlaceSearchModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _places(this, [](const PlaceMatch& m) { return LiveListModel::Key(qint64(m.index)); },
              {{"key", [](const PlaceMatch& m) { return QVariant(m.index); }},
               {"name", [](const PlaceMatch& m) { return QVariant(m.name); }},
               {"country", [](const PlaceMatch& m) { return QVariant(m.countryName); }},
               {"coords", [](const PlaceMatch& m) { return QVariant(coordsText(m.lat, m.lng)); }}}) {
  start();
}

void PlaceSearchModel::start() {
  QPointer<PlaceSearchModel> self(this);
  // The continuation takes the future rather than its value, so it also runs when the load failed
  // and the exception can be caught here.
  PlaceSearchIndex::load().then(this, [self](QFuture<PlaceSearchIndex::Ptr> done) {
    if (!self) return;
    try {
      self->_index = takeResult(done);
      // Searches for whatever was typed while the index was loading.
      self->run();
    } catch (...) {
      diag(lcLoc(), "place search unavailable", describeCurrentException());
      self->setStatus(QStringLiteral("failed"));
    }
  });
}

void PlaceSearchModel::setQuery(const QString& query) {
  if (query == _query) return;
  _query = query;
  emit queryChanged();
  run();
}

void PlaceSearchModel::run() {
  // Without an index the query is only remembered, and the status stays "loading" or "failed".
  if (!_index) return;
  const std::vector<PlaceMatch> matches = _index->search(_query);
  _places.set(matches);
  // An empty result has two readings: "?!" folds to an empty key and gives "prompt", while a query
  // that keeps letters or digits but matches no name gives "none".
  if (!matches.empty())
    setStatus(QStringLiteral("results"));
  else
    setStatus(placeSearchKey(_query).empty() ? QStringLiteral("prompt") : QStringLiteral("none"));
}

void PlaceSearchModel::setStatus(const QString& status) {
  if (status == _status) return;
  _status = status;
  emit statusChanged();
}

QFuture<QString> PlaceSearchModel::save(const DetectedLocation& place) {
  // Fetched before the save starts and captured by value, so the continuation words its messages
  // in the language that was current at the call.
  const AppLocalizations l = AppLocalizations::of(this);
  QPointer<PlaceSearchModel> self(this);
  return savePlace(container(), place, l.currentLocation()).then(this, [self, place, l](bool stored) {
    // Throwing turns a refused store into a failed future, so callers see one kind of failure and
    // placeSaved is not emitted.
    if (!stored) throw std::runtime_error(l.placeNotSaved().toStdString());
    const QString label = place.label.isEmpty() ? l.currentLocation() : place.label;
    if (self) emit self->placeSaved(label, place.country.value_or(QString()));
    return QStringLiteral("✓ ") + label;
  });
}

QJSValue PlaceSearchModel::choose(int key) {
  QFuture<QString> saved;
  // The key is the gazetteer index itself, and locationOfPlace indexes with it unchecked, so the
  // range has to be tested here.
  if (!_index || key < 0 || std::size_t(key) >= _index->places().names.size()) {
    saved = QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(std::runtime_error("no such place: " + std::to_string(key))));
  } else {
    saved = save(locationOfPlace(_index->places(), key));
  }
  return jsPromise(this, saved, lcLoc(), "place not saved", asJs);
}

QString PlaceSearchModel::coordinatesError(const QString& lat, const QString& lng) const {
  return parseTypedCoordinates(lat, lng).errorKey;
}

QFuture<QString> PlaceSearchModel::saveCoordinates(const QString& lat, const QString& lng) {
  const TypedCoordinates typed = parseTypedCoordinates(lat, lng);
  if (!typed.point) {
    // errorKey is set whenever point is absent, so there is always a text to look up.
    const QString message = AppLocalizations::of(this).t(typed.errorKey);
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(std::invalid_argument(message.toStdString())));
  }
  QPointer<PlaceSearchModel> self(this);
  return LocationService()
      .describe(typed.point->lat, typed.point->lng)
      .then(this,
            [self](const DetectedLocation& named) {
              // Both branches must return a future of the same type; unwrap below flattens the
              // nested future, so the caller waits for the save as well as the naming.
              if (!self) return QtFuture::makeReadyFuture(QString());
              return self->save(named);
            })
      .unwrap();
}

QJSValue PlaceSearchModel::useCoordinates(const QString& lat, const QString& lng) {
  return jsPromise(this, saveCoordinates(lat, lng), lcLoc(), "coordinates not saved", asJs);
}
