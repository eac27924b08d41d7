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

// The list: rows {id, name, time, days, enabled} in the store's order (by time of day); `loading`
// and `error` come from the store's watch.
class CustomRemindersModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(int count READ count NOTIFY rowsChanged)
  Q_PROPERTY(bool canAdd READ canAdd NOTIFY rowsChanged)

 public:
  explicit CustomRemindersModel(QObject* parent = nullptr);
  CustomRemindersModel(StateContainer* container, QObject* parent);

  QVariantList rows() const { return _rows; }
  int count() const { return int(_list.get().size()); }
  bool canAdd() const;

  Q_INVOKABLE void setEnabled(qint64 id, bool on);
  Q_INVOKABLE void remove(qint64 id);

 signals:
  void rowsChanged();

 private:
  void start();
  void rebuild();

  VmValue<CustomRemindersRepo::List> _list{this, &CustomRemindersModel::rowsChanged};
  bool _received = false;
  QVariantList _rows;
};

// The form of one reminder, new or edited. Nothing is stored before save(); `saved` tells the sheet
// to close. A create refused at the cap keeps the form and comes back as `message`.
class ReminderFormModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isNew READ isNew NOTIFY formChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
  Q_PROPERTY(QString body READ body WRITE setBody NOTIFY formChanged)
  Q_PROPERTY(int hour READ hour NOTIFY formChanged)
  Q_PROPERTY(int minute READ minute NOTIFY formChanged)
  Q_PROPERTY(int daysMask READ daysMask NOTIFY formChanged)
  Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY formChanged)
  // The target's place in `targets`; a cleared choice (-1) is none.
  Q_PROPERTY(int targetIndex READ targetIndex WRITE setTargetIndex NOTIFY formChanged)
  Q_PROPERTY(QString timeText READ timeText NOTIFY formChanged)
  // {bit, label, marked}, Monday to Sunday.
  Q_PROPERTY(QVariantList dayChips READ dayChips NOTIFY formChanged)
  // {value, label} in the form's order.
  Q_PROPERTY(QVariantList targets READ targets CONSTANT)

 public:
  explicit ReminderFormModel(QObject* parent = nullptr);
  ReminderFormModel(StateContainer* container, QObject* parent);

  bool isNew() const { return !_editing.has_value(); }
  QString name() const { return _name; }
  void setName(const QString& v);
  QString body() const { return _body; }
  void setBody(const QString& v);
  int hour() const { return _hour; }
  int minute() const { return _minute; }
  int daysMask() const { return _mask; }
  QString target() const { return custom_reminder_rules::targetName(_target); }
  void setTarget(const QString& v);
  int targetIndex() const { return int(custom_reminder_rules::targetNames().indexOf(target())); }
  void setTargetIndex(int i) { setTarget(custom_reminder_rules::targetNames().value(i)); }
  QString timeText() const { return custom_reminder_rules::timeText(_hour, _minute); }
  QVariantList dayChips() const;
  QVariantList targets() const;

  // Starts from the stored row with this id (a new reminder when there is none).
  Q_INVOKABLE void edit(qint64 id);
  void edit(const CustomReminder& row);
  Q_INVOKABLE void setTime(int hour, int minute);
  Q_INVOKABLE void toggleDay(int bit);
  // False when the form may not be saved (nothing happens); else the store is asked.
  Q_INVOKABLE bool save();

 signals:
  void formChanged();
  void saved();
  void message(const QString& text, int durationMs);

 private:
  std::optional<CustomReminder> _editing;
  QString _name;
  QString _body;
  int _hour = 6;
  int _minute = 30;
  int _mask = 127;
  CustomReminderTarget _target = CustomReminderTarget::none;
  bool _saving = false;
};
