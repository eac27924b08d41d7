/*
 * Turns "start at login" into one desktop file in the autostart folder and reads that file back to
 * tell whether the setting is on. Nothing is kept in memory: the question and both changes work on
 * the path from filePath(), and execLine() supplies both the text written and the text compared,
 * so the two cannot drift apart. The parser and the entry class report trouble by throwing through
 * fail(). The gateway above them catches everything, logs it and hands out futures that are
 * already finished, so the file work runs in the caller's thread before the call returns.
 */
#include "app/platform/login_item.h"

#include "app/core/util/diag.h"
#include "app/core/util/save_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringConverter>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcLoginItem, "tavrel.login-item")

namespace {

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// The empty string is not plain on purpose: written bare it would vanish between two blanks of the
// Exec line, while quoted it stays an argument of its own.
bool isPlainArgument(const QString& a) {
  if (a.isEmpty()) return false;
  for (QChar c : a) {
    const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                       QStringView(u"-_./=:,+@").contains(c);
    if (!plain) return false;
  }
  return true;
}

// The key-value pairs of the group "Desktop Entry"; throws on a line that is none of an empty
// line, a comment, a group header or an entry.
QHash<QString, QString> desktopEntryGroup(const QByteArray& bytes) {
  // Stateless makes a multi-byte character cut off at the end of the bytes count as an error,
  // instead of being held back for a next call that does not come.
  auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) fail(QStringLiteral("not UTF-8"));
  QHash<QString, QString> entries;
  bool found = false;
  QString group;
  const QStringList lines = text.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
    if (trimmed.startsWith(u'[')) {
      // Fewer than three characters means "[]", a header with no name. A lone "[" already fails
      // the first test.
      if (!trimmed.endsWith(u']') || trimmed.size() < 3)
        fail(QStringLiteral("line %1 is not a group header").arg(i + 1));
      group = trimmed.mid(1, trimmed.size() - 2);
      if (group == u"Desktop Entry") {
        if (found) fail(QStringLiteral("two [Desktop Entry] groups"));
        found = true;
      }
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // indexOf gives -1 without any '=' and 0 when nothing stands before it, so "<= 0" covers both.
    // An entry ahead of the first group header is refused too.
    if (eq <= 0 || group.isEmpty()) fail(QStringLiteral("line %1 is not an entry").arg(i + 1));
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty()) fail(QStringLiteral("line %1 has no key").arg(i + 1));
    // Entries of other groups must be well formed as well but are then dropped. A repeated key
    // replaces the earlier value, so the last one counts.
    if (group == u"Desktop Entry") entries.insert(key, line.mid(eq + 1).trimmed());
  }
  if (!found) fail(QStringLiteral("no [Desktop Entry] group"));
  return entries;
}

}  // namespace

QString desktopExecArgument(const QString& argument) {
  // Quoting rules of the Exec key.
  QString quoted = QStringLiteral("\"");
  // The order of the two passes matters, because the second also doubles the backslashes added by
  // the first. For a$b the first pass gives "a\$b" and the second "a\\$b"; a single backslash in
  // the argument ends up as four. A percent sign becomes %% and passes the second loop unchanged.
  for (QChar c : argument) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
      quoted += u'\\';
      quoted += c;
    } else if (c == u'%') {
      quoted += QStringLiteral("%%");
    } else {
      quoted += c;
    }
  }
  quoted += u'"';
  // Then the escapes of a string value, which a reader undoes first.
  QString value;
  for (QChar c : quoted) {
    if (c == u'\\') {
      value += QStringLiteral("\\\\");
    } else if (c == u'\n') {
      value += QStringLiteral("\\n");
    } else if (c == u'\t') {
      value += QStringLiteral("\\t");
    } else if (c == u'\r') {
      value += QStringLiteral("\\r");
    } else {
      value += c;
    }
  }
  return value;
}

XdgAutostart::XdgAutostart(QString autostartDir, QString appName, QString program, QStringList arguments)
    : _dir(std::move(autostartDir)),
      _appName(std::move(appName)),
      _program(std::move(program)),
      _arguments(std::move(arguments)) {}

QString XdgAutostart::defaultAutostartDir() {
  // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config without it.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

// Only the file name is lowercased: "Tavrel" gives tavrel.desktop, while the Name key keeps the
// spelling passed in.
QString XdgAutostart::filePath() const { return _dir + u'/' + _appName.toLower() + QStringLiteral(".desktop"); }

QString XdgAutostart::execLine() const {
  QStringList parts{desktopExecArgument(_program)};
  // The program /opt/my app/tavrel with --hidden gives "/opt/my app/tavrel" --hidden, and an
  // argument with a blank would be quoted like the program.
  for (const QString& a : _arguments) parts << (isPlainArgument(a) ? a : desktopExecArgument(a));
  return parts.join(u' ');
}

bool XdgAutostart::isEnabled() {
  const QFileInfo info(filePath());
  // exists() follows links and is false for a link whose target is gone. Asking isSymLink() as
  // well sends such a link on to open(), which reports an error instead of a plain "off".
  if (!info.exists() && !info.isSymLink()) return false;
  if (info.isDir()) fail(filePath() + QStringLiteral(" is a folder"));
  QFile file(filePath());
  if (!file.open(QIODevice::ReadOnly)) fail(filePath() + QStringLiteral(": ") + file.errorString());
  // An autostart entry is a few hundred bytes; anything far larger is not one.
  const QByteArray bytes = file.read(1 << 20);
  if (!file.atEnd()) fail(filePath() + QStringLiteral(" is too large"));
  const auto entries = desktopEntryGroup(bytes);
  // A missing key gives an empty string, which matches neither word, so an entry without these two
  // keys is judged by Exec alone. Both comparisons are case-sensitive.
  if (entries.value(QStringLiteral("Hidden")) == u"true") return false;
  if (entries.value(QStringLiteral("X-GNOME-Autostart-enabled")) == u"false") return false;
  // Both sides are in the escaped form of the file, so nothing is unescaped here. An entry written
  // for another program path therefore reads as off until enable() writes it again.
  return entries.value(QStringLiteral("Exec")) == execLine();
}

void XdgAutostart::enable() {
  if (!QDir().mkpath(_dir)) fail(QStringLiteral("cannot create ") + _dir);
  const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + _appName +
                       QStringLiteral("\nExec=") + execLine() +
                       QStringLiteral("\nIcon=app.tavrel.Tavrel\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
  // The text replaces the whole file, so a "Hidden=true" from before does not survive.
  if (const auto error = writeFileAtomically(filePath(), text.toUtf8())) fail(*error);
}

void XdgAutostart::disable() {
  const QFileInfo info(filePath());
  // No entry at all counts as done, but a link with a missing target goes on and is itself
  // removed.
  if (!info.exists() && !info.isSymLink()) return;
  if (info.isDir()) fail(filePath() + QStringLiteral(" is a folder"));
  QFile file(filePath());
  if (!file.remove()) fail(filePath() + QStringLiteral(": ") + file.errorString());
}

QFuture<bool> LaunchAtStartupGateway::isEnabled() {
  try {
    return QtFuture::makeReadyFuture(_service->isEnabled());
  } catch (...) {
    diag(lcLoginItem(), "state unknown", describeCurrentException());
    return QtFuture::makeReadyFuture(false);
  }
}

QFuture<void> LaunchAtStartupGateway::setEnabled(bool on) {
  try {
    if (on) {
      _service->enable();
    } else {
      _service->disable();
    }
  } catch (...) {
    diag(lcLoginItem(), on ? "could not add it" : "could not remove it", describeCurrentException());
  }
  // The future finishes normally after a failure too; a caller learns the real state only by
  // asking isEnabled() again.
  return QtFuture::makeReadyFuture();
}

Provider<std::shared_ptr<LoginItemGateway>> loginItemGatewayProvider(
    "loginItemGateway", [](Ref<std::shared_ptr<LoginItemGateway>>&) {
      auto service = std::make_shared<XdgAutostart>(XdgAutostart::defaultAutostartDir(), QStringLiteral("Tavrel"),
                                                    QCoreApplication::applicationFilePath(),
                                                    QStringList{QStringLiteral("--hidden")});
      return std::shared_ptr<LoginItemGateway>(std::make_shared<LaunchAtStartupGateway>(std::move(service)));
    });

Provider<QFuture<bool>> loginItemEnabledProvider("loginItemEnabled", [](Ref<QFuture<bool>>& ref) {
  return ref.watch(loginItemGatewayProvider)->isEnabled();
});
