// The shipped gazetteer "geo/places.tsv.gz": read by the rules of the offline place naming
// (countries, a "--" line, then places) and searched with its flat-earth nearest-place rule.
#include "app/core/util/assets.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

#include <zlib.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Inflates a complete gzip stream held in memory, 64 KiB at a time. The result is empty (nullopt)
// when zlib cannot start, when the data is damaged or cut short, or when bytes follow the end of
// the stream.
std::optional<QByteArray> gunzip(const QByteArray& in) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer in place of its own
  // format.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  // zlib's input pointer is not const by default, but inflate only reads through it.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  QByteArray out;
  char buf[1 << 16];
  int rc = Z_OK;
  // Z_OK means there may be more to do. Input that stops early ends the loop too, because inflate
  // reports Z_BUF_ERROR once it can make no progress.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    // avail_out is the unused rest of the buffer, so the difference is what this round produced.
    out.append(buf, static_cast<qsizetype>(sizeof buf - zs.avail_out));
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END || zs.avail_in != 0) return std::nullopt;
  return out;
}

// lats, lngs, codes and names run in parallel: index i in all four is one place, so they must grow
// together.
struct Gazetteer {
  QHash<QString, QString> countries;
  std::vector<double> lats, lngs;
  QStringList codes, names;
  // Counts accepted lines, while the hash keeps one entry per code; the two numbers differ when a
  // code is repeated.
  int countryLines = 0;
  int ignored = 0;
};

// Reads code and name pairs up to the "--" line, then latitude, longitude, country code and name.
// A line of the wrong shape is counted in ignored and does not stop the parse.
Gazetteer parse(const QString& text) {
  Gazetteer g;
  bool places = false;
  static const QRegularExpression eol(QStringLiteral("\r\n|\r|\n"));
  // Empty lines are dropped here and so are not counted as ignored.
  for (const QString& line : text.split(eol, Qt::SkipEmptyParts)) {
    if (line == u"--") {
      places = true;
      continue;
    }
    const QStringList f = line.split(u'\t');
    if (!places) {
      if (f.size() == 2) {
        g.countries.insert(f[0], f[1]);
        ++g.countryLines;
      } else {
        ++g.ignored;
      }
      continue;
    }
    bool okLat = false, okLng = false;
    // With a field count other than 4 neither conversion runs and both flags stay false, so the
    // one test below covers wrong shape and bad numbers alike.
    const double lat = f.size() == 4 ? f[0].toDouble(&okLat) : 0;
    const double lng = f.size() == 4 ? f[1].toDouble(&okLng) : 0;
    if (!okLat || !okLng) {
      ++g.ignored;
      continue;
    }
    g.lats.push_back(lat);
    g.lngs.push_back(lng);
    g.codes << f[2];
    g.names << f[3];
  }
  return g;
}

struct Nearest {
  qsizetype index = -1;
  double km = 0;
};

// Scans every place and compares squared distances in degrees, taking the root once at the end. On
// a tie the earlier place wins. With no places the index stays -1 and km is 0, so the index must
// be checked before km means anything.
Nearest nearest(const Gazetteer& g, double lat, double lng) {
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees north, 2 degrees
  // of longitude weigh as much as 1 of latitude.
  const double c = std::cos(lat * M_PI / 180.0);
  Nearest best;
  double bestD = 0;
  for (size_t i = 0; i < g.lats.size(); ++i) {
    double dl = std::abs(g.lngs[i] - lng);
    // Takes the short way round the date line: from 179 to -179 the plain difference is 358, the
    // real one 2.
    if (dl > 180) dl = 360 - dl;
    const double d = (dl * c) * (dl * c) + (g.lats[i] - lat) * (g.lats[i] - lat);
    if (best.index < 0 || d < bestD) {
      best.index = static_cast<qsizetype>(i);
      bestD = d;
    }
  }
  // Turns degrees into kilometres: 0.05 degrees gives 5.56 km.
  best.km = std::sqrt(bestD) * 111.2;
  return best;
}

}  // namespace

// Unpacks and parses the file once in initTestCase; the other tests only read the resulting g. If
// a check there fails, Qt Test does not run them.
class TestGazetteerAsset : public QObject {
  Q_OBJECT
  Gazetteer g;

 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    QString error;
    const auto bytes = readAsset(QStringLiteral("assets/geo/places.tsv.gz"), &error);
    QVERIFY2(bytes.has_value(), qPrintable(error));
    const auto raw = gunzip(*bytes);
    QVERIFY2(raw.has_value(), "not a gzip stream");
    // Checked on the raw bytes because parse also accepts carriage returns as line ends and would
    // hide them.
    QVERIFY(!raw->contains('\r'));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a lazy object, and storing it as a QString runs the conversion. hasError is
    // meaningful only after that.
    const QString text = utf8.decode(*raw);
    QVERIFY2(!utf8.hasError(), "malformed UTF-8");
    // The newlines on both sides make this count only whole "--" lines. parse would silently skip
    // a second one.
    QCOMPARE(text.count(QStringLiteral("\n--\n")), 1);
    g = parse(text);
  }

  void everyLineIsRead() {
    QCOMPARE(g.ignored, 0);
    QCOMPARE(g.countryLines, 250);
    QCOMPARE(g.countries.size(), 250);  // no code twice
    // 171,075 places, 166 of them on a second line under their other name (Makkah and Mecca).
    QCOMPARE(qsizetype(g.lats.size()), 171241);
    for (qsizetype i = 0; i < g.codes.size(); ++i) {
      const size_t k = static_cast<size_t>(i);
      if (!g.countries.contains(g.codes[i])) QFAIL(qPrintable(QStringLiteral("no country for ") + g.codes[i]));
      if (g.names[i].trimmed().isEmpty() || g.names[i].trimmed() != g.names[i]) QFAIL("blank place name");
      // Written as a negated "in range" so that NaN, for which every such comparison is false,
      // fails as well.
      if (!(std::abs(g.lats[k]) <= 90 && std::abs(g.lngs[k]) <= 180)) QFAIL("coordinates out of range");
    }
  }

  void countryNames_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("ID") << "ID"
                        << "Indonesia";
    QTest::newRow("SA") << "SA"
                        << "Saudi Arabia";
    QTest::newRow("MY") << "MY"
                        << "Malaysia";
    QTest::newRow("GB") << "GB"
                        << "United Kingdom";
    QTest::newRow("XK added by hand") << "XK"
                                      << "Kosovo";
    QTest::newRow("common name") << "IR"
                                 << "Iran";
    QTest::newRow("short name") << "PS"
                                << "Palestine";
  }
  void countryNames() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    // An absent code yields an empty string, which shows up as a mismatch with the expected name.
    QCOMPARE(g.countries.value(code), name);
  }

  void nearestPlaces_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("withinKm");
    QTest::newRow("Jakarta") << -6.2 << 106.8166 << "Jakarta"
                             << "ID" << 5.0;
    QTest::newRow("Makkah") << 21.4225 << 39.8262 << "Makkah"
                            << "SA" << 1.0;
    QTest::newRow("Madinah") << 24.4672 << 39.6111 << "Madinah"
                             << "SA" << 5.0;
    QTest::newRow("Kuala Lumpur") << 3.1478 << 101.6953 << "Kuala Lumpur"
                                  << "MY" << 5.0;
  }
  void nearestPlaces() {
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(double, withinKm);
    const Nearest n = nearest(g, lat, lng);
    // Must come before the list accesses below, which would be out of range with -1.
    QVERIFY(n.index >= 0);
    QCOMPARE(g.names[n.index], name);
    QCOMPARE(g.codes[n.index], code);
    QVERIFY2(n.km <= withinKm, qPrintable(QString::number(n.km)));
  }

  // Far out at sea nothing lies within the 300 km of a named place.
  void openOceanIsFarFromEveryPlace() {
    QVERIFY(nearest(g, -40.0, -120.0).km > 300);
    QVERIFY(nearest(g, 0.0, -150.0).km > 300);
  }
};

QTEST_GUILESS_MAIN(TestGazetteerAsset)
#include "tst_gazetteer_asset.moc"
