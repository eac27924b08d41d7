/*
 * Tests the offline gazetteer from its packed bytes to its uses: parsing the tab-separated text,
 * finding the place nearest to a point, sharing one load among callers, and searching names by
 * word start. Parsed places sit in parallel arrays in file order, and that order decides ties as
 * well as the ranking of search results. Short inline texts pin the limits, such as 30 km for
 * naming a city and 300 km for finding a place at all. Tests on the shipped gazetteer set the
 * process-wide assets folder first and reset it at their end. Typed coordinates are checked here
 * as well.
 */
#include "app/core/util/assets.h"
#include "app/domain/location/location_service.h"
#include "app/domain/location/offline_places.h"
#include "app/features/location/data/place_search.h"
#include "tests/support/await_future.h"

#include <QSemaphore>
#include <QtTest>

#include <zlib.h>

#include <atomic>
#include <limits>

namespace {

// Packs test data in a single deflate call. That works because the whole input is handed over at
// once and the output buffer is sized for the worst case.
QByteArray gzip(const QByteArray& data) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
  // wrapper, which is the form decode expects.
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(int(deflateBound(&z, uLong(data.size()))) + 32, '\0');
  // zlib declares its input pointer as non-const but only reads from it, so the cast does not put
  // the caller's data at risk of change.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  // Cuts off the unused zero bytes, which would otherwise follow the gzip trailer.
  out.truncate(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

// Latitude degrees for a distance north along a meridian (the flat-earth measure of the search).
double degreesFor(double km) { return km / 111.2; }

}  // namespace

class TestOfflinePlaces : public QObject {
  Q_OBJECT

 private slots:
  void parsesBothSectionsAndSkipsBadLines() {
    const QByteArray text =
        "ID\tIndonesia\r\n"
        "SA\tSaudi\n"
        "\n"
        "SA\tSaudi Arabia\r"  // a later line replaces the name; CR alone ends a line
        "XX\ttoo\tmany\n"     // skipped
        "--\n"
        "--\n"  // ignored
        "-6.2\t106.8166\tID\tJakarta\n"
        "1\t2\tID\n"            // three fields: skipped
        "abc\t106\tID\tBad\n"   // not a number: skipped
        "nan\t106\tID\tNaN\n"   // not finite: skipped
        "91\t10\tID\tOff\n"     // outside ±90: skipped
        "10\t180.5\tID\tOff\n"  // outside ±180: skipped
        "21.4225\t39.8262\tSA\tMakkah \u202Eevil\n"
        "\n";
    const OfflinePlaces p = OfflinePlaces::parse(text);
    QCOMPARE(p.countries.value("SA"), QStringLiteral("Saudi Arabia"));
    // The second SA line replaced the first, so there are two entries and not three; the XX line
    // with its three fields added none.
    QCOMPARE(p.countries.size(), 2);
    QCOMPARE(p.names.size(), std::size_t(2));
    QCOMPARE(p.names[0], QStringLiteral("Jakarta"));
    QCOMPARE(p.names[1], QString::fromUtf8("Makkah \u202Eevil"));  // kept as text
    QCOMPARE(p.codes[1], QStringLiteral("SA"));
    // One line in the country section and five in the place section: too few fields, not a number,
    // not finite, and a latitude and a longitude out of range. Blank lines and the repeated "--"
    // are passed over without being counted.
    QCOMPARE(p.skippedLines, 6);
    QCOMPARE(p.lats[0], -6.2);
    QCOMPARE(p.lngs[0], 106.8166);
  }

  // The distances are written with 17 significant digits, which carry a double through text
  // unchanged. That is why 30.0 km can be expected back to within 1e-9.
  void nearestAndNaming() {
    // A point at the equator, places north of it at chosen distances.
    const QByteArray text = "ID\tIndonesia\n--\n" + QByteArray::number(degreesFor(30.0), 'g', 17) + "\t0\tID\tNear\n" +
                            QByteArray::number(degreesFor(30.1), 'g', 17) + "\t0\tQQ\tFar\n";
    const OfflinePlaces p = OfflinePlaces::parse(text);
    const auto near = p.nearest(0, 0);
    QVERIFY(near);
    QCOMPARE(near->name, QStringLiteral("Near"));
    QCOMPARE(near->countryName, QStringLiteral("Indonesia"));
    QVERIFY(std::abs(near->km - 30.0) < 1e-9);
    // Seen from the other side only the far place is nearest; its code has no country line.
    const auto far = p.nearest(degreesFor(60.2), 0);
    // From 60.2 km north, Near is 30.2 km away and Far 30.1 km, so Far wins by 0.1 km. Without a
    // country line the code itself serves as the country name.
    QVERIFY(far);
    QCOMPARE(far->countryName, QStringLiteral("QQ"));

    // The limit for the city is inclusive: at 30.0 km the label still has it, at 30.1 km only the
    // country is left and the city is empty.
    const OfflinePlace at30{.name = "Bandung", .countryCode = "ID", .countryName = "Indonesia", .km = 30.0};
    QCOMPARE(nameFromPlace(-6.9, 107.6, at30),
             (DetectedLocation{
                 .lat = -6.9, .lng = 107.6, .country = "ID", .label = "Bandung, Indonesia", .city = "Bandung"}));
    OfflinePlace at301 = at30;
    at301.km = 30.1;
    QCOMPARE(
        nameFromPlace(-6.9, 107.6, at301),
        (DetectedLocation{.lat = -6.9, .lng = 107.6, .country = "ID", .label = "Indonesia", .city = std::nullopt}));
    OfflinePlace at300 = at30;
    // 300 km is still close enough for the country.
    at300.km = 300.0;
    QCOMPARE(nameFromPlace(-6.9, 107.6, at300).label, QStringLiteral("Indonesia"));
    // With no place the label falls back to the coordinates, rounded to two decimals (106.8166
    // becomes 106.82), and country and city stay empty. Such a label counts as unnamed and can be
    // looked up again later.
    QCOMPARE(nameFromPlace(-6.2, 106.8166, std::nullopt),
             (DetectedLocation{.lat = -6.2, .lng = 106.8166, .label = "Current location · -6.20, 106.82"}));
  }

  void reachAndTies() {
    const QByteArray text = "--\n" + QByteArray::number(degreesFor(299.9), 'g', 17) + "\t0\tAA\tInside\n";
    const OfflinePlaces inside = OfflinePlaces::parse(text);
    QVERIFY(inside.nearest(0, 0));
    const OfflinePlaces outside =
        OfflinePlaces::parse("--\n" + QByteArray::number(degreesFor(300.1), 'g', 17) + "\t0\tAA\tOutside\n");
    // Past the reach of 300 km the search gives nothing, rather than a place too far off to
    // describe the point.
    QVERIFY(!outside.nearest(0, 0));

    // Across the date line: 179.9 and -179.9 are 0.2 degrees apart.
    const OfflinePlaces dateLine = OfflinePlaces::parse("--\n0\t-179.9\tFJ\tEast\n0\t170\tFJ\tWest\n");
    // Taken plainly, the longitudes of the point and East differ by 359.8 degrees; wrapped they
    // differ by 0.2, or 22.24 km at the equator. West is 9.9 degrees off, about 1101 km, and so
    // out of reach.
    const auto east = dateLine.nearest(0, 179.9);
    QVERIFY(east);
    QCOMPARE(east->name, QStringLiteral("East"));
    QVERIFY(std::abs(east->km - 0.2 * 111.2) < 1e-6);

    // Equal distances: the earlier line wins.
    const OfflinePlaces tie = OfflinePlaces::parse("--\n0.1\t0\tAA\tFirst\n-0.1\t0\tAA\tSecond\n");
    // Both places are 0.1 degrees or 11.12 km away. A later line has to be strictly nearer to take
    // over, so the result depends on file order alone.
    QCOMPARE(tie.nearest(0, 0)->name, QStringLiteral("First"));

    // No "--" line: countries only, so nothing is ever named.
    const OfflinePlaces countriesOnly = OfflinePlaces::parse("AA\tAland\n0\t0\tAA\tPlace\n");
    // The second line has the four fields of a place but stands in the country section, so it is
    // not taken as one.
    QVERIFY(countriesOnly.names.empty());
    QVERIFY(!countriesOnly.nearest(0, 0));

    // Bad coordinates asked: none.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Coordinates that are not finite or lie outside ±90 and ±180 give an empty result, not an
    // exception.
    for (const auto& [lat, lng] :
         {std::pair{nan, 0.0}, {0.0, std::numeric_limits<double>::infinity()}, {90.5, 0.0}, {0.0, -180.5}})
      QVERIFY(!tie.nearest(lat, lng));
  }

  void decodeFailures() {
    QCOMPARE(OfflinePlaces::decode(gzip("--\n1\t2\tAA\tX\n")).names.size(), std::size_t(1));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, OfflinePlaces::decode("not gzip at all"));
    const QByteArray whole = gzip("--\n1\t2\tAA\tX\n");
    // A gzip stream ends with 8 bytes of checksum and length. Dropping 6 of them leaves the packed
    // text whole, so this fails only if decode insists on reaching the proper end of the stream.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, OfflinePlaces::decode(whole.left(whole.size() - 6)));
    // The bytes FF and FE never occur in UTF-8, so text that unpacks well can still be refused.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, OfflinePlaces::decode(gzip("--\n1\t2\tAA\t\xff\xfe\n")));
    // The limit of 1000 applies to the unpacked size: a run of one letter packs very small but
    // grows back to 100000 bytes.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, gunzip(gzip(QByteArray(100000, 'a')), 1000));
  }

  void loaderSharesOneLoadAndRetriesAfterFailure() {
    // The source waits at a gate opened once both requests are in, so the second always finds the
    // first load running (a failure that finished before it was asked would rightly start anew).
    std::atomic<int> calls = 0;
    // Atomic, like the counter, because the source runs off the test's thread: if load() ran it in
    // place, the call would block at the gate before release() is reached.
    std::atomic<bool> fail = true;
    QSemaphore gate;
    OfflinePlacesLoader loader([&](QString* error) -> std::optional<QByteArray> {
      ++calls;
      gate.acquire();
      if (fail) {
        *error = QStringLiteral("no such file");
        return std::nullopt;
      }
      return gzip("--\n1\t2\tAA\tX\n");
    });
    auto a = loader.load();
    auto b = loader.load();
    // One permit is enough for one run of the source. If the second request had started a run of
    // its own, that run would be left waiting at the gate.
    gate.release();
    QCOMPARE(awaitError(a), QStringLiteral("no such file"));
    QCOMPARE(awaitError(b), QStringLiteral("no such file"));
    QCOMPARE(calls.load(), 1);
    // Changed only after both failures have arrived, when no run of the source is in progress.
    fail = false;
    // A failure is not kept: this request starts the second run, and the next one joins it.
    auto c = loader.load();
    auto d = loader.load();
    gate.release();
    const OfflinePlaces::Ptr first = awaitResult(c);
    // The comparison is between pointers, so callers share one gazetteer and not equal copies.
    QCOMPARE(awaitResult(d), first);
    // No permit is left at the gate, so this request has to be met from the kept result.
    QCOMPARE(awaitResult(loader.load()), first);
    QCOMPARE(calls.load(), 2);
    QCOMPARE(loader.loadsStarted(), 2);
  }

  void describeWithTheShippedGazetteer() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    OfflinePlacesLoader loader(OfflinePlaces::assetSource());
    // The lambda refers to the loader, which therefore has to be declared before the service and
    // outlive it.
    const LocationService service(nullptr, [&] { return loader.load(); });
    const DetectedLocation jakarta = awaitResult(service.describe(-6.2, 106.8166));
    QCOMPARE(jakarta.country, std::optional<QString>(QStringLiteral("ID")));
    // Which place lies nearest is up to the shipped data, so the test fixes the country and only
    // asks that some city is given.
    QVERIFY2(jakarta.label.endsWith(QStringLiteral(", Indonesia")), qPrintable(jakarta.label));
    QVERIFY(jakarta.city);
    // The middle of the Pacific: nothing within 300 km.
    const DetectedLocation ocean = awaitResult(service.describe(-30.0, -130.0));
    QCOMPARE(ocean.label, QStringLiteral("Current location · -30.00, -130.00"));
    QVERIFY(!ocean.country);
    // Both descriptions were served by one load.
    QCOMPARE(loader.loadsStarted(), 1);
    // The folder is shared by the whole process, so it is put back for the tests that follow.
    setAssetsDir(QString());
  }

  // A gazetteer that can't be loaded is not an error for the caller: describe logs the reason and
  // still returns a usable label made of the coordinates.
  void describeFallsBackWhenTheGazetteerFails() {
    OfflinePlacesLoader loader([](QString* e) -> std::optional<QByteArray> {
      *e = QStringLiteral("gone");
      return std::nullopt;
    });
    const LocationService service(nullptr, [&] { return loader.load(); });
    QTest::ignoreMessage(QtWarningMsg, "[loc] offline places failed: gone");
    QCOMPARE(awaitResult(service.describe(-6.2, 106.8166)).label, QStringLiteral("Current location · -6.20, 106.82"));
  }

  void searchKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("accents") << QString::fromUtf8("Zürich") << "zurich";
    // The accents of ó and ź come off by Unicode decomposition, but Ł has none, so it needs a
    // mapping of its own. Ø and Æ in the next row are like it, and Æ also grows into two letters.
    QTest::newRow("letters decomposition keeps") << QString::fromUtf8("Łódź") << "lodz";
    QTest::newRow("ligature") << QString::fromUtf8("Ærøskøbing") << "aeroskobing";
    QTest::newRow("transliteration") << QString::fromUtf8("Ṣanʿāʾ") << "sana";
    // A hyphen parts words and becomes a blank, while an apostrophe is dropped and joins its
    // neighbours, so "Xi'an" becomes "xian" and not "xi an".
    QTest::newRow("hyphen and case") << "Saint-Denis"
                                     << "saint denis";
    QTest::newRow("blank runs trimmed") << "  New   York  "
                                        << "new york";
    QTest::newRow("apostrophe joins") << QString::fromUtf8("Xi’an") << "xian";
    QTest::newRow("typed apostrophe joins") << "Xi'an"
                                            << "xian";
    QTest::newRow("punctuation only") << " .,;-  "
                                      << "";
    // Text without Latin letters folds to an empty key, just as bare punctuation does.
    QTest::newRow("arabic script") << QString::fromUtf8("مكة") << "";
  }
  void searchKeys() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(QString::fromStdString(placeSearchKey(text)), key);
  }

  // Word starts of the folded names, in file order (the gazetteer lists the most populous place
  // first), each place once, at most the limit.
  void searchFindsWordStartsInFileOrder() {
    const QByteArray text =
        "US\tUnited States\nGB\tUnited Kingdom\nCH\tSwitzerland\nSA\tSaudi Arabia\n--\n"
        "40.71\t-74.0\tUS\tNew York City\n"
        "21.42\t39.82\tSA\tMakkah\n"
        "21.42\t39.82\tSA\tMecca\n"
        "47.37\t8.55\tCH\tZ\u00fcrich\n"
        "53.96\t-1.08\tGB\tYork\n"
        "33.57\t-116.08\tUS\tMecca\n"
        "40.0\t-76.0\tUS\tYorktown York\n"  // two word matches: listed once
        "41.0\t-75.0\tUS\tNewyorkshire\n";  // not at a word start
    const PlaceSearchIndex index(std::make_shared<const OfflinePlaces>(OfflinePlaces::parse(text)));
    const auto names = [&](const QString& q, int limit = 20) {
      QStringList out;
      for (const PlaceMatch& m : index.search(q, limit)) out << m.name + " " + m.countryCode;
      return out;
    };
    QCOMPARE(names("york"), (QStringList{"New York City US", "York GB", "Yorktown York US"}));
    QCOMPARE(names("zurich"), QStringList{QString::fromUtf8("Zürich CH")});
    // The query is folded in the same way as the names, so case and accents don't matter on either
    // side.
    QCOMPARE(names("ZÜRICH"), QStringList{QString::fromUtf8("Zürich CH")});
    // Makkah and Mecca at the same spot are separate lines, each found by its own name; the Saudi
    // one comes first because its line does.
    QCOMPARE(names("mecca"), (QStringList{"Mecca SA", "Mecca US"}));
    QCOMPARE(names("makkah"), QStringList{"Makkah SA"});
    // A query may run over several words and stop in the middle of one: it has to begin at a word
    // start but need not end at a word's end.
    QCOMPARE(names("new york c"), QStringList{"New York City US"});
    QCOMPARE(names("york", 2), (QStringList{"New York City US", "York GB"}));
    // An empty key finds nothing; taken as a prefix it would match each name.
    QCOMPARE(names("  ...  "), QStringList());
    QCOMPARE(names("qqq"), QStringList());
    const PlaceMatch zurich = index.search("zur").at(0);
    QCOMPARE(zurich.countryName, QStringLiteral("Switzerland"));
    // The index counts place lines from 0: New York City, Makkah, Mecca, Zürich. locationOfPlace
    // uses it to get back to the entry, so it is valid only with the gazetteer that was searched.
    QCOMPARE(zurich.index, 3);
    const DetectedLocation saved = locationOfPlace(index.places(), zurich.index);
    QCOMPARE(saved.label, QString::fromUtf8("Zürich, Switzerland"));
    QCOMPARE(saved.country, std::optional<QString>(QStringLiteral("CH")));
    QCOMPARE(saved.city, std::optional<QString>(QString::fromUtf8("Zürich")));
    QCOMPARE(saved.lat, 47.37);
  }

  // The shipped gazetteer: the holy city under both of its names, the largest place of a name
  // first.
  void searchTheShippedGazetteer() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    // Decodes the asset directly, without the loader, since only the search is under test here.
    const auto places = std::make_shared<const OfflinePlaces>(
        OfflinePlaces::decode(*readAsset(QStringLiteral("assets/geo/places.tsv.gz"), nullptr)));
    const PlaceSearchIndex index(places);
    for (const char* name : {"makkah", "mecca"}) {
      const PlaceMatch first = index.search(QString::fromLatin1(name)).at(0);
      QCOMPARE(first.countryCode, QStringLiteral("SA"));
      // Latitude 21.42 tells the holy city from other places of the same name, whichever spelling
      // was searched.
      QVERIFY(std::abs(first.lat - 21.42) < 0.01);
    }
    QCOMPARE(index.search("london").at(0).countryCode, QStringLiteral("GB"));
    QCOMPARE(index.search("zurich").at(0).name, QString::fromUtf8("Zürich"));
    QCOMPARE(index.search("jakarta").at(0).countryCode, QStringLiteral("ID"));
    // One letter starts far more than 20 names, so this shows the default limit at work.
    QCOMPARE(int(index.search("a").size()), 20);
    setAssetsDir(QString());
  }

  void typedCoordinates_data() {
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("wantLat");
    QTest::addColumn<double>("wantLng");
    QTest::newRow("plain") << "-6.2"
                           << "106.8166"
                           << "" << -6.2 << 106.8166;
    // A comma is read as the decimal mark, so "-6,2" is -6.2; it never separates latitude from
    // longitude, which come in two fields.
    QTest::newRow("comma mark, blanks, plus") << " -6,2 "
                                              << "+106,82"
                                              << "" << -6.2 << 106.82;
    // Native digits are read together with the Arabic decimal mark, a character different from
    // both comma and point.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("٢١٫٤٢") << QString::fromUtf8("٣٩٫٨٢") << "" << 21.42
                                         << 39.82;
    QTest::newRow("unicode minus") << QString::fromUtf8("−6.2") << "106"
                                   << "" << -6.2 << 106.0;
    // The limits themselves are valid values. Here and above, an empty error text stands for
    // success.
    QTest::newRow("edges") << "90"
                           << "-180"
                           << "" << 90.0 << -180.0;
    // For failing rows the last two columns are mere fillers, since the test doesn't read them.
    QTest::newRow("latitude beyond 90") << "90.5"
                                        << "10"
                                        << "coordsLatRange" << 0.0 << 0.0;
    QTest::newRow("longitude beyond 180") << "10"
                                          << "-180.01"
                                          << "coordsLngRange" << 0.0 << 0.0;
    QTest::newRow("empty") << ""
                           << "10"
                           << "coordsNotNumber" << 0.0 << 0.0;
    // Qt's own conversion to double accepts "nan" and "inf", so they have to be refused
    // separately.
    QTest::newRow("nan") << "nan"
                         << "10"
                         << "coordsNotNumber" << 0.0 << 0.0;
    QTest::newRow("inf") << "10"
                         << "inf"
                         << "coordsNotNumber" << 0.0 << 0.0;
    // Read as 100 this would give "coordsLatRange"; the other key shows that the exponent form
    // itself is refused.
    QTest::newRow("exponent") << "1e2"
                              << "10"
                              << "coordsNotNumber" << 0.0 << 0.0;
    QTest::newRow("letters") << "6.2S"
                             << "10"
                             << "coordsNotNumber" << 0.0 << 0.0;
    QTest::newRow("two marks") << "6.2.1"
                               << "10"
                               << "coordsNotNumber" << 0.0 << 0.0;
    QTest::newRow("sign alone") << "-"
                                << "10"
                                << "coordsNotNumber" << 0.0 << 0.0;
  }
  void typedCoordinates() {
    QFETCH(QString, lat);
    QFETCH(QString, lng);
    QFETCH(QString, error);
    const TypedCoordinates typed = parseTypedCoordinates(lat, lng);
    QCOMPARE(typed.errorKey, error);
    // A result holds either a point or an error key, never both and never neither.
    QCOMPARE(typed.point.has_value(), error.isEmpty());
    if (typed.point) {
      QFETCH(double, wantLat);
      QFETCH(double, wantLng);
      QCOMPARE(typed.point->lat, wantLat);
      QCOMPARE(typed.point->lng, wantLng);
    }
  }
};

QTEST_GUILESS_MAIN(TestOfflinePlaces)
#include "tst_offline_places.moc"
