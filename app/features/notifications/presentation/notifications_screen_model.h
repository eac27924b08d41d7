#pragma once

#include "app/core/settings/settings_state.h"
#include "app/features/notifications/presentation/notifications_block_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class AppLocalizations;

// The notifications screen: whether a place is set, mosque mode, the five prayer rows (name,
// today's time, sound symbol, summary line) and the per-prayer sheet's choices. Follows the
// settings, the minute tick (today's times move to the next day while the window stays open) and
// the language. Actions store through the settings controller and ask the notifier to act; their
// outcome comes back as `message` (a text in the interface language, shown at the bottom).
class NotificationsScreenModel : public NotificationsBlockModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(bool mosqueMode READ mosqueMode NOTIFY mosqueModeChanged)
  // key, name, time, soundIcon, summary
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)
  // The custom reminders entry's second line: how many there are, or the invitation to add one.
  Q_PROPERTY(QString customSummary READ customSummary NOTIFY customSummaryChanged)

 public:
  static const QStringList kPrayers;       // "fajr" ... "isha", the rows' order
  static const QList<int> kOffsetChoices;  // 0, -5, -10, -15
  static const QList<AdhanSound> kSoundChoices;

  explicit NotificationsScreenModel(QObject* parent = nullptr);
  NotificationsScreenModel(StateContainer* container, QObject* parent);

  bool hasPlace() const { return _hasPlace; }
  bool mosqueMode() const { return _mosqueMode; }
  LiveListModel* rows() const { return _rows.model(); }
  QString customSummary() const { return _customSummary; }

  // The sheet of one prayer: {title, time, sound, offset} from the stored preference.
  Q_INVOKABLE QVariant sheetFor(const QString& prayer) const;
  // The alert-time chips: {offset, label, marked}; a stored offset outside the choices marks none.
  Q_INVOKABLE QVariantList offsetChoices(int current) const;
  // The sound rows: {sound, label, icon, marked}.
  Q_INVOKABLE QVariantList soundChoices(const QString& current) const;
  // Stores the sheet's result when it differs from the stored preference, then a forced re-plan.
  // False (and nothing written) for an equal result.
  Q_INVOKABLE bool savePref(const QString& prayer, const QString& sound, int offset);
  Q_INVOKABLE void setMosqueMode(bool on);
  Q_INVOKABLE void enableAdhanReminders();
  Q_INVOKABLE void testAdhan();

  static QString soundIcon(AdhanSound sound);
  static QString soundLabel(const AppLocalizations& l, AdhanSound sound);
  static QString offsetLabel(const AppLocalizations& l, int offset);
  static QString summaryLine(const AppLocalizations& l, const PrayerNotifPref& pref);

 signals:
  void hasPlaceChanged();
  void mosqueModeChanged();
  void customSummaryChanged();

 private:
  void start();
  void rebuild();

  struct Row {
    QString key, name, time, soundIcon, summary;
    bool operator==(const Row&) const = default;
  };

  VmValue<bool> _hasPlace{this, &NotificationsScreenModel::hasPlaceChanged};
  VmValue<bool> _mosqueMode{this, &NotificationsScreenModel::mosqueModeChanged};
  VmValue<QString> _customSummary{this, &NotificationsScreenModel::customSummaryChanged};
  LiveList<Row> _rows{this,
                      [](const Row& r) { return r.key; },
                      {{"key", [](const Row& r) { return r.key; }},
                       {"name", [](const Row& r) { return r.name; }},
                       {"time", [](const Row& r) { return r.time; }},
                       {"soundIcon", [](const Row& r) { return r.soundIcon; }},
                       {"summary", [](const Row& r) { return r.summary; }}}};
  QMap<QString, QString> _times;  // prayer → today's time, "Hm"
};
