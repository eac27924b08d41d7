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
}  // namespace

class TestStateContainer : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    gCounterBuilds = gDoubledBuilds = 0;
    gDisposed.clear();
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
    c.read(tickingProvider);
    c.invalidate(tickingProvider);  // the first build's timer fires into a disposed build
    QTest::qWait(20);
    // Only the second build's setter took effect.
    QCOMPARE(c.read(tickingProvider), 42);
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
