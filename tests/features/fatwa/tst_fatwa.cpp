// The DSN-MUI fatwa index: the filter (folded, and as typed where folding leaves nothing), the
// council's search link, and the screen's question before anything opens.
#include "app/core/util/outside_pages.h"
#include "app/features/fatwa/data/fatwa_index.h"
#include "tests/support/root_view_fixture.h"

#include <QQuickItem>
#include <QtTest>

namespace {
// Keeps the part before the first slash, so `106/DSN-MUI/X/2016` becomes `106`.
QStringList numbersOf(const std::vector<FatwaEntry>& entries) {
  QStringList out;
  for (const FatwaEntry& e : entries) out << e.number.section(u'/', 0, 0);
  return out;
}
}  // namespace

class TestFatwa : public QObject {
  Q_OBJECT
  RootViewFixture _root;
  // The links handed to the replaced launcher, in order; nothing reaches a real browser.
  QList<QUrl> _opened;

  QQuickItem* shown(const QString& name) { return _root.shown(name); }

 private slots:
  // Expected numbers stand in the index's own order, which the filter keeps.
  void filter_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("blank: all") << "  " << numbersOf(kFatwas);
    QTest::newRow("topic") << "pariwisata" << QStringList{"108"};
    // The slashes in a query do not stop it from matching across the parts of a number.
    QTest::newRow("a number with its slashes") << "DSN-MUI/XII" << QStringList{"100", "99", "98", "97"};
    QTest::newRow("two entries") << "wakalah" << QStringList{"105", "95"};
    QTest::newRow("wakaf") << "wakaf" << QStringList{"106"};
    QTest::newRow("ijarah") << "Ijarah" << QStringList{"102", "101"};
    QTest::newRow("a year") << "2014" << QStringList{"95"};
    QTest::newRow("109/DSN") << "109/DSN" << QStringList{"109"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
    // Folding would leave nothing of these, which matched everything.
    QTest::newRow("Arabic") << "فتوى" << QStringList{};
    QTest::newRow("slashes only") << "///" << QStringList{};
    // Folding removes the sign, so it is compared as typed and finds the one title that contains
    // it.
    QTest::newRow("an ampersand, as typed") << "&" << QStringList{"106"};
  }
  void filter() {
    QFETCH(QString, query);
    QTEST(numbersOf(filterFatwas(query)), "numbers");
  }

  void lookupLink() {
    // The checks here and in screenAsksFirst pick entries by place, 3 for number 106 and 12 for
    // number 97, so adding or moving an entry means changing those places too.
    QCOMPARE(kFatwas.size(), std::size_t(15));
    // The link is compared fully encoded. The ampersand in the title must become %26, since a bare
    // one would end the `s` parameter and lose the rest of the title.
    const QString link106 = fatwaLookupUrl(kFatwas[3]).toString(QUrl::FullyEncoded);
    QVERIFY2(link106.endsWith(QStringLiteral(
                 "/?s=106%2FDSN-MUI%2FX%2F2016+Wakaf+Manfaat+Asuransi+%26+Investasi+pada+Asuransi+Jiwa+Syariah")),
             qPrintable(link106));
    QVERIFY(link106.startsWith(QStringLiteral("https://")));
    QVERIFY(fatwaLookupUrl(kFatwas[12])
                .toString(QUrl::FullyEncoded)
                .endsWith(QStringLiteral("?s=97%2FDSN-MUI%2FXII%2F2015+Sertifikat+Deposito+Syariah")));
  }

  // A click asks; Cancel opens nothing, Open hands the link to the browser.
  void screenAsksFirst() {
    // The launcher is replaced while the window is being set up, before any click can reach it. It
    // answers true, as for a link that opened.
    QVERIFY(_root.open({1000, 800}, [this](StateContainer& c) {
      c.overrideProvider(urlLauncherProvider, [this](Ref<UrlLauncher>&) {
        return UrlLauncher([this](const QUrl& url) {
          _opened << url;
          return true;
        });
      });
    }));
    _root.router().go(QStringLiteral("/fatwa"));
    QTest::qWait(100);
    QQuickItem* field = shown(QStringLiteral("fatwa-search"));
    QVERIFY(field);
    // Goes to the empty state first, so the next query also shows that the message disappears
    // again.
    field->setProperty("text", QStringLiteral("فتوى"));
    QTRY_VERIFY(shown(QStringLiteral("fatwa-no-results")));
    field->setProperty("text", QStringLiteral("wakaf"));
    QTRY_VERIFY(!shown(QStringLiteral("fatwa-no-results")));
    QVERIFY(!shown(QStringLiteral("fatwa-108")));
    _root.click(shown(QStringLiteral("fatwa-106")));
    QTRY_VERIFY(shown(QStringLiteral("confirm-detail")));
    QCOMPARE(shown(QStringLiteral("confirm-detail"))->property("text").toString(),
             kFatwas[3].number + u'\n' + kFatwas[3].title);
    // The dialog must be gone before the list is checked, otherwise a late opening could be
    // missed.
    _root.click(shown(QStringLiteral("confirm-cancel")));
    QTRY_VERIFY(!shown(QStringLiteral("confirm-detail")));
    QVERIFY(_opened.isEmpty());
    _root.click(shown(QStringLiteral("fatwa-106")));
    QTRY_VERIFY(shown(QStringLiteral("fatwa-open")));
    _root.click(shown(QStringLiteral("fatwa-open")));
    // Compares the whole list, so the earlier cancelled click must have left nothing and Open must
    // have sent exactly one link.
    QTRY_COMPARE(_opened, QList<QUrl>{fatwaLookupUrl(kFatwas[3])});
  }

  void cleanupTestCase() { _root.close(); }
};

// The screen test needs a window, hence the GUI application.
QTEST_MAIN(TestFatwa)
#include "tst_fatwa.moc"
