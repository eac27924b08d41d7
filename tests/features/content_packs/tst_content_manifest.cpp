// The content-pack catalogue's reading: the kinds, an entry's fields and defaults, the title
// choice, and every document the whole catalogue refuses (wrong types, numbers past 64 bits, blank
// titles, bytes that are not UTF-8, deep nesting, ids that could leave the packs folder).
#include "app/domain/content_packs/content_manifest.h"

#include <QtTest>

// Declared before the JSON texts below: moc loses its way in raw strings.
class TestContentManifest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs the slot named after a test plus _data first, then the test once per row it
  // added, so the two names of a pair must stay matched.
  void kinds_data();
  void kinds();
  void entryFields();
  void refused_data();
  void refused();
  void safeIds();
};

namespace {

// A document around one entry written as JSON text.
QByteArray withPack(const QByteArray& pack) {
  // The pack text is pasted in unescaped, so a row can pass a bare number or raw bytes: "3" gives
  // "packs": [3]. The wrapper itself is valid, which leaves the pack as the cause of a refusal.
  return R"({"schema": 1, "generated_at": "2026-12-01T08:00:00Z", "packs": [)" + pack + "]}";
}

// entryFields takes the first title to be the "en" one, so the order of the title keys here is
// part of what is tested.
const QByteArray kGood = withPack(R"({"id": "hadith.bukhari", "type": "hadith",
    "title": {"en": "Sahih al-Bukhari", "id": "Shahih Bukhari", "ar": "صحيح البخاري"},
    "version": 3.9, "size_bytes": null, "sha256": "ab12", "base_url": "https://cdn.example/b.zip",
    "language": "ar", "source_url": null, "license": "CC BY 4.0", "supports_per_surah": false,
    "other": [1, 2]})");

}  // namespace

void TestContentManifest::kinds_data() {
  QTest::addColumn<QString>("wire");
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("stored");
  // The enum travels as an int and is cast back in kinds(), so the column needs no meta-type for
  // it.
  QTest::newRow("quran_text") << "quran_text" << int(PackType::quranText) << "quranText";
  QTest::newRow("quran_audio") << "quran_audio" << int(PackType::quranAudio) << "quranAudio";
  QTest::newRow("fiqh") << "fiqh" << int(PackType::fiqh) << "fiqh";
  // Names are matched exactly and a miss is not an error: parse gives unknown, which has a stored
  // name of its own.
  QTest::newRow("case matters") << "Hadith" << int(PackType::unknown) << "unknown";
  QTest::newRow("other text") << "audio" << int(PackType::unknown) << "unknown";
}

void TestContentManifest::kinds() {
  QFETCH(QString, wire);
  QFETCH(int, type);
  QFETCH(QString, stored);
  QCOMPARE(int(pack_type::parse(wire)), type);
  // The stored name is looked up from the row's type, not from what parse returned, so each
  // direction is checked by itself. The two spellings differ: quran_text is read, quranText is
  // stored.
  QCOMPARE(pack_type::storedName(PackType(type)), stored);
}

// Fields in order, the fraction of the version dropped, a null size as 0, "base_url" standing in
// for "url", keys not kept still checked, unknown keys ignored.
void TestContentManifest::entryFields() {
  const ContentManifest m = ContentManifest::parse(kGood);
  QCOMPARE(int(m.packs.size()), 1);
  const PackEntry& e = m.packs.front();
  QCOMPARE(e.id, QStringLiteral("hadith.bukhari"));
  QCOMPARE(e.type, PackType::hadith);
  QCOMPARE(e.version, 3);
  QCOMPARE(e.sizeBytes, 0);
  QCOMPARE(e.sha256, QStringLiteral("ab12"));
  QCOMPARE(e.url, QStringLiteral("https://cdn.example/b.zip"));
  QCOMPARE(e.license.value_or(QString()), QStringLiteral("CC BY 4.0"));
  QCOMPARE(e.title.front().first, QStringLiteral("en"));

  // Copied by value, because the parsed manifest is a temporary that dies with this statement and
  // a reference to its first entry would dangle.
  const PackEntry bare = ContentManifest::parse(withPack(
                                                    R"({"id": "a", "type": "dua", "title": {"ar": "B", "id": "C"},
                                                        "version": 1})"))
                             .packs.front();
  QCOMPARE(bare.url, QString());
  QCOMPARE(bare.sha256, QString());
  QVERIFY(!bare.license);
  // There is no "fr" title here and no "en" one either, so the first title written, "B", is taken;
  // "id" is found directly and gives "C".
  QCOMPARE(bare.titleFor("fr"), QStringLiteral("B"));
  QCOMPARE(bare.titleFor("id"), QStringLiteral("C"));
  QCOMPARE(e.titleFor("id"), QStringLiteral("Shahih Bukhari"));
  QCOMPARE(e.titleFor("fr"), QStringLiteral("Sahih al-Bukhari"));

  const PackEntry both = ContentManifest::parse(withPack(R"({"id": "u", "type": "dua", "title": {"en": "A"},
      "version": 2, "url": "https://a/u.zip", "base_url": "https://b/u.zip", "size_bytes": 9007199254740993})"))
                             .packs.front();
  // With both addresses present "url" wins; "base_url" counts only when "url" is absent.
  QCOMPARE(both.url, QStringLiteral("https://a/u.zip"));
  // This number is 2^53 + 1, which a double cannot hold: a size read through floating point would
  // come back as 9007199254740992.
  QCOMPARE(both.sizeBytes, 9007199254740993LL);

  // A missing "packs" and a null one both give an empty catalogue, not a refusal. The time may
  // also carry a fraction and an offset.
  QCOMPARE(ContentManifest::parse(R"({"schema": 2, "generated_at": "2026-12-01T08:00:00.123+07:00"})").packs.size(),
           std::size_t(0));
  QCOMPARE(
      ContentManifest::parse(R"({"schema": 2, "generated_at": "2026-12-01T08:00:00Z", "packs": null})").packs.size(),
      std::size_t(0));
}

void TestContentManifest::refused_data() {
  QTest::addColumn<QByteArray>("body");
  // The valid rest of an entry after its id, without the closing brace. Rows that use it add the
  // id, perhaps one more key, and the brace, so the part they add is what gets refused.
  const QByteArray pack = R"("type": "dua", "title": {"en": "A"}, "version": 1)";
  QTest::newRow("not JSON") << QByteArray("{");
  QTest::newRow("an array") << QByteArray("[]");
  QTest::newRow("no schema") << QByteArray(R"({"generated_at": "2026-12-01T08:00:00Z"})");
  QTest::newRow("schema as text") << QByteArray(R"({"schema": "1", "generated_at": "2026-12-01T08:00:00Z"})");
  QTest::newRow("generated_at not a date") << QByteArray(R"({"schema": 1, "generated_at": "yesterday"})");
  QTest::newRow("packs an object") << QByteArray(R"({"schema": 1, "generated_at": "2026-12-01T08:00:00Z",
      "packs": {}})");
  QTest::newRow("pack not an object") << withPack("3");
  QTest::newRow("no version") << withPack(R"({"id": "a", "type": "dua", "title": {"en": "A"}})");
  QTest::newRow("null id") << withPack(R"({"id": null, )" + pack + "}");
  QTest::newRow("version as text") << withPack(R"({"id": "a", "type": "dua", "title": {"en": "A"}, "version": "1"})");
  // This is 2^64 - 1, which fits an unsigned 64-bit integer but is past the signed maximum of
  // 9223372036854775807.
  QTest::newRow("version past 64 bits") << withPack(R"({"id": "a", "type": "dua", "title": {"en": "A"},
      "version": 18446744073709551615})");
  // Written with an exponent, so it is read as a floating-point number; 1e19 is above 2^63, about
  // 9.22e18, and has no signed 64-bit value.
  QTest::newRow("size past 64 bits") << withPack(R"({"id": "a", )" + pack + R"(, "size_bytes": 1e19})");
  QTest::newRow("empty title") << withPack(R"({"id": "a", "type": "dua", "title": {}, "version": 1})");
  QTest::newRow("blank title") << withPack(R"({"id": "a", "type": "dua", "title": {"en": "  "}, "version": 1})");
  QTest::newRow("title not text") << withPack(R"({"id": "a", "type": "dua", "title": {"en": 5}, "version": 1})");
  QTest::newRow("url not text") << withPack(R"({"id": "a", )" + pack + R"(, "url": 7})");
  QTest::newRow("language not text") << withPack(R"({"id": "a", )" + pack + R"(, "language": ["ar"]})");
  QTest::newRow("per surah not a boolean") << withPack(R"({"id": "a", )" + pack + R"(, "supports_per_surah": 1})");
  // An ordinary literal, since a raw string would keep the escape as text. The byte 0xff occurs
  // nowhere in valid UTF-8.
  QTest::newRow("not UTF-8") << withPack("{\"id\": \"a\xff\", " + pack + "}");
  // The 300 brackets are balanced and sit under an unknown key, so the text is well-formed JSON
  // and depth alone is the reason to refuse it.
  QTest::newRow("nested too deep") << withPack(R"({"id": "a", )" + pack + R"(, "x": )" + QByteArray(300, '[') +
                                               QByteArray(300, ']') + "}");
  // The doubled backslashes are unescaped twice, by C++ and then by JSON, so the id that arrives
  // is a\b.
  for (const char* id : {"../../x", "..", ".", "a/b", "a\\\\b", "", "with space", "é"}) {
    QTest::addRow("id %s", id) << withPack(R"({"id": ")" + QByteArray(id) + R"(", )" + pack + "}");
  }
  // One character over the limit; safeIds accepts exactly 100.
  QTest::newRow("id of 101") << withPack(R"({"id": ")" + QByteArray(101, 'a') + R"(", )" + pack + "}");
}

void TestContentManifest::refused() {
  QFETCH(QByteArray, body);
  QVERIFY_THROWS_EXCEPTION(ManifestFormatError, ContentManifest::parse(body));
}

void TestContentManifest::safeIds() {
  QVERIFY(PackEntry::isSafeId(QString(100, u'a')));
  QVERIFY(PackEntry::isSafeId(QStringLiteral("quran.audio-v2_x")));
  // Three dots are an ordinary folder name, unlike "." and "..", which refused_data lists.
  QVERIFY(PackEntry::isSafeId(QStringLiteral("...")));
  QVERIFY(!PackEntry::isSafeId(QStringLiteral("a\nb")));
}

QTEST_GUILESS_MAIN(TestContentManifest)
#include "tst_content_manifest.moc"
