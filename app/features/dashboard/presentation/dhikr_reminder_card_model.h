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
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(QString context READ context NOTIFY contextChanged)  // "postSalah", "morning", ...
  Q_PROPERTY(QString prayer READ prayer NOTIFY prayerChanged)     // set for postSalah
  Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY titleKeyChanged)
  Q_PROPERTY(QString hintKey READ hintKey NOTIFY hintKeyChanged)
  Q_PROPERTY(QString route READ route NOTIFY routeChanged)

 public:
  explicit DhikrReminderCardModel(QObject* parent = nullptr);
  DhikrReminderCardModel(StateContainer* container, QObject* parent);

  bool shown() const { return _shown; }
  QString context() const { return _context; }
  QString prayer() const { return _prayer; }
  QString icon() const { return _icon; }
  QString titleKey() const { return _titleKey; }
  QString hintKey() const { return _hintKey; }
  QString route() const { return _route; }

  // Marks the shown suggestion done for the day (the write is not awaited) and picks again.
  Q_INVOKABLE void markDone();
  // Marks it done and answers the route to open.
  Q_INVOKABLE QString open();

 signals:
  void shownChanged();
  void contextChanged();
  void prayerChanged();
  void iconChanged();
  void titleKeyChanged();
  void hintKeyChanged();
  void routeChanged();

 private:
  void rebuild();

  std::optional<DhikrChoice> _choice;
  VmValue<bool> _shown{this, &DhikrReminderCardModel::shownChanged};
  VmValue<QString> _context{this, &DhikrReminderCardModel::contextChanged};
  VmValue<QString> _prayer{this, &DhikrReminderCardModel::prayerChanged};
  VmValue<QString> _icon{this, &DhikrReminderCardModel::iconChanged};
  VmValue<QString> _titleKey{this, &DhikrReminderCardModel::titleKeyChanged};
  VmValue<QString> _hintKey{this, &DhikrReminderCardModel::hintKeyChanged};
  VmValue<QString> _route{this, &DhikrReminderCardModel::routeChanged};
};
