#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/dashboard/data/dhikr_reminder.h"

#include <QString>

#include <optional>

// The dhikr reminder card: the remembrance of the moment from the settings, today's times, the
// minute tick and the done flags of the day. The day key follows the day tick, so a card left on
// screen past midnight reads and writes the new day's flags.
class DhikrReminderCardModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(QString context READ context NOTIFY changed)  // "postSalah", "morning", ...
  Q_PROPERTY(QString prayer READ prayer NOTIFY changed)    // set for postSalah
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
  Q_PROPERTY(QString hintKey READ hintKey NOTIFY changed)
  Q_PROPERTY(QString route READ route NOTIFY changed)

 public:
  explicit DhikrReminderCardModel(QObject* parent = nullptr);
  DhikrReminderCardModel(StateContainer* container, QObject* parent);

  bool shown() const { return _choice.get().has_value(); }
  QString context() const;
  QString prayer() const { return _choice.get() ? _choice.get()->prayer : QString(); }
  QString icon() const;
  QString titleKey() const;
  QString hintKey() const;
  QString route() const;

  // Marks the shown suggestion done for the day (the write is not awaited) and picks again.
  Q_INVOKABLE void markDone();
  // Marks it done and answers the route to open.
  Q_INVOKABLE QString open();

 signals:
  void changed();

 private:
  void rebuild();

  VmValue<std::optional<DhikrChoice>> _choice{this, &DhikrReminderCardModel::changed};
};
