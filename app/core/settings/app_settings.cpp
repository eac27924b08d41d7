/*
 * Shows the shared settings state to QML as typed properties and turns property writes into
 * changes made through the settings controller. A write is parsed by FromQml, dropped when it
 * equals the shown value, and otherwise handed to change(). The new state comes back through the
 * settings state cell, where follow() replaces _shown and emits the signals of the fields that
 * differ. The setters leave _shown alone, so the cell stays the source of what QML reads. The
 * accessors are generated from the settings table, so a row with a new C++ type needs a toQml
 * overload and a FromQml specialization.
 */
#include "app/core/settings/app_settings.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/util/diag.h"

#include <cmath>
#include <limits>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

namespace {
// --- C++ values to QML values

bool toQml(bool v) { return v; }
qint64 toQml(qint64 v) { return v; }
double toQml(double v) { return v; }
QString toQml(const QString& v) { return v; }
template <typename E>
requires std::is_enum_v<E> QString toQml(E v) { return enumName(v); }
QVariantMap toQml(const IqamahMinutes& map) {
  QVariantMap out;
  for (auto it = map.cbegin(); it != map.cend(); ++it) out.insert(it.key(), it.value());
  return out;
}
QVariantMap toQml(const PrayerNotifPrefs& map) {
  QVariantMap out;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    out.insert(it.key(),
               QVariantMap{{QStringLiteral("sound"), enumName(it->sound)}, {QStringLiteral("offset"), it->offset}});
  }
  return out;
}
template <typename T>
QVariant toQml(const std::optional<T>& v) {
  // The empty case holds a nullptr, which QML sees as null; a default-made QVariant would arrive
  // there as undefined.
  return v ? QVariant::fromValue(toQml(*v)) : QVariant::fromValue(nullptr);
}

// --- QML values to C++ values (empty when the value does not fit)

bool isNumber(const QVariant& v) {
  // Booleans and texts fall to the default branch although QVariant could convert them, so true or
  // "15" does not pass as a number.
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
  }
}
std::optional<qint64> wholeNumber(const QVariant& v) {
  if (!isNumber(v)) return std::nullopt;
  const double d = v.toDouble();
  // QML numbers may arrive as doubles, so the test is made on a double: 15.0 gives 15, while 15.5
  // and NaN give nothing. The bound lies just below 2^53 (about 9.007e15), up to which whole
  // doubles are exact, so the cast loses nothing and cannot overflow.
  if (!std::isfinite(d) || std::trunc(d) != d || std::abs(d) > 9.0e15) return std::nullopt;
  return static_cast<qint64>(d);
}

template <typename T>
struct FromQml;
template <>
struct FromQml<bool> {
  static std::optional<bool> get(bool v) { return v; }
};
template <>
struct FromQml<qint64> {
  static std::optional<qint64> get(qint64 v) { return v; }
};
template <>
struct FromQml<double> {
  static std::optional<double> get(double v) {
    if (!std::isfinite(v)) return std::nullopt;  // has no stored form
    return v;
  }
  static std::optional<double> get(const QVariant& v) {
    if (!isNumber(v)) return std::nullopt;
    // The argument is a double, so this picks the overload above, with its check for infinities
    // and NaN, and does not call itself.
    return get(v.toDouble());
  }
};
template <>
struct FromQml<QString> {
  static std::optional<QString> get(const QString& v) { return v; }
  static std::optional<QString> get(const QVariant& v) {
    // The type is checked first because toString() would also accept a number and turn 12 into
    // "12".
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
  }
};
template <typename E>
requires std::is_enum_v<E>
struct FromQml<E> {
  // Gives nothing for an unknown name, unlike enumFromName, which falls back to the default; a
  // misspelt name is therefore refused and not stored as another value. The index doubles as the
  // enum value, which needs names in declaration order, counted from 0.
  static std::optional<E> get(const QString& name) {
    for (std::size_t i = 0; i < EnumInfo<E>::names.size(); ++i) {
      if (enumName(static_cast<E>(i)) == name) return static_cast<E>(i);
    }
    return std::nullopt;
  }
};
template <>
struct FromQml<IqamahMinutes> {
  static std::optional<IqamahMinutes> get(const QVariantMap& v) {
    IqamahMinutes out;
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
      const auto minutes = wholeNumber(it.value());
      // One bad entry refuses the whole map, so a partly valid object does not replace the current
      // one.
      if (!minutes) return std::nullopt;
      out.insert(it.key(), *minutes);
    }
    return out;
  }
};
template <>
struct FromQml<PrayerNotifPrefs> {
  static std::optional<PrayerNotifPrefs> get(const QVariantMap& v) {
    PrayerNotifPrefs out;
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
      // An entry that is not an object becomes an empty map here and is refused below for lack of
      // a sound. A missing offset counts as 0: {"sound": "adzan"} is accepted, {"offset": 5} is
      // not.
      const QVariantMap entry = it.value().toMap();
      const auto sound = FromQml<AdhanSound>::get(entry.value(QStringLiteral("sound")).toString());
      const QVariant offsetValue = entry.value(QStringLiteral("offset"), qint64(0));
      const auto offset = wholeNumber(offsetValue);
      if (!sound || !offset) return std::nullopt;
      out.insert(it.key(), PrayerNotifPref{*sound, *offset});
    }
    return out;
  }
};
// Nullable fields: null or undefined clears.
template <typename T>
struct FromQml<std::optional<T>> {
  // The outer optional tells whether the value fits, the inner one is the field's new value. Null
  // gives a filled outer with an empty inner, which clears the field; a text given for a number
  // leaves the outer empty, which refuses it.
  static std::optional<std::optional<T>> get(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Nullptr) return std::optional<T>();
    const auto value = FromQml<T>::get(v);
    if (!value) return std::nullopt;
    return std::optional<T>(*value);
  }
};
}  // namespace

AppSettings::AppSettings(StateContainer* container, QObject* parent) : QObject(parent), _container(container) {
  follow();
}

AppSettings::~AppSettings() = default;

AppSettings* AppSettings::create(QQmlEngine*, QJSEngine*) { return new AppSettings(StateContainer::instance()); }

// The reference points into the state that _shown holds, so do not keep it past the next change of
// the cell.
const SettingsState& AppSettings::current() const { return _shown ? *_shown : *defaultSettingsState(); }

#define TAVREL_QML_NOTIFY(field, type, init, key, form, stored, backup, place) \
  if (!(before.field == after.field)) emit field##Changed();

void AppSettings::follow() {
  if (!_container) return;
  StateContainer* c = _container;
  try {
    // When this read throws, _shown stays null and current() serves the defaults until the cell
    // reports a state.
    _shown = c->read(settingsStateProvider);
  } catch (...) {
    diag(lcSettings(), "settings unavailable in QML", describeCurrentException());
  }
  connect(c->cell(settingsStateProvider), &CellBase::changed, this, [this] {
    if (!_container) return;
    const SettingsStatePtr next = _container->read(settingsStateProvider);
    if (!next || next == _shown) return;
    // _shown is replaced before any signal goes out, because a binding reads its property again as
    // soon as the signal fires. previous keeps the old state alive while before refers to it.
    const SettingsStatePtr previous = std::exchange(_shown, next);
    // Without an earlier state QML was reading the defaults, so the new state is compared with
    // those.
    const SettingsState& before = previous ? *previous : *defaultSettingsState();
    const SettingsState& after = *next;
    TAVREL_SETTINGS(TAVREL_QML_NOTIFY)
  });
}

// The future from mutate() is not awaited: true says that the change was handed over, not that it
// has been written.
bool AppSettings::change(const char* field, std::function<void(SettingsState&)> set) {
  if (!_container) {
    diag(lcSettings(), "setting not changed", QString::fromLatin1(field) + QStringLiteral(": no settings"));
    return false;
  }
  try {
    const auto controller = _container->read(settingsControllerProvider);
    // set works on a copy of the state passed in, so the other fields keep their values. The
    // controller may run this function again on the loaded state, so set has to carry its value
    // and not refer to the caller's variables.
    controller->mutate([set = std::move(set)](const SettingsState& s) {
      SettingsState next = s;
      set(next);
      return next;
    });
  } catch (...) {
    diag(lcSettings(), "setting not changed",
         QString::fromLatin1(field) + QStringLiteral(": ") + describeCurrentException());
    return false;
  }
  return true;
}

void AppSettings::refuse(const char* field, const QVariant& value) {
  diag(lcSettings(), "setting not changed",
       QString::fromLatin1(field) + QStringLiteral(": the value does not fit (") + value.toString() + QLatin1Char(')'));
  // A binding that wrote the refused value reads the unchanged one again.
  QMetaObject::invokeMethod(
      this,
      [this, name = QByteArray(field) + "Changed()"] {
        // The signal is found by its signature, such as "quranPaperModeChanged()". name is an
        // owned copy because this runs later, from the event loop.
        const int index = metaObject()->indexOfSignal(name.constData());
        if (index >= 0) metaObject()->method(index).invoke(this);
      },
      Qt::QueuedConnection);
}

// Converts on each read, so a getter follows _shown without a cached copy of its own.
#define TAVREL_QML_GETTER(field, type, init, key, form, stored, backup, place) \
  TAVREL_QML_TYPE(form, stored) AppSettings::field() const { return toQml(current().field); }
TAVREL_SETTINGS(TAVREL_QML_GETTER)

#define TAVREL_QML_SETTER_plain(field, qmlType)                       \
  void AppSettings::set_##field(const qmlType& value) {               \
    using Field = decltype(SettingsState::field);                     \
    const std::optional<Field> parsed = FromQml<Field>::get(value);   \
    if (!parsed) {                                                    \
      refuse(#field, QVariant::fromValue(value));                     \
      return;                                                         \
    }                                                                 \
    if (current().field == *parsed) return;                           \
    change(#field, [v = *parsed](SettingsState& s) { s.field = v; }); \
  }
#define TAVREL_QML_SETTER_nullable(field, qmlType) TAVREL_QML_SETTER_plain(field, qmlType)
#define TAVREL_QML_SETTER_mirrored(field, qmlType)
#define TAVREL_QML_SETTER(field, type, init, key, form, stored, backup, place) \
  TAVREL_SETTING_BY_FORM(TAVREL_QML_SETTER, form)(field, TAVREL_QML_TYPE(form, stored))
TAVREL_SETTINGS(TAVREL_QML_SETTER)
