#include "app/core/theme/system_color_scheme.h"

#include "app/core/util/diag.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

Q_LOGGING_CATEGORY(lcTheme, "tavrel.theme")

namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// Portals answer Read with a variant that itself holds the variant; ReadOne without the extra
// level. Unwrap as many levels as there are.
QVariant unwrap(QVariant v) {
  for (int i = 0; i < 3; ++i) {
    if (v.canConvert<QDBusVariant>() && v.metaType() == QMetaType::fromType<QDBusVariant>()) {
      v = v.value<QDBusVariant>().variant();
    } else if (v.metaType() == QMetaType::fromType<QDBusArgument>()) {
      const auto arg = v.value<QDBusArgument>();
      if (arg.currentType() != QDBusArgument::VariantType) break;
      QDBusVariant inner;
      arg >> inner;
      v = inner.variant();
    } else {
      break;
    }
  }
  return v;
}

}  // namespace

SystemColorScheme::SystemColorScheme(QDBusConnection bus, QString service, QObject* parent)
    : QObject(parent), _bus(std::move(bus)), _service(std::move(service)) {}

void SystemColorScheme::start() {
  if (_started) return;
  _started = true;
  if (!_bus.isConnected()) {
    diag(lcTheme(), "system colour scheme unavailable", QStringLiteral("no session bus"));
    return;
  }
  if (!_bus.connect(_service, QString::fromLatin1(kPortalPath), QString::fromLatin1(kSettingsInterface),
                    QStringLiteral("SettingChanged"), this, SLOT(onSettingChanged(QDBusMessage)))) {
    diag(lcTheme(), "system colour scheme changes unavailable", _bus.lastError().message());
  }

  auto msg = QDBusMessage::createMethodCall(_service, QString::fromLatin1(kPortalPath),
                                            QString::fromLatin1(kSettingsInterface), QStringLiteral("Read"));
  msg << kAppearance << kColorScheme;
  auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(msg, 2000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusMessage reply = w->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      diag(lcTheme(), "system colour scheme unavailable", reply.errorMessage());
      return;
    }
    apply(reply.arguments().constFirst());
  });
}

void SystemColorScheme::onSettingChanged(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() < 3 || args.at(0).toString() != kAppearance || args.at(1).toString() != kColorScheme) return;
  apply(args.at(2));
}

void SystemColorScheme::apply(const QVariant& raw) {
  const QVariant v = unwrap(raw);
  bool ok = false;
  const uint value = v.toUInt(&ok);
  const bool dark = ok && isDarkValue(value);
  if (!_answered) {
    _answered = true;
    emit answeredChanged();
  }
  if (dark != _dark) {
    _dark = dark;
    emit prefersDarkChanged();
  }
}
