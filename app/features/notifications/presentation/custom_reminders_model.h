#pragma once

#include "app/core/storage/db_rows.h"
#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"
#include "app/domain/notifications/custom_reminders_repo.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <optional>

class AppLocalizations;

// The rules of the custom reminders screen, as plain functions.
namespace custom_reminder_rules {

// "06:30": two zero-filled digits each, whatever the language.
QString timeText(qint64 hour, qint64 minute);
// 31 weekdays, 96 weekends, 127 every day; else the short names Monday to Sunday joined by " · "
// (a mask of 0, or bits above Sunday alone, from a backup: empty).
QString daysLabel(const AppLocalizations& l, qint64 mask);
// The add button: only once the list has loaded, and with room for one more.
bool canAdd(bool loaded, bool failed, qsizetype count);
// The notification text: the body as entered when it holds more than white space, else the name
// as entered.
QString bodyToStore(const QString& name, const QString& body);
// Whether "save" may store: a name besides white space and at least one day.
bool canSave(const QString& name, qint64 mask);
// The target names in the form's order and their text keys.
QStringList targetNames();
QString targetName(CustomReminderTarget target);
CustomReminderTarget targetOf(const QString& name);  // an unknown or cleared choice is none

}  // namespace custom_reminder_rules

// The list: rows in the store's order (by time of day), each the one role `reminder` {id, name,
// time, days, enabled} keyed by its id; `loading` and `error` come from the store's watch.
class CustomRemindersModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool canAdd READ canAdd NOTIFY canAddChanged)

 public:
  explicit CustomRemindersModel(QObject* parent = nullptr);
  CustomRemindersModel(StateContainer* container, QObject* parent);

  LiveListModel* rows() const { return _rows.model(); }
  int count() const { return _count; }
  bool canAdd() const { return _canAdd; }

  Q_INVOKABLE void setEnabled(qint64 id, bool on);
  Q_INVOKABLE void remove(qint64 id);

 signals:
  void countChanged();
  void canAddChanged();

 private:
  void start();
  void rebuild();

  CustomRemindersRepo::List _list;
  VmSink<CustomRemindersRepo::List> _listIn{[this](const CustomRemindersRepo::List& list) {
    _list = list;
    rebuild();
  }};
  VmValue<int> _count{this, &CustomRemindersModel::countChanged, 0};
  VmValue<bool> _canAdd{this, &CustomRemindersModel::canAddChanged};
  LiveList<QVariantMap> _rows{this,
                              [](const QVariantMap& r) { return r.value(QStringLiteral("id")).toLongLong(); },
                              {{"reminder", [](const QVariantMap& r) { return QVariant(r); }}}};
};

// The form of one reminder, new or edited. Nothing is stored before save(); `saved` tells the sheet
// to close. A create refused at the cap keeps the form and comes back as `message`.
class ReminderFormModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isNew READ isNew NOTIFY isNewChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString body READ body WRITE setBody NOTIFY bodyChanged)
  Q_PROPERTY(int hour READ hour NOTIFY hourChanged)
  Q_PROPERTY(int minute READ minute NOTIFY minuteChanged)
  Q_PROPERTY(int daysMask READ daysMask NOTIFY daysMaskChanged)
  Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged)
  // The target's place in `targets`; a cleared choice (-1) is none.
  Q_PROPERTY(int targetIndex READ targetIndex WRITE setTargetIndex NOTIFY targetIndexChanged)
  Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
  // bit, label, marked; Monday to Sunday.
  Q_PROPERTY(LiveListModel* dayChips READ dayChips CONSTANT)
  // {value, label} in the form's order.
  Q_PROPERTY(QVariantList targets READ targets CONSTANT)

 public:
  explicit ReminderFormModel(QObject* parent = nullptr);
  ReminderFormModel(StateContainer* container, QObject* parent);

  bool isNew() const { return _isNew; }
  QString name() const { return _name; }
  void setName(const QString& v);
  QString body() const { return _body; }
  void setBody(const QString& v);
  int hour() const { return _hour; }
  int minute() const { return _minute; }
  int daysMask() const { return _mask; }
  QString target() const { return _targetName; }
  void setTarget(const QString& v);
  int targetIndex() const { return _targetIndex; }
  void setTargetIndex(int i) { setTarget(custom_reminder_rules::targetNames().value(i)); }
  QString timeText() const { return _timeText; }
  LiveListModel* dayChips() const { return _dayChips.model(); }
  QVariantList targets() const;

  // Starts from the stored row with this id (a new reminder when there is none).
  Q_INVOKABLE void edit(qint64 id);
  void edit(const CustomReminder& row);
  Q_INVOKABLE void setTime(int hour, int minute);
  Q_INVOKABLE void toggleDay(int bit);
  // False when the form may not be saved (nothing happens); else the store is asked.
  Q_INVOKABLE bool save();

 signals:
  void isNewChanged();
  void nameChanged();
  void bodyChanged();
  void hourChanged();
  void minuteChanged();
  void daysMaskChanged();
  void targetChanged();
  void targetIndexChanged();
  void timeTextChanged();
  void saved();
  void message(const QString& text, int durationMs);

 private:
  struct DayChip {
    int bit = 0;
    QString label;
    bool marked = false;
  };
  // The properties made of the others: new or not, the target's name and place, the time's text
  // and the day chips.
  void publish();

  std::optional<CustomReminder> _editing;
  VmValue<QString> _name{this, &ReminderFormModel::nameChanged};
  VmValue<QString> _body{this, &ReminderFormModel::bodyChanged};
  VmValue<int> _hour{this, &ReminderFormModel::hourChanged, 6};
  VmValue<int> _mask{this, &ReminderFormModel::daysMaskChanged, 127};
  VmValue<int> _minute{this, &ReminderFormModel::minuteChanged, 30};
  CustomReminderTarget _target = CustomReminderTarget::none;
  VmValue<bool> _isNew{this, &ReminderFormModel::isNewChanged, true};
  VmValue<QString> _targetName{this, &ReminderFormModel::targetChanged};
  VmValue<int> _targetIndex{this, &ReminderFormModel::targetIndexChanged, 0};
  VmValue<QString> _timeText{this, &ReminderFormModel::timeTextChanged};
  LiveList<DayChip> _dayChips{this,
                              [](const DayChip& c) { return qint64(c.bit); },
                              {{"bit", [](const DayChip& c) { return c.bit; }},
                               {"label", [](const DayChip& c) { return c.label; }},
                               {"marked", [](const DayChip& c) { return c.marked; }}}};
  bool _saving = false;
};
