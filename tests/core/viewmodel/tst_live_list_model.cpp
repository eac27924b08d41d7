/*
 * Checks how a keyed live list turns a new set of rows into model signals. Fixture fills the list
 * through set(), a log records what the model emits, and QAbstractItemModelTester watches the
 * model's consistency. The main test starts from abcdefghij, empties the log, then calls set()
 * again and compares the signals and the final contents. The order of signals matters, because the
 * row numbers in one refer to the model as the earlier ones left it.
 */
#include "app/core/viewmodel/live_list_model.h"

#include "tests/support/model_signal_log.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {
struct Letter {
  QString key;
  QString text;
};

// "abc" is three rows keyed a, b, c showing "A", "B", "C"; a capital letter is the row of its
// small letter with another text ("C" gives key c showing "C*").
std::vector<Letter> rowsOf(const QString& letters) {
  std::vector<Letter> rows;
  for (QChar c : letters) {
    const QString key = c.toLower();
    // The star makes the text differ from the plain row's while the key stays the same, so "E" in
    // place of "e" is a changed row and not a new one.
    rows.push_back({key, c.isUpper() ? key.toUpper() + u'*' : key.toUpper()});
  }
  return rows;
}

// Member order matters: the list needs the owner, and the tester and log need the list's model, so
// they are declared in that order and destroyed in reverse.
class Fixture {
 public:
  Fixture()
      : list(&owner, [](const Letter& l) { return l.key; },
             {{"key", [](const Letter& l) { return l.key; }}, {"text", [](const Letter& l) { return l.text; }}}),
        tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest),
        log(list.model()) {}

  // Undoes rowsOf() by reading the text role: "C*" gives C and "C" gives c, so the result can be
  // compared with the string that was set.
  QString contents() const {
    QString s;
    const LiveListModel* m = list.model();
    for (int i = 0; i < m->rowCount(); ++i) {
      const QString text = m->data(m->index(i), Qt::UserRole + 2).toString();
      s += text.endsWith(u'*') ? text.left(1) : text.toLower();
    }
    return s;
  }

  QObject owner;
  LiveList<Letter> list;
  QAbstractItemModelTester tester;
  ModelSignalLog log;
};
}  // namespace

class TestLiveListModel : public QObject {
  Q_OBJECT
 private slots:
  void appliesChangesByKey_data() {
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("signals_");
    // Qt::UserRole is 256, so 258 is UserRole + 2, the text role; the key role is not reported as
    // changed.
    const QString text = QStringLiteral(":258");
    QTest::newRow("nothing") << "abcdefghij" << QStringList{};
    QTest::newRow("insert first") << "xabcdefghij" << QStringList{"insert 0-0"};
    QTest::newRow("insert a run") << "abcxyzdefghij" << QStringList{"insert 3-5"};
    QTest::newRow("insert last") << "abcdefghijx" << QStringList{"insert 10-10"};
    QTest::newRow("remove first") << "bcdefghij" << QStringList{"remove 0-0"};
    QTest::newRow("remove a run") << "abcghij" << QStringList{"remove 3-5"};
    // The later row goes first, so removing row 9 leaves row 1 where it was.
    QTest::newRow("remove two apart") << "acdefghi" << QStringList{"remove 9-9", "remove 1-1"};
    QTest::newRow("last to first") << "jabcdefghi" << QStringList{"move 9-9>0"};
    // A move's target is the row it lands in front of, counted before the move, as in
    // beginMoveRows(). Moving to the end of ten rows is therefore >10, not >9.
    QTest::newRow("first to last") << "bcdefghija" << QStringList{"move 0-0>10"};
    QTest::newRow("one up") << "abcdhefgij" << QStringList{"move 7-7>4"};
    QTest::newRow("one down") << "abdefgchij" << QStringList{"move 2-2>7"};
    QTest::newRow("neighbours swap") << "abdcefghij" << QStringList{"move 2-2>4"};
    // Step by step: abcd, then abdc, adcb and dcba. Row d stays put and the other three are moved
    // behind it.
    QTest::newRow("four reversed") << "dcbaefghij" << QStringList{"move 2-2>4", "move 1-1>4", "move 0-0>4"};
    QTest::newRow("one changed") << "abcdEfghij" << QStringList{"change 4-4" + text};
    QTest::newRow("moved and changed") << "Jabcdefghi" << QStringList{"move 9-9>0", "change 0-0" + text};
    // Removing b leaves acdefghij, moving j from 8 to 2 gives acjdefghi, inserting x gives
    // xacjdefghi, and e is then row 5.
    QTest::newRow("all at once") << "xacjdEfghi"
                                 << QStringList{"remove 1-1", "move 8-8>2", "insert 0-0", "change 5-5" + text};
    QTest::newRow("all replaced") << "uvw" << QStringList{"remove 0-9", "insert 0-2"};
  }
  void appliesChangesByKey() {
    QFETCH(QString, next);
    QFETCH(QStringList, signals_);
    Fixture f;
    f.list.set(rowsOf(QStringLiteral("abcdefghij")));
    QCOMPARE(f.log.take(), QStringList{"insert 0-9"});
    QSignalSpy count(f.list.model(), &LiveListModel::countChanged);

    f.list.set(rowsOf(next));
    QCOMPARE(f.log.take(), signals_);
    QCOMPARE(f.contents(), next);
    // Two separate signals still give one countChanged, as in "all replaced" (10 to 3 rows), and
    // an unchanged total gives none even when rows were removed and inserted.
    QCOMPARE(count.count(), next.size() == 10 ? 0 : 1);
    for (int i = 0; i < next.size(); ++i) {
      QCOMPARE(f.list.model()->keyAt(i), LiveListModel::Key(next.mid(i, 1).toLower()));
    }
  }

  void emptiesAndRefusals() {
    Fixture f;
    f.list.set({});
    QCOMPARE(f.log.take(), QStringList{});
    f.list.set(rowsOf(QStringLiteral("abc")));
    f.list.set({});
    QCOMPARE(f.log.take(), (QStringList{"insert 0-2", "remove 0-2"}));

    // A repeated key would make "the row" ambiguous: the list is refused and the model kept.
    f.list.set(rowsOf(QStringLiteral("ab")));
    // Drops the insert signal, so the empty log below speaks for the refused list alone.
    f.log.take();
    QTest::ignoreMessage(QtWarningMsg, "[viewmodel] list refused: a key appears twice");
    // The capital A has key a, the same as the first row, although the two texts differ.
    f.list.set(rowsOf(QStringLiteral("abA")));
    QCOMPARE(f.log.take(), QStringList{});
    QCOMPARE(f.contents(), QStringLiteral("ab"));
  }

  void rolesAndKeys() {
    Fixture f;
    f.list.set(rowsOf(QStringLiteral("ab")));
    const QHash<int, QByteArray> roles = f.list.model()->roleNames();
    // Role numbers follow the order in which the fields were given to the list, starting at
    // Qt::UserRole + 1.
    QCOMPARE(roles.value(Qt::UserRole + 1), QByteArray("key"));
    QCOMPARE(roles.value(Qt::UserRole + 2), QByteArray("text"));
    QCOMPARE(f.list.model()->indexOf(QStringLiteral("b")), 1);
    QCOMPARE(f.list.model()->indexOf(QStringLiteral("z")), -1);
    QCOMPARE(f.list.model()->indexOf(qint64(1)), -1);  // a number key is not its text
    QVERIFY(!f.list.model()->data(f.list.model()->index(0), Qt::DisplayRole).isValid());
  }
};

QTEST_GUILESS_MAIN(TestLiveListModel)
#include "tst_live_list_model.moc"
