/*
 * Both diag overloads end in one warning line written by the QString form; the exception form
 * first reads what() as UTF-8.
 */
#include "app/core/util/diag.h"

namespace {
QString areaOf(const QLoggingCategory& category) {
  QString name = QString::fromLatin1(category.categoryName());
  // Seven is the length of "tavrel.", so "tavrel.device" gives "device"; other names stay whole.
  if (name.startsWith(u"tavrel.")) name = name.mid(7);
  return name;
}
}  // namespace

void diag(const QLoggingCategory& category, const char* phrase, const QString& error) {
  if (!category.isWarningEnabled()) return;
  QMessageLogger(nullptr, 0, nullptr, category.categoryName()).warning().noquote().nospace()
      << '[' << areaOf(category) << "] " << phrase << ": " << error;
}

void diag(const QLoggingCategory& category, const char* phrase, const std::exception& error) {
  diag(category, phrase, QString::fromUtf8(error.what()));
}

QString describeCurrentException() {
  try {
    // A bare throw needs an exception being handled; outside a catch block it ends the program.
    throw;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}
