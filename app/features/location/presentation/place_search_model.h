#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/location/data/place_search.h"

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The place chooser: places found by name as the user types, and typed coordinates, either saved
// as the current and home place the way a detection saves it. Loads the gazetteer's search index
// on first use.
class PlaceSearchModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  // "loading" (the index is being built), "failed" (it could not be), "prompt" (nothing to search
  // for yet: empty, blanks or punctuation), "none" (no place matches) or "results".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  // Roles: key (for choose), name, country (the country's name), coords ("21.43, 39.83", isolated
  // left to right).
  Q_PROPERTY(LiveListModel* places READ places CONSTANT)

 public:
  explicit PlaceSearchModel(QObject* parent = nullptr);
  PlaceSearchModel(StateContainer* container, QObject* parent);

  QString query() const { return _query; }
  void setQuery(const QString& query);
  QString status() const { return _status; }
  LiveListModel* places() const { return _places.model(); }

  // Saves the listed place with this key; the promise answers the message to show ("✓ Zürich,
  // Switzerland").
  Q_INVOKABLE QJSValue choose(int key);
  // The text key of what is wrong with typed coordinates, or "" when they are a point on earth.
  Q_INVOKABLE QString coordinatesError(const QString& lat, const QString& lng) const;
  // Names the typed point offline and saves it; the promise answers the message to show, and is
  // rejected (nothing saved) when the coordinates are refused.
  Q_INVOKABLE QJSValue useCoordinates(const QString& lat, const QString& lng);

 signals:
  void queryChanged();
  void statusChanged();
  // After a place was stored: its label and country code (empty when it has none).
  void placeSaved(const QString& label, const QString& country);

 private:
  // Saves a place (or typed coordinates, named offline); the future answers the message to show.
  QFuture<QString> save(const DetectedLocation& place);
  QFuture<QString> saveCoordinates(const QString& lat, const QString& lng);
  void start();
  void run();
  void setStatus(const QString& status);

  QString _query;
  QString _status = QStringLiteral("loading");
  PlaceSearchIndex::Ptr _index;
  LiveList<PlaceMatch> _places;
};
