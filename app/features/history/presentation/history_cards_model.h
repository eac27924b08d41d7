#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/history/history_event.h"

#include <QString>
#include <QVariantMap>

// Today's events of Islamic history for the home card, and any loaded event by id for its sheet
// and the "/home?history=<id>" link. Texts are in the interface language.
//
//   HistoryCardsModel { id: history }
//   Repeater { model: history.today }             // eventId, title, summary, year
//   const e = history.event("badr")               // {} when no loaded event has that id
class HistoryCardsModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LiveListModel* today READ today CONSTANT)
  // Counts the changes of the loaded events, so a link waiting for its event looks again.
  Q_PROPERTY(int eventsRevision READ eventsRevision NOTIFY eventsChanged)

 public:
  explicit HistoryCardsModel(QObject* parent = nullptr);
  HistoryCardsModel(StateContainer* container, QObject* parent);

  LiveListModel* today() const { return _today.model(); }
  int eventsRevision() const { return _revision; }

  // The sheet's texts of a loaded event: id, dateLabel, title, summary, dateNote ("" for none),
  // sources (["title, ref", ...]) and link ("" for none, and for anything but one leading "/").
  Q_INVOKABLE QVariantMap event(const QString& id) const;

  struct Row {
    QString id, title, summary, year;
    bool operator==(const Row&) const = default;
  };

 signals:
  void eventsChanged();

 private:
  void rebuild();
  QString language() const;

  LiveList<Row> _today;
  int _revision = 0;
};

// The sheet's event as QML reads it (see HistoryCardsModel::event).
QVariantMap historyEventSheetData(const HistoryEvent& event, const QString& language);
