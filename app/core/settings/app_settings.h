#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/settings/settings_table.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class StateContainer;

// The settings in QML: one property per field of SettingsState (the rows of TAVREL_SETTINGS),
// each with its own change signal, fired only when that field changed. Reading gives the current
// state (the default state while the settings load); assigning a property changes that one field
// through SettingsController::mutate, so the new value shows at once and is stored after a short
// quiet time.
//
//   Switch { checked: AppSettings.quranPaperMode; onToggled: AppSettings.quranPaperMode = checked }
//
// Property types: flags bool, integers and reals numbers, texts string, enums their value name
// ("light"), nullable fields a value or null (assigning null clears), the two maps objects
// (iqamahMinutes {"fajr": 15}, prayerNotifPrefs {"fajr": {"sound": "silent", "offset": -10}}).
// `onboarded` is read-only. A value that does not fit the field (an unknown name, a text for a
// number) is refused with one diagnostic line and changes nothing.
class AppSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

// The QML type of a field by its form and stored type.
#define TAVREL_QML_TYPE_plain_flag bool
#define TAVREL_QML_TYPE_plain_integer qint64
#define TAVREL_QML_TYPE_plain_real double
#define TAVREL_QML_TYPE_plain_text QString
#define TAVREL_QML_TYPE_plain_json QVariantMap
#define TAVREL_QML_TYPE_mirrored_flag bool
#define TAVREL_QML_TYPE_nullable_real QVariant
#define TAVREL_QML_TYPE_nullable_text QVariant
#define TAVREL_QML_TYPE_CAT(form, stored) TAVREL_QML_TYPE_##form##_##stored
#define TAVREL_QML_TYPE(form, stored) TAVREL_QML_TYPE_CAT(form, stored)

#define TAVREL_QML_PROPERTY_plain(field, qmlType) \
  Q_PROPERTY(qmlType field READ field WRITE set_##field NOTIFY field##Changed)
#define TAVREL_QML_PROPERTY_nullable(field, qmlType) \
  Q_PROPERTY(qmlType field READ field WRITE set_##field NOTIFY field##Changed)
#define TAVREL_QML_PROPERTY_mirrored(field, qmlType) Q_PROPERTY(qmlType field READ field NOTIFY field##Changed)
#define TAVREL_QML_PROPERTY(field, type, init, key, form, stored, backup, place) \
  TAVREL_SETTING_BY_FORM(TAVREL_QML_PROPERTY, form)(field, TAVREL_QML_TYPE(form, stored))
  TAVREL_SETTINGS(TAVREL_QML_PROPERTY)

 public:
  // Follows the container's settings cells; without a container it shows the default state and
  // refuses changes.
  explicit AppSettings(StateContainer* container, QObject* parent = nullptr);
  ~AppSettings() override;

  // QML's instance, over the process's state container.
  static AppSettings* create(QQmlEngine*, QJSEngine*);

#define TAVREL_QML_ACCESSORS_plain(field, qmlType) \
  qmlType field() const;                           \
  void set_##field(const qmlType& value);
#define TAVREL_QML_ACCESSORS_nullable(field, qmlType) TAVREL_QML_ACCESSORS_plain(field, qmlType)
#define TAVREL_QML_ACCESSORS_mirrored(field, qmlType) qmlType field() const;
#define TAVREL_QML_ACCESSORS(field, type, init, key, form, stored, backup, place) \
  TAVREL_SETTING_BY_FORM(TAVREL_QML_ACCESSORS, form)(field, TAVREL_QML_TYPE(form, stored))
  TAVREL_SETTINGS(TAVREL_QML_ACCESSORS)

 signals:
#define TAVREL_QML_SIGNAL(field, type, init, key, form, stored, backup, place) void field##Changed();
  TAVREL_SETTINGS(TAVREL_QML_SIGNAL)

 private:
  const SettingsState& current() const;
  void follow();
  // Applies a change to one field through the controller; false when refused.
  bool change(const char* field, std::function<void(SettingsState&)> set);
  void refuse(const char* field, const QVariant& value);

  QPointer<StateContainer> _container;
  SettingsStatePtr _shown;
};
