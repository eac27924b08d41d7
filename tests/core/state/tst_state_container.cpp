#include "app/core/state/state_container.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
int gCounterBuilds = 0;
int gDoubledBuilds = 0;
QStringList gDisposed;

Provider<int> counterProvider("counter", [](Ref<int>& ref) {
  ++gCounterBuilds;
  ref.onDispose([] { gDisposed << "counter"; });
  return 1;
});
Provider<int> doubledProvider("doubled", [](Ref<int>& ref) {
  ++gDoubledBuilds;
  ref.onDispose([] { gDisposed << "doubled"; });
  return ref.watch(counterProvider) * 2;
});
Provider<std::function<void(int)>> selfSetterProvider("selfSetter", [](Ref<std::function<void(int)>>&) {
  // A cell that publishes its own later values hands its setter out.
  return std::function<void(int)>([](int) {});
});
Provider<int> tickingProvider("ticking", [](Ref<int>& ref) {
  auto set = ref.setter();
  QTimer::singleShot(0, [set] { set(42); });
  return 0;
});
Provider<int> selfLoopProvider("selfLoop", [](Ref<int>& ref) { return ref.watch(selfLoopProvider); });
ProviderFamily<QString, int> nameFamily("name", [](Ref<QString>&, const int& n) { return QString::number(n); });

// Every build of this cell hands its setter to the test, which calls them in any order.
std::vector<std::function<void(int)>> gPublishers;
Provider<int> publishingProvider("publishing", [](Ref<int>& ref) {
  gPublishers.push_back(ref.setter());
  return 0;
});

// A diamond: "top" watches "source" and "middle", and "middle" watches "source". "top" links
// "source" first, so the order in which the cells first met is not the order they must follow.
QStringList gLog;
Provider<int> sourceProvider("source", [](Ref<int>& ref) {
  gLog << "build source";
  ref.onDispose([] { gLog << "dispose source"; });
  return 1;
});
Provider<int> middleProvider("middle", [](Ref<int>& ref) {
  const int source = ref.watch(sourceProvider);
  gLog << "build middle";
  ref.onDispose([] { gLog << "dispose middle"; });
  return source * 10;
});
Provider<int> topProvider("top", [](Ref<int>& ref) {
  const int source = ref.watch(sourceProvider);
  const int middle = ref.watch(middleProvider);
  gLog << "build top";
  ref.onDispose([] { gLog << "dispose top"; });
  return source + middle;
});

// Cells whose derived value often stays the same.
Provider<int> parityProvider("parity", [](Ref<int>& ref) {
  gLog << "build parity";
  return ref.watch(counterProvider) % 2;
});
Provider<QString> parityNameProvider("parityName", [](Ref<QString>& ref) {
  gLog << "build parityName";
  return ref.watch(parityProvider) == 0 ? QStringLiteral("even") : QStringLiteral("odd");
});

struct NoEquality {
  int n = 0;
};
Provider<NoEquality> noEqualityProvider("noEquality", [](Ref<NoEquality>&) { return NoEquality{}; });
Provider<std::shared_ptr<int>> sharedProvider("shared",
                                              [](Ref<std::shared_ptr<int>>&) { return std::make_shared<int>(1); });
Provider<std::vector<std::pair<QString, int>>> listProvider("list", [](Ref<std::vector<std::pair<QString, int>>>&) {
  return std::vector<std::pair<QString, int>>{{"a", 1}};
});

// Family members that record their builds and releases.
QStringList gMembers;
ProviderFamily<int, int> squareFamily("square", [](Ref<int>& ref, const int& n) {
  gMembers << QStringLiteral("build %1").arg(n);
  ref.onDispose([n] { gMembers << QStringLiteral("release %1").arg(n); });
  return n * n;
});
Provider<int> sumOfSquaresProvider("sumOfSquares", [](Ref<int>& ref) {
  return ref.watch(squareFamily(2)) + ref.watch(squareFamily(3));
});

// Lets the container check for unused family members.
void settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents();
}
}  // namespace

class TestStateContainer : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    gCounterBuilds = gDoubledBuilds = 0;
    gDisposed.clear();
    gPublishers.clear();
    gLog.clear();
    gMembers.clear();
  }

  void createdLazilyOnce() {
    StateContainer c;
    QCOMPARE(gCounterBuilds, 0);
    QCOMPARE(c.read(doubledProvider), 2);
    QCOMPARE(c.read(doubledProvider), 2);
    QCOMPARE(gCounterBuilds, 1);
    QCOMPARE(gDoubledBuilds, 1);
  }

  void watchersRebuildOnChangeAndDisposeFirst() {
    StateContainer c;
    c.read(doubledProvider);
    QSignalSpy spy(c.cell(doubledProvider), &CellBase::changed);
    c.set(counterProvider, 5);
    QCOMPARE(c.read(doubledProvider), 10);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(gDisposed, QStringList{"doubled"});
    QCOMPARE(gDoubledBuilds, 2);
  }

  void invalidateRebuildsTheCellAndItsWatchers() {
    StateContainer c;
    c.read(doubledProvider);
    c.invalidate(counterProvider);
    QCOMPARE(gCounterBuilds, 2);
    QCOMPARE(gDoubledBuilds, 2);
    QCOMPARE(gDisposed, (QStringList{"doubled", "counter"}));
  }

  void overrideReplacesTheCreateFunction() {
    StateContainer c;
    c.overrideProvider(counterProvider, [](Ref<int>&) { return 21; });
    QCOMPARE(c.read(doubledProvider), 42);
    QCOMPARE(gCounterBuilds, 0);
  }

  void setterPublishesUntilDisposed() {
    StateContainer c;
    QCOMPARE(c.read(tickingProvider), 0);
    QSignalSpy spy(c.cell(tickingProvider), &CellBase::changed);
    QVERIFY(spy.wait(1000));
    QCOMPARE(c.read(tickingProvider), 42);
    Q_UNUSED(c.read(selfSetterProvider));
  }

  void staleSetterIsIgnored() {
    StateContainer c;
    c.read(publishingProvider);
    c.invalidate(publishingProvider);
    QCOMPARE(gPublishers.size(), size_t(2));
    QSignalSpy spy(c.cell(publishingProvider), &CellBase::changed);
    gPublishers[1](2);
    QCOMPARE(c.read(publishingProvider), 2);
    // The first build was disposed: its late value (a timer, a stream still running) is dropped.
    gPublishers[0](1);
    QCOMPARE(c.read(publishingProvider), 2);
    QCOMPARE(spy.count(), 1);
    // Nor does anything come through once the cell is disposed for good.
    const auto latest = gPublishers[1];
    c.invalidate(publishingProvider);
    latest(3);
    QCOMPARE(c.read(publishingProvider), 0);
  }

  void diamondFollowsDependencyOrder_data() {
    QTest::addColumn<bool>("invalidate");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("set") << false
                         << QStringList{"dispose top",         "dispose middle",          "build middle",
                                        "build top",           "changed source (top 22)", "changed middle (top 22)",
                                        "changed top (top 22)"};
    // Rebuilt to the same values: everything is rebuilt, nothing announced.
    QTest::newRow("invalidate") << true << QStringList{"dispose top",  "dispose middle", "dispose source",
                                                       "build source", "build middle",   "build top"};
  }
  void diamondFollowsDependencyOrder() {
    QFETCH(bool, invalidate);
    QFETCH(QStringList, expected);
    StateContainer c;
    QCOMPARE(c.read(topProvider), 11);
    for (const auto* p : std::initializer_list<const Provider<int>*>{&sourceProvider, &middleProvider, &topProvider}) {
      // A listener sees the whole graph up to date, also the cells downstream of its own.
      QObject::connect(c.cell(*p), &CellBase::changed, &c, [&c, name = p->name()] {
        gLog << QStringLiteral("changed %1 (top %2)").arg(QString::fromLatin1(name)).arg(c.read(topProvider));
      });
    }
    gLog.clear();
    if (invalidate) {
      c.invalidate(sourceProvider);
      QCOMPARE(c.read(topProvider), 11);
    } else {
      c.set(sourceProvider, 2);
      QCOMPARE(c.read(topProvider), 22);
    }
    QCOMPARE(gLog, expected);
  }

  void onlyDifferentValuesAreAnnounced() {
    StateContainer c;
    QCOMPARE(c.read(parityNameProvider), QStringLiteral("odd"));
    QSignalSpy counterChanged(c.cell(counterProvider), &CellBase::changed);
    QSignalSpy parityChanged(c.cell(parityProvider), &CellBase::changed);
    QSignalSpy nameChanged(c.cell(parityNameProvider), &CellBase::changed);
    gLog.clear();

    // An equal value: nothing is rebuilt, nothing announced.
    c.set(counterProvider, 1);
    QCOMPARE(counterChanged.count(), 0);
    QVERIFY(gLog.isEmpty());

    // A new value whose parity stays: everything downstream is rebuilt, only the counter announced.
    c.set(counterProvider, 3);
    QCOMPARE(counterChanged.count(), 1);
    QCOMPARE(parityChanged.count(), 0);
    QCOMPARE(nameChanged.count(), 0);
    QCOMPARE(gLog, (QStringList{"build parity", "build parityName"}));

    c.set(counterProvider, 4);
    QCOMPARE(parityChanged.count(), 1);
    QCOMPARE(nameChanged.count(), 1);
    QCOMPARE(c.read(parityNameProvider), QStringLiteral("even"));

    // A published value is compared the same way.
    QCOMPARE(c.read(publishingProvider), 0);
    QSignalSpy published(c.cell(publishingProvider), &CellBase::changed);
    gPublishers.back()(0);
    QCOMPARE(published.count(), 0);
    gPublishers.back()(5);
    gPublishers.back()(5);
    QCOMPARE(published.count(), 1);
  }

  void valuesWithoutEqualityAndPointers() {
    StateContainer c;
    // No operator==: every new value counts as changed.
    QSignalSpy noEquality(c.cell(noEqualityProvider), &CellBase::changed);
    c.set(noEqualityProvider, NoEquality{});
    QCOMPARE(noEquality.count(), 1);

    // A shared_ptr is the same value only when it is the same object.
    const auto first = c.read(sharedProvider);
    QSignalSpy shared(c.cell(sharedProvider), &CellBase::changed);
    c.set(sharedProvider, first);
    QCOMPARE(shared.count(), 0);
    c.set(sharedProvider, std::make_shared<int>(*first));
    QCOMPARE(shared.count(), 1);

    // Containers compare their elements.
    QSignalSpy list(c.cell(listProvider), &CellBase::changed);
    c.set(listProvider, std::vector<std::pair<QString, int>>{{"a", 1}});
    QCOMPARE(list.count(), 0);
    c.set(listProvider, std::vector<std::pair<QString, int>>{{"a", 2}});
    QCOMPARE(list.count(), 1);
  }

  void unusedFamilyMembersAreReleased() {
    StateContainer c;
    // Read once and let go: released after the event loop turns.
    QCOMPARE(c.read(squareFamily(4)), 16);
    QVERIFY(c.isBuilt(squareFamily(4)));
    settle();
    QVERIFY(!c.isBuilt(squareFamily(4)));
    QCOMPARE(gMembers, (QStringList{"build 4", "release 4"}));

    // A listener keeps a member; it goes with the listener.
    gMembers.clear();
    auto listener = std::make_unique<QObject>();
    QObject::connect(c.cell(squareFamily(5)), &CellBase::changed, listener.get(), [] {});
    settle();
    QVERIFY(c.isBuilt(squareFamily(5)));
    listener.reset();
    settle();
    QVERIFY(!c.isBuilt(squareFamily(5)));

    // A watching cell keeps its members until it is disposed itself.
    gMembers.clear();
    QCOMPARE(c.read(sumOfSquaresProvider), 13);
    settle();
    QVERIFY(c.isBuilt(squareFamily(2)));
    QVERIFY(c.isBuilt(squareFamily(3)));
    QVERIFY(gMembers.filter(QStringLiteral("release")).isEmpty());
    c.invalidate(sumOfSquaresProvider);  // watches them again when rebuilt
    settle();
    QVERIFY(c.isBuilt(squareFamily(2)));
    QVERIFY(gMembers.filter(QStringLiteral("release")).isEmpty());
  }

  // A test's stand-in for a member outlives the member's release: read again, the member is
  // built from the stand-in, not from the family.
  void anOverriddenMemberKeepsItsOverride() {
    StateContainer c;
    c.overrideProvider(squareFamily(6), [](Ref<int>&) { return -6; });
    QCOMPARE(c.read(squareFamily(6)), -6);
    settle();
    QVERIFY(!c.isBuilt(squareFamily(6)));
    QCOMPARE(c.read(squareFamily(6)), -6);
  }

  void disposeHooksRunWhenTheContainerGoes() {
    {
      StateContainer c;
      c.read(doubledProvider);
    }
    QCOMPARE(gDisposed, (QStringList{"doubled", "counter"}));
  }

  void selfDependencyIsAnErrorNotAHang() {
    StateContainer c;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, c.read(selfLoopProvider));
  }

  void familyCellsAreKeyedByValue() {
    StateContainer c;
    QCOMPARE(c.read(nameFamily(7)), QStringLiteral("7"));
    QCOMPARE(&nameFamily(7), &nameFamily(7));
    QVERIFY(&nameFamily(7) != &nameFamily(8));
  }
};

QTEST_GUILESS_MAIN(TestStateContainer)
#include "tst_state_container.moc"
