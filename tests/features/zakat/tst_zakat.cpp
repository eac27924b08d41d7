// The zakat calculator: reading fields, amounts and the prices' age; the niṣāb document and its
// fetch (value, stale, 500, time-out, closed port); the view model's sums, lines and panel
// states; and the screen's tabs from the route.
#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/time/date_format.h"
#include "app/features/zakat/presentation/zakat_screen_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_app.h"

#include <QTcpServer>
#include <QtTest>

using namespace zakat::detail;

namespace {

const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

QByteArray prices(double silver, const QByteArray& extra = {}) {
  return "{\"gold\":{\"usdTotal\":7000},\"silver\":{\"usdTotal\":" + QByteArray::number(silver) +
         "},\"asOf\":\"2026-12-15T11:30:00Z\",\"stale\":false" + extra + "}";
}

}  // namespace

class TestZakat : public QObject {
  Q_OBJECT

  // A container whose clock reads kNow and whose API server is a fixture server.
  struct Fixture {
    test_app::App app{test_app::App::Instance::process};
    HttpFixtureServer server;
    explicit Fixture(const QByteArray& answer = prices(3000)) {
      app.setClock(kNow);
      app.container.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
      server.setFallback(FixtureAnswer::json(answer));
    }
    ~Fixture() { QTRY_COMPARE(fetchesInFlight(), 0); }
  };

  RootViewFixture _root;

 private slots:
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }
  void cleanup() { _root.close(); }

  void numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("grouped") << "1,000.5" << 1000.5;
    QTest::newRow("two points") << "1.2.3" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("beyond a double") << "1" + QString(400, u'0') << 0.0;
    QTest::newRow("infinity") << "inf" << 0.0;
    QTest::newRow("not a number") << "nan" << 0.0;
  }
  void numbers() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(num(text), value);
  }

  void money_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("dollars") << "$" << 1234.5 << "$ 1,234.50";
    QTest::newRow("zero") << "$" << 0.0 << "$ 0.00";
    QTest::newRow("a quarter cent up") << "$" << 7.5 << "$ 7.50";
    QTest::newRow("rupiah") << "Rp" << 16000.0 << "Rp 16,000";
    QTest::newRow("rupiah rounded") << "Rp" << 6199999.5 << "Rp 6,200,000";
    QTest::newRow("not finite") << "$" << std::numeric_limits<double>::infinity() << "$ —";
  }
  void money() {
    QFETCH(QString, symbol);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(zakat::detail::money(symbol, value), text);
    QCOMPARE(sym(QStringLiteral("IDR")), QStringLiteral("Rp"));
    QCOMPARE(sym(QStringLiteral("USD")), QStringLiteral("$"));
    QCOMPARE(idrMultiplier(QStringLiteral("USD"), QStringLiteral("15500")), 1.0);
    QCOMPARE(idrMultiplier(QStringLiteral("IDR"), QStringLiteral("15,500")), 15500.0);
  }

  void ages_data() {
    QTest::addColumn<QVariant>("asOf");
    QTest::addColumn<QString>("text");
    const auto ago = [](qint64 s) { return QVariant(kNow.addSecs(-s).toString(Qt::ISODate)); };
    QTest::newRow("45 s") << ago(45) << "just now";
    QTest::newRow("in the future") << ago(-600) << "just now";
    QTest::newRow("30 min") << ago(30 * 60) << "30m ago";
    QTest::newRow("90 min") << ago(90 * 60) << "1h ago";
    QTest::newRow("5 h") << ago(5 * 3600) << "5h ago";
    QTest::newRow("6 d") << ago(6 * 86400) << "6d ago";
    QTest::newRow("8 d") << ago(8 * 86400) << formatDate(kNow.addDays(-8).toLocalTime(), u"MMM d, y · HH:mm");
    QTest::newRow("with milliseconds") << QVariant(QStringLiteral("2026-12-15T11:59:30.250Z")) << "just now";
    QTest::newRow("1970") << QVariant(QStringLiteral("1970-01-01T00:00:00Z")) << "never";
    QTest::newRow("not a moment") << QVariant(QStringLiteral("yesterday")) << "yesterday";
    QTest::newRow("missing") << QVariant() << "—";
  }
  void ages() {
    QFETCH(QVariant, asOf);
    QFETCH(QString, text);
    const std::optional<QString> moment = asOf.isValid() ? std::optional(asOf.toString()) : std::nullopt;
    QCOMPARE(formatTs(moment, kNow, QStringLiteral("en")), text);
  }

  void localDateForm() {
    const QString text = formatTs(QStringLiteral("2025-03-05T14:03:00"), kNow, QStringLiteral("en"));
    QCOMPARE(text, QStringLiteral("Mar 5, 2025 · 14:03"));
  }

  void documents_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("gold");
    QTest::addColumn<QVariant>("silver");
    QTest::addColumn<QVariant>("asOf");
    QTest::addColumn<bool>("cached");
    QTest::newRow("whole") << prices(500) << true << 7000.0 << QVariant(500.0) << QVariant("2026-12-15T11:30:00Z")
                           << false;
    QTest::newRow("stale") << QByteArray("{\"gold\":{\"usdTotal\":7000},\"stale\":true}") << true << 7000.0
                           << QVariant() << QVariant() << true;
    QTest::newRow("no gold") << QByteArray("{\"silver\":{\"usdTotal\":500}}") << true << 0.0 << QVariant(500.0)
                             << QVariant() << true;
    QTest::newRow("fields of other types")
        << QByteArray("{\"gold\":{\"usdTotal\":\"7000\"},\"silver\":[500],\"asOf\":5,\"stale\":\"yes\"}") << true << 0.0
        << QVariant() << QVariant() << true;
    // JSON has no infinity: a number beyond a double's range makes the answer unreadable.
    QTest::newRow("a number too large") << QByteArray("{\"gold\":{\"usdTotal\":1e400},\"silver\":{\"usdTotal\":1}}")
                                        << false << 0.0 << QVariant() << QVariant() << false;
    QTest::newRow("an array") << QByteArray("[1,2]") << false << 0.0 << QVariant() << QVariant() << false;
    QTest::newRow("not JSON") << QByteArray("<html>") << false << 0.0 << QVariant() << QVariant() << false;
    QTest::newRow("nested too deep") << QByteArray(300, '[') + QByteArray(300, ']') << false << 0.0 << QVariant()
                                     << QVariant() << false;
  }
  void documents() {
    QFETCH(QByteArray, body);
    QFETCH(bool, read);
    QFETCH(double, gold);
    QFETCH(QVariant, silver);
    QFETCH(QVariant, asOf);
    QFETCH(bool, cached);
    const std::optional<NisabPrices> p = readNisab(body);
    QCOMPARE(p.has_value(), read);
    if (!p) return;
    QCOMPARE(p->goldUsd, gold);
    QCOMPARE(p->silverUsd.has_value(), silver.isValid());
    if (silver.isValid()) QCOMPARE(*p->silverUsd, silver.toDouble());
    QCOMPARE(p->asOf.has_value(), asOf.isValid());
    if (asOf.isValid()) QCOMPARE(*p->asOf, asOf.toString());
    QCOMPARE(p->cached(), cached);
  }

  void fetches() {
    HttpFixtureServer server;
    const QUrl endpoint = server.url(QStringLiteral("/v1/nisab"));
    server.enqueue(FixtureAnswer::json(prices(500)));
    QCOMPARE(awaitResult(fetchNisab(endpoint)).silverUsd, std::optional(500.0));
    QCOMPARE(server.requests().at(0).target, QByteArray("/v1/nisab"));
    server.enqueue(FixtureAnswer::text(500));
    QCOMPARE(awaitError(fetchNisab(endpoint)), QStringLiteral("HTTP 500"));
    server.enqueue(FixtureAnswer::json("[]"));
    QCOMPARE(awaitError(fetchNisab(endpoint)), QStringLiteral("nisab: not a JSON object"));
    server.enqueue(FixtureAnswer::json(prices(500)).withDelay(2000));
    QVERIFY(!awaitError(fetchNisab(endpoint, std::chrono::milliseconds(200))).isEmpty());
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    QVERIFY(!awaitError(fetchNisab(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/nisab").arg(port)))).isEmpty());
    QTRY_COMPARE(fetchesInFlight(), 0);
  }

  // The sums of the wealth tab against the niṣāb of the price document.
  void wealth_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QStringList>("fields");  // cash, gold, silver, other, debts
    QTest::addColumn<double>("silverPrice");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("positive");
    QTest::newRow("above") << "USD" << QStringList{"4,000", "1000", "", "500", "1500"} << 3000.0 << "$ 4,000.00"
                           << "$ 100.00"
                           << "Above niṣāb — zakat is due" << true;
    QTest::newRow("debts equal the assets")
        << "USD" << QStringList{"1000", "", "", "500", "1,500"} << 3000.0 << "$ 0.00"
        << "$ 0.00"
        << "Below niṣāb — zakat not obligatory this year" << false;
    QTest::newRow("debts above the assets") << "USD" << QStringList{"100", "", "", "", "2000"} << 3000.0 << "$ 0.00"
                                            << "$ 0.00"
                                            << "Below niṣāb — zakat not obligatory this year" << false;
    QTest::newRow("due below the niṣāb") << "USD" << QStringList{"1000", "", "", "", ""} << 2000.0 << "$ 1,000.00"
                                         << "$ 25.00"
                                         << "Below niṣāb — zakat not obligatory this year" << true;
    QTest::newRow("unreadable fields") << "USD" << QStringList{"1.2.3", "abc", "300", "", ""} << 500.0 << "$ 300.00"
                                       << "$ 7.50"
                                       << "Below niṣāb — zakat not obligatory this year" << true;
    QTest::newRow("rupiah") << "IDR" << QStringList{"10,000,000", "", "", "", ""} << 400.0 << "Rp 10,000,000"
                            << "Rp 250,000"
                            << "Above niṣāb — zakat is due" << true;
  }
  void wealth() {
    QFETCH(QString, currency);
    QFETCH(QStringList, fields);
    QFETCH(double, silverPrice);
    QFETCH(QString, net);
    QFETCH(QString, due);
    QFETCH(QString, line);
    QFETCH(bool, positive);
    Fixture f(prices(silverPrice));
    ZakatScreenModel vm(&f.app.container, nullptr);
    QTRY_COMPARE(vm.priceStatus(), QStringLiteral("prices"));
    vm.setCurrency(currency);
    vm.setIdrRate(QStringLiteral("15500"));
    vm.setCash(fields[0]);
    vm.setGold(fields[1]);
    vm.setSilver(fields[2]);
    vm.setOther(fields[3]);
    vm.setDebts(fields[4]);
    QCOMPARE(vm.netText(), net);
    QCOMPARE(vm.dueText(), due);
    QCOMPARE(vm.nisabLine(), line);
    QCOMPARE(vm.nisabLinePositive(), positive);
  }

  void pricePanel() {
    Fixture f(prices(400));
    ZakatScreenModel vm(&f.app.container, nullptr);
    QCOMPARE(vm.priceStatus(), QStringLiteral("loading"));
    QCOMPARE(vm.thresholdsTitle(), QStringLiteral("Niṣāb thresholds (USD)"));
    QVERIFY(vm.refreshing());
    QTRY_COMPARE(vm.priceStatus(), QStringLiteral("prices"));
    QVERIFY(!vm.refreshing());
    QCOMPARE(vm.badge(), QStringLiteral("LIVE"));
    QCOMPARE(vm.updatedText(), QStringLiteral("Updated 30m ago"));
    QCOMPARE(vm.silverPrice(), QStringLiteral("$ 400.00"));
    vm.setCurrency(QStringLiteral("IDR"));
    vm.setIdrRate(QStringLiteral("15,500"));
    QCOMPARE(vm.silverPrice(), QStringLiteral("Rp 6,200,000"));
    QCOMPARE(vm.goldPrice(), QStringLiteral("Rp 108,500,000"));
    QCOMPARE(vm.thresholdsTitle(), QStringLiteral("Niṣāb thresholds (IDR)"));
    QCOMPARE(vm.assetsTitle(), QStringLiteral("Your assets (IDR)"));

    // A reload keeps the panel; only `refreshing` shows it. A failure then replaces it and the
    // niṣāb line goes.
    f.server.setFallback(FixtureAnswer::text(500).withDelay(300));
    vm.setCash(QStringLiteral("100"));
    QVERIFY(!vm.nisabLine().isEmpty());
    vm.refresh();
    QVERIFY(vm.refreshing());
    QCOMPARE(vm.priceStatus(), QStringLiteral("prices"));
    QVERIFY(!vm.nisabLine().isEmpty());
    QTRY_COMPARE(vm.priceStatus(), QStringLiteral("failed"));
    QVERIFY(!vm.refreshing());
    QCOMPARE(vm.nisabLine(), QString());
    QCOMPARE(vm.thresholdsTitle(), QStringLiteral("Niṣāb thresholds (USD)"));
    QCOMPARE(vm.dueText(), QStringLiteral("Rp 3"));  // the sums still work

    f.server.setFallback(FixtureAnswer::json("{\"gold\":{\"usdTotal\":7000},\"stale\":true}"));
    vm.refresh();
    QTRY_COMPARE(vm.priceStatus(), QStringLiteral("prices"));
    QCOMPARE(vm.badge(), QStringLiteral("CACHED"));
    QCOMPARE(vm.silverPrice(), QStringLiteral("Rp 0"));
    QCOMPARE(vm.updatedText(), QStringLiteral("Updated —"));
    QCOMPARE(vm.nisabLine(), QString());  // no silver price, no line
    QCOMPARE(f.server.requestCount(), 3);
  }

  void eachVisitFetchesOnce() {
    Fixture f;
    {
      ZakatScreenModel first(&f.app.container, nullptr);
      QTRY_COMPARE(first.priceStatus(), QStringLiteral("prices"));
      ZakatScreenModel alongside(&f.app.container, nullptr);
      QTRY_COMPARE(alongside.priceStatus(), QStringLiteral("prices"));
      QCOMPARE(f.server.requestCount(), 1);
    }
    QCoreApplication::processEvents();  // the cell is released from the event loop
    ZakatScreenModel again(&f.app.container, nullptr);
    QTRY_COMPARE(again.priceStatus(), QStringLiteral("prices"));
    QCOMPARE(f.server.requestCount(), 2);
  }

  void fitr_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("people");
    QTest::addColumn<QString>("perPerson");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("label");
    QTest::newRow("three") << "12,000"
                           << "3"
                           << "Rp 30,000"
                           << "Rp 90,000"
                           << "Total for 3 person(s)";
    QTest::newRow("over the limit") << "12000"
                                    << "150"
                                    << "Rp 30,000"
                                    << "Rp 3,000,000"
                                    << "Total for 100 person(s)";
    QTest::newRow("a fraction") << "12000"
                                << "3.5"
                                << "Rp 30,000"
                                << "Rp 105,000"
                                << "Total for 3 person(s)";
    QTest::newRow("nobody") << "12000"
                            << ""
                            << "Rp 30,000"
                            << "Rp 0"
                            << "Total for 0 person(s)";
  }
  void fitr() {
    QFETCH(QString, price);
    QFETCH(QString, people);
    QFETCH(QString, perPerson);
    QFETCH(QString, total);
    QFETCH(QString, label);
    Fixture f;
    ZakatScreenModel vm(&f.app.container, nullptr);
    QCOMPARE(vm.people(), QStringLiteral("1"));
    QCOMPARE(vm.idrRate(), QStringLiteral("16000"));
    vm.setCurrency(QStringLiteral("IDR"));
    vm.setRicePrice(price);
    vm.setPeople(people);
    QCOMPARE(vm.perPersonText(), perPerson);
    QCOMPARE(vm.totalText(), total);
    QCOMPARE(vm.totalLabel(), label);
    QTRY_COMPARE(vm.priceStatus(), QStringLiteral("prices"));
  }

  void tabsFromTheRoute_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("fitr");
    QTest::newRow("plain") << "/zakat" << false;
    QTest::newRow("fitr") << "/zakat?tab=fitr" << true;
    QTest::newRow("anything else") << "/zakat?tab=maal" << false;
  }
  void tabsFromTheRoute() {
    QFETCH(QString, route);
    QFETCH(bool, fitr);
    HttpFixtureServer server;
    server.setFallback(FixtureAnswer::json(prices(500)));
    QVERIFY(_root.open({800, 900}, [&server](StateContainer& c) {
      c.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    }));
    _root.router().go(route);
    QTRY_VERIFY(_root.shown(QStringLiteral("zakat-screen")));
    QCOMPARE(_root.shown(QStringLiteral("zakat-fitr")) != nullptr, fitr);
    QCOMPARE(_root.shown(QStringLiteral("zakat-maal")) != nullptr, !fitr);
    QTRY_COMPARE(server.requestCount(), 1);
    _root.close();
    QTRY_COMPARE(fetchesInFlight(), 0);
  }
};

QTEST_MAIN(TestZakat)
#include "tst_zakat.moc"
