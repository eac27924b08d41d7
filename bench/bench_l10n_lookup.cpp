// Cost of a text lookup: 1,000,000 lookups by key through AppLocalizations::t, over every key of
// the table in turn, in each language; then the same count through the generated accessors.
#include "app/l10n/app_localizations.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

int main() {
  constexpr int kLookups = 1'000'000;
  QStringList keys;
  for (qsizetype i = 0; i < textEntryCount(); ++i) {
    keys << QString::fromLatin1(textEntries()[i].key, textEntries()[i].keyLength);
  }
  const char* languages[] = {"en", "id", "ar"};
  for (const char* lang : languages) {
    const AppLocalizations l(QString::fromLatin1(lang));
    qsizetype totalLength = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kLookups; ++i) totalLength += l.t(keys[i % keys.size()]).size();
    const double ns = double(timer.nsecsElapsed());
    std::printf("t(key) %s: %d lookups in %.1f ms, %.1f ns per lookup (checksum %lld)\n", lang, kLookups, ns / 1e6,
                ns / kLookups, static_cast<long long>(totalLength));
  }
  const AppLocalizations ar(QStringLiteral("ar"));
  qsizetype totalLength = 0;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kLookups; ++i) totalLength += ar.fajr().size();
  const double ns = double(timer.nsecsElapsed());
  std::printf("accessor ar: %d lookups in %.1f ms, %.1f ns per lookup (checksum %lld)\n", kLookups, ns / 1e6,
              ns / kLookups, static_cast<long long>(totalLength));
  return 0;
}
