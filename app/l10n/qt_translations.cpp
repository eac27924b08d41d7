/*
 * Keeps at most one Qt catalogue installed in the application and swaps it when the language
 * changes.
 */
#include "app/l10n/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

#include <memory>

Q_LOGGING_CATEGORY(lcQtTexts, "tavrel.l10n")

bool useQtTranslations(const QString& language) {
  static std::unique_ptr<QTranslator> installed;
  static QString current;
  if (language == current) return installed != nullptr;
  // Stored before loading, so repeated calls for a language without a catalogue return false at
  // the check above and do not search again.
  current = language;
  if (installed) {
    // The old catalogue goes before the new one is tried, so a failed load leaves Qt's source
    // texts showing.
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  if (language.isEmpty() || language == u"en") return false;
  auto translator = std::make_unique<QTranslator>();
  // "qt_<language>" gathers Qt's modules (base, declarative, multimedia) in one catalogue.
  if (!translator->load(QStringLiteral("qt_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qCInfo(lcQtTexts).noquote() << QStringLiteral("[l10n] no Qt translation for ") + language;
    return false;
  }
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  return true;
}
