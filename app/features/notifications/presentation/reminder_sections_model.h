#pragma once

#include "app/domain/notifications/daily_kind.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/domain/notifications/ramadan_reminder_settings.h"
#include "app/features/notifications/presentation/notifications_block_model.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class AppLocalizations;

// What the daily, Ramadan and news blocks of the notifications screen show, and what their
// switches, sheets and pickers store. Rows are maps {kind, title, subtitle, on, blocked, tap} with
// `tap` "minutes" (the minutes sheet), "time" (the time-of-day picker) or "" (nothing). A blocked
// row needs prayer times while no place is saved: its subtitle is "dailyNeedsLocation", it takes no
// tap and its switch only turns off. Switching on asks for notification permission first; a refusal
// stores nothing and comes back as `message` while the block is still shown.
namespace reminder_rows {

// The minutes offered by the minutes sheets, in order.
extern const QList<int> kMinuteChoices;

// A minute of the day in the "Hm" form of the language (0 → "00:00", 1439 → "23:59").
QString hmText(int minuteOfDay, const QString& language);
// The minute chips {minutes, label, marked}; a stored value outside the choices marks none.
QVariantList minuteChips(const AppLocalizations& l, int current);
// The rows of the daily block in their fixed order.
QVariantList dailyRows(const AppLocalizations& l, const DailyReminderSettings& s, bool hasPlace);
// The rows of the Ramadan block in their fixed order.
QVariantList ramadanRows(const AppLocalizations& l, const RamadanReminderSettings& s, bool hasPlace);

// The list of a section's rows: each row's map as the one role `reminder`, keyed by its kind.
LiveList<QVariantMap> rowList(QObject* owner);

std::optional<DailyKind> dailyKindOf(const QString& name);
std::optional<RamadanKind> ramadanKindOf(const QString& name);
QString nameOf(DailyKind kind);
QString nameOf(RamadanKind kind);

}  // namespace reminder_rows

class DailyRemindersModel : public NotificationsBlockModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  // One role, `reminder` (kind, title, subtitle, on, blocked, tap), keyed by the kind.
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)
  Q_PROPERTY(int bedtimeMinutes READ bedtimeMinutes NOTIFY bedtimeMinutesChanged)

 public:
  explicit DailyRemindersModel(QObject* parent = nullptr);
  DailyRemindersModel(StateContainer* container, QObject* parent);

  bool loaded() const { return _loaded; }
  LiveListModel* rows() const { return _rows.model(); }
  int bedtimeMinutes() const { return _bedtimeMinutes; }

  // The minute chips of the morning, evening or sedekah row.
  Q_INVOKABLE QVariantList minuteChoices(const QString& kind) const;
  // The sedekah sheet's two day chips: {fridays, key, label, marked}.
  Q_INVOKABLE QVariantList sedekahDayChoices() const;
  Q_INVOKABLE void setSwitch(const QString& kind, bool on);
  // The minutes sheet's answer: {minutes} or {fridays}; none (closed without a tap) changes nothing.
  Q_INVOKABLE void applySheet(const QString& kind, const QVariant& answer);
  Q_INVOKABLE void setBedtime(int hour, int minute);

 signals:
  void loadedChanged();
  void bedtimeMinutesChanged();

 private:
  void start();
  void rebuild();

  VmValue<bool> _loaded{this, &DailyRemindersModel::loadedChanged};
  VmValue<int> _bedtimeMinutes{this, &DailyRemindersModel::bedtimeMinutesChanged, 0};
  bool _hasPlace = false;
  DailyReminderSettings _settings;
  LiveList<QVariantMap> _rows = reminder_rows::rowList(this);
};

class RamadanRemindersModel : public NotificationsBlockModel {
  Q_OBJECT
  QML_ELEMENT
  // Loaded and in season (from Shaʿbān to the third of Shawwāl); tested again at every change and
  // at each minute, so a season that begins or ends while the screen stays open shows.
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  // One role, `reminder` (kind, title, subtitle, on, blocked, tap), keyed by the kind.
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)
  Q_PROPERTY(int juzMinutes READ juzMinutes NOTIFY juzMinutesChanged)

 public:
  explicit RamadanRemindersModel(QObject* parent = nullptr);
  RamadanRemindersModel(StateContainer* container, QObject* parent);

  bool shown() const { return _shown; }
  LiveListModel* rows() const { return _rows.model(); }
  int juzMinutes() const { return _juzMinutes; }

  Q_INVOKABLE QVariantList suhoorChoices() const;
  Q_INVOKABLE void setSwitch(const QString& kind, bool on);
  // The suhoor sheet's answer: a number of minutes, or none.
  Q_INVOKABLE void setSuhoorOffset(const QVariant& minutes);
  Q_INVOKABLE void setJuzTime(int hour, int minute);

 signals:
  void shownChanged();
  void juzMinutesChanged();

 private:
  void start();
  void rebuild();

  VmValue<bool> _shown{this, &RamadanRemindersModel::shownChanged};
  VmValue<int> _juzMinutes{this, &RamadanRemindersModel::juzMinutesChanged, 0};
  bool _hasPlace = false;
  RamadanReminderSettings _settings;
  LiveList<QVariantMap> _rows = reminder_rows::rowList(this);
};

class NewsNotificationsModel : public NotificationsBlockModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

 public:
  explicit NewsNotificationsModel(QObject* parent = nullptr);
  NewsNotificationsModel(StateContainer* container, QObject* parent);

  bool loaded() const { return _loaded; }
  bool enabled() const { return _enabled; }
  Q_INVOKABLE void setEnabled(bool on);

 signals:
  void loadedChanged();
  void enabledChanged();

 private:
  void start();
  void rebuild();

  VmValue<bool> _loaded{this, &NewsNotificationsModel::loadedChanged};
  VmValue<bool> _enabled{this, &NewsNotificationsModel::enabledChanged, true};
};

// The phone maker's battery-manager note: the brand (empty while unknown, always on the desktop).
class PowerManagerNoteModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString brand READ brand NOTIFY brandChanged)

 public:
  explicit PowerManagerNoteModel(QObject* parent = nullptr);
  PowerManagerNoteModel(StateContainer* container, QObject* parent);

  QString brand() const { return _brand; }

 signals:
  void brandChanged();

 private:
  void start();
  VmValue<QString> _brand{this, &PowerManagerNoteModel::brandChanged};
};
