// Every text key that QML names literally must be in the text table: a missing key shows the bare
// key to users, and nothing else would notice.
#include "app/l10n/text_table.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Members the L10n singleton declares itself (properties and functions); any other `L10n.name` is
// a generated accessor and reads the key of that name (a trailing "_" marks a C++ keyword).
QSet<QString> l10nMembers(const QString& singletonSource) {
  // Both forms put the name in the one capture group: `property string language` gives `language`
  // and `function t(` gives `t`. The type part also takes dots and angle brackets, so a property
  // typed `list<string>` is found too.
  static const QRegularExpression member(QStringLiteral("\\b(?:property\\s+[\\w<>.]+|function)\\s+(\\w+)"));
  QSet<QString> names;
  for (auto it = member.globalMatch(singletonSource); it.hasNext();) names.insert(it.next().captured(1));
  return names;
}

// The source with its comments blanked out (line breaks kept, so line numbers stay).
QString withoutComments(const QString& qml) {
  // One pass over a copy. `quote` holds the character that opened the current string and is null
  // outside strings, so `//` inside a string starts no comment and a quote inside a comment opens
  // no string. Characters are replaced one for one, which keeps offsets equal to those in the
  // source.
  QString out = qml;
  QChar quote;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    if (!quote.isNull()) {
      // Skips the character after a backslash, so an escaped quote does not close the string.
      if (c == u'\\')
        ++i;
      else if (c == quote)
        quote = QChar();
    } else if (c == u'"' || c == u'\'' || c == u'`') {
      quote = c;
    } else if (c == u'/' && i + 1 < out.size() && out[i + 1] == u'/') {
      // Stops at the line break without blanking it, since lineAt() in keysUsed() counts line
      // breaks.
      for (; i < out.size() && out[i] != u'\n'; ++i) out[i] = u' ';
    } else if (c == u'/' && i + 1 < out.size() && out[i + 1] == u'*') {
      for (; i < out.size() && !(out[i] == u'*' && i + 1 < out.size() && out[i + 1] == u'/'); ++i) {
        if (out[i] != u'\n') out[i] = u' ';
      }
      // `i` stands on the closing `*` here, so both closing characters are blanked and `++i` steps
      // onto the second. For a comment that never ends `i` is already past the text, and the check
      // prevents a write out of range.
      if (i + 1 < out.size()) out[i] = out[i + 1] = u' ';
      ++i;
    }
  }
  return out;
}

struct KeyUse {
  QString key;
  int line;
};

// The literal keys a QML text uses: L10n.t("key") (also with single quotes, or through
// LocalizationScope) and generated accessors L10n.key.
QList<KeyUse> keysUsed(const QString& source, const QSet<QString>& members) {
  const QString qml = withoutComments(source);
  // The closing parenthesis must follow the literal directly, which leaves out computed keys such
  // as `L10n.t("a" + b)`. Group 1 holds a double-quoted key, group 2 a single-quoted one.
  static const QRegularExpression lookup(
      QStringLiteral("\\b(?:L10n|LocalizationScope)\\s*\\.\\s*t\\s*\\(\\s*(?:\"([^\"\\\\]*)\"|'([^'\\\\]*)')\\s*\\)"));
  // The lookbehind rejects a preceding word character or dot, so `MyL10n.bar` and `root.L10n.foo`
  // do not count.
  static const QRegularExpression accessor(QStringLiteral("(?<![\\w.])L10n\\s*\\.\\s*([A-Za-z_]\\w*)"));
  QList<KeyUse> uses;
  auto lineAt = [&qml](qsizetype offset) { return int(qml.left(offset).count(u'\n')) + 1; };
  // Lookups are collected before accessors, so the result is in source order only within each
  // kind.
  for (auto it = lookup.globalMatch(qml); it.hasNext();) {
    const auto m = it.next();
    uses.append({m.hasCaptured(1) ? m.captured(1) : m.captured(2), lineAt(m.capturedStart())});
  }
  for (auto it = accessor.globalMatch(qml); it.hasNext();) {
    const auto m = it.next();
    QString name = m.captured(1);
    // `t` is itself a member, so this also keeps `L10n.t("x")` from being recorded a second time
    // as a key named `t`.
    if (members.contains(name)) continue;
    if (name.endsWith(u'_')) name.chop(1);
    uses.append({name, lineAt(m.capturedStart())});
  }
  return uses;
}

// A file that cannot be opened reads as empty text, just like an empty file; the caller has to
// notice.
QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A fixed list for the scanner's own rows, so they do not depend on L10n.qml. The table check
// reads the real members instead.
const QSet<QString> kMembers = {"language", "revision", "t", "ayahCount"};

}  // namespace

class TestQmlTextKeys : public QObject {
  Q_OBJECT

 private slots:
  void scannerFindsLiteralKeys_data() {
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("double quotes") << "text: L10n.t(\"cancel\")" << QStringList{"cancel"};
    QTest::newRow("single quotes, spaces") << "text: L10n.t( 'retry' ) + L10n.t(\"x\")" << QStringList{"retry", "x"};
    QTest::newRow("through the scope") << "LocalizationScope.t(\"fajr\")" << QStringList{"fajr"};
    QTest::newRow("accessor") << "text: L10n.fajr + L10n.delete_" << QStringList{"fajr", "delete"};
    QTest::newRow("own members are no keys") << "L10n.language; L10n.ayahCount(3); L10n.revision" << QStringList{};
    QTest::newRow("computed key is not literal") << "L10n.t(root.key); L10n.t(\"a\" + b)" << QStringList{};
    // The string `"//"` is the trap here: taken for a comment, it would blank the lookup of `c`
    // behind it.
    QTest::newRow("comments") << "// L10n.t(\"a\")\n/* L10n.b */ text: \"//\" + L10n.t(\"c\") // L10n.d"
                              << QStringList{"c"};
    QTest::newRow("another object's member") << "root.L10n.foo; MyL10n.bar" << QStringList{};
  }
  void scannerFindsLiteralKeys() {
    QFETCH(QString, qml);
    QFETCH(QStringList, keys);
    QStringList found;
    for (const auto& use : keysUsed(qml, kMembers)) found << use.key;
    QCOMPARE(found, keys);
  }

  void everyKeyInQmlIsInTheTable() {
    const QString app = QStringLiteral(TAVREL_SOURCE_DIR "/app");
    const QSet<QString> members = l10nMembers(readFile(app + QStringLiteral("/l10n/L10n.qml")));
    // Without the members, each `L10n.t(...)` would be reported as a missing key `t`, so an
    // unreadable singleton stops the test here.
    QVERIFY2(members.contains(QStringLiteral("t")), "the L10n singleton's members were not found");
    QStringList missing;
    int checked = 0;
    for (QDirIterator it(app, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString path = it.next();
      for (const auto& use : keysUsed(readFile(path), members)) {
        ++checked;
        // A negative index means that the table has no such key. Misses are gathered instead of
        // failing at once, so one run lists them together with file and line.
        if (findTextKey(QStringView(use.key)) < 0) {
          missing << QStringLiteral("%1:%2: %3").arg(QDir(app).relativeFilePath(path)).arg(use.line).arg(use.key);
        }
      }
    }
    // Guards against passing on nothing, for example when the folder is wrong or the patterns no
    // longer match.
    QVERIFY2(checked > 0, "no text key found in any QML file");
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("keys not in app/l10n/texts.tsv:\n") + missing.join(u'\n')));
  }
};

QTEST_APPLESS_MAIN(TestQmlTextKeys)
#include "tst_qml_text_keys.moc"
