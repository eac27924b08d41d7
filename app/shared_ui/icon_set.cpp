/*
 * Turns icon names into characters and supplies the fonts that draw them. The name table is read
 * from its text asset at the first lookup and the fonts are registered at the first font() call,
 * each once per run. A failure there is logged and not tried again: without the table, every name
 * gives an empty string.
 */
#include "app/shared_ui/icon_set.h"

#include "app/core/util/assets.h"
#include "app/core/util/diag.h"

#include <QFontDatabase>
#include <QMutex>
#include <QSet>

namespace {

Q_LOGGING_CATEGORY(lcIcons, "tavrel.icons")

constexpr auto kCodepointsFile = "fonts/MaterialIcons-codepoints.txt";
constexpr auto kFilledFile = "fonts/MaterialIcons-Regular.ttf";
constexpr auto kOutlinedFile = "fonts/MaterialIconsOutlined-Regular.ttf";
constexpr auto kFilledFamily = "Material Icons";
constexpr auto kOutlinedFamily = "Material Icons Outlined";

// Each line holds a name, a space and a hexadecimal code, so "name e8b6" maps "name" to 0xE8B6.
// Lines that do not parse are skipped, and a repeated name keeps its last code.
QHash<QString, char32_t> readCodepoints() {
  QHash<QString, char32_t> table;
  QString error;
  const auto bytes = readAsset(QString::fromLatin1(kCodepointsFile), &error);
  if (!bytes) {
    diag(lcIcons(), "codepoints failed", error);
    return table;
  }
  for (const QByteArray& line : bytes->split('\n')) {
    const qsizetype space = line.indexOf(' ');
    // Skips lines without a space (-1) and lines that begin with one (0), which would give an
    // empty name.
    if (space <= 0) continue;
    bool ok = false;
    // Splitting at the line feed leaves a carriage return on files with Windows line ends;
    // trimmed() drops it.
    const uint code = line.mid(space + 1).trimmed().toUInt(&ok, 16);
    if (ok && code > 0) table.insert(QString::fromLatin1(line.left(space)), char32_t(code));
  }
  return table;
}

// Registers one shipped icon font unless the font database already has its family.
void ensureFamily(const char* family, const char* file) {
  if (QFontDatabase::families().contains(QLatin1String(family))) return;
  const QString path = assetPath(QString::fromLatin1(file));
  // addApplicationFont() returns -1 when the file cannot be loaded.
  if (QFontDatabase::addApplicationFont(path) < 0) diag(lcIcons(), "font failed", path);
}

}  // namespace

namespace icons {

const QHash<QString, char32_t>& codepoints() {
  // The language runs this initialiser once even with several threads calling, and the table is
  // constant afterwards, so lookups take no lock.
  static const QHash<QString, char32_t> table = readCodepoints();
  return table;
}

QString glyph(const QString& name) {
  if (name.isEmpty()) return {};
  const auto it = codepoints().constFind(name);
  if (it == codepoints().constEnd()) {
    // The lock guards only the set of names already logged, which is the one thing here that
    // changes after start-up.
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker lock(&mutex);
    if (!reported.contains(name)) {
      reported.insert(name);
      diag(lcIcons(), "unknown icon", name);
    }
    return {};
  }
  const char32_t code = *it;
  // A code point above 0xFFFF becomes a surrogate pair, so the result can be two QChars long.
  return QString::fromUcs4(&code, 1);
}

bool isDirectional(const QString& name) {
  // The icons whose drawing points along the line of text; compass points (east, west) and
  // media controls (play, fast forward) keep their direction.
  static const QSet<QString> names = {
      QStringLiteral("arrow_back"),
      QStringLiteral("arrow_back_ios"),
      QStringLiteral("arrow_back_ios_new"),
      QStringLiteral("arrow_forward"),
      QStringLiteral("arrow_forward_ios"),
      QStringLiteral("arrow_left"),
      QStringLiteral("arrow_right"),
      QStringLiteral("arrow_right_alt"),
      QStringLiteral("chevron_left"),
      QStringLiteral("chevron_right"),
      QStringLiteral("navigate_before"),
      QStringLiteral("navigate_next"),
      QStringLiteral("keyboard_arrow_left"),
      QStringLiteral("keyboard_arrow_right"),
      QStringLiteral("keyboard_backspace"),
      QStringLiteral("first_page"),
      QStringLiteral("last_page"),
      QStringLiteral("read_more"),
      QStringLiteral("send"),
      QStringLiteral("reply"),
      QStringLiteral("forward"),
      QStringLiteral("undo"),
      QStringLiteral("redo"),
      QStringLiteral("open_in_new"),
      QStringLiteral("launch"),
      QStringLiteral("login"),
      QStringLiteral("logout"),
      QStringLiteral("exit_to_app"),
      QStringLiteral("trending_flat"),
      QStringLiteral("subdirectory_arrow_left"),
      QStringLiteral("subdirectory_arrow_right"),
      QStringLiteral("format_list_bulleted"),
      QStringLiteral("list"),
  };
  // Names match exactly: "arrow_back" does not cover "arrow_back_ios", so each variant needs its
  // own entry.
  return names.contains(name);
}

QFont font(bool filled, qreal pixelSize) {
  // The static initialiser registers both styles before the first QFont is made, whichever style
  // is asked for first.
  static const bool registered = [] {
    ensureFamily(kFilledFamily, kFilledFile);
    ensureFamily(kOutlinedFamily, kOutlinedFile);
    return true;
  }();
  Q_UNUSED(registered);
  QFont f(QString::fromLatin1(filled ? kFilledFamily : kOutlinedFamily));
  // QFont needs a pixel size above zero; 0.4 becomes 1 and 23.6 becomes 24.
  f.setPixelSize(std::max(1, qRound(pixelSize)));
  f.setStyleStrategy(QFont::NoFontMerging);  // an unknown code point draws nothing, not a letter
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

}  // namespace icons
