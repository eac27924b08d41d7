#pragma once

#include <QString>

namespace tavrel::host {

// The login manager's names on the system bus.
inline const QString kLogindService = QStringLiteral("org.freedesktop.login1");
inline const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
inline const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");

}  // namespace tavrel::host
