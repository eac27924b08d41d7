/*
 * Checks how the storage records and their partial forms turn into JSON, rows, text and hashes,
 * without opening a database. Records go to JSON and back, hand-made result rows are read into
 * records, and records become partial rows. One fixed moment is shared by the cases, so
 * milliseconds in JSON and seconds in columns can be set against each other. A walk over the
 * records' members is also matched with the table descriptions, so that the two cannot drift apart
 * unnoticed. The cases share no changing state and need no order.
 */
#include "app/core/storage/db_rows.h"
#include "app/core/storage/db_schema.h"
#include "tests/support/db_row_forms.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(SqlValue)

namespace {
QStringList keysOf(const Json& j) {
  QStringList keys;
  for (const auto& [key, value] : j.items()) keys << QString::fromStdString(key);
  return keys;
}

// Builds a result row by hand. The value at position i belongs to the name at position i, so both
// lists need the same length and order.
SqlRow rowOf(const QStringList& names, std::vector<SqlValue> values) {
  auto columns = std::make_shared<SqlColumns>();
  for (const auto& n : names) columns->names.push_back(n);
  return SqlRow(columns, std::move(values));
}

// JSON carries this moment as 1741176000000 milliseconds, while the created_at and updated_at
// columns carry 1741176000 seconds; mixing the two units shows up as a factor of 1000.
const QDateTime kMoment = QDateTime::fromMSecsSinceEpoch(1741176000000);  // 2025-03-05 12:00:00 UTC

// Splits a column's C++ type into its value type and whether it may be null. A plain QString gives
// nullable false; an optional QString picks the specialisation below and gives nullable true with
// Value QString.
template <typename T>
struct ColumnType {
  static constexpr bool nullable = false;
  using Value = T;
};
template <typename T>
struct ColumnType<std::optional<T>> {
  static constexpr bool nullable = true;
  using Value = T;
};

// The column's value type of a record member: a partial row's member wraps it in one more optional.
template <typename Stored, bool partial>
struct ColumnOf {
  using type = Stored;
};
// Takes off just the outer optional, which tells present from absent. A nullable text member of a
// partial row is an optional of an optional QString, so the inner one remains and ColumnType still
// reports the column as nullable.
template <typename Stored>
struct ColumnOf<Stored, true> {
  using type = typename Stored::value_type;
};

// Compares the columns that R visits with the table description by name, order, nullability and
// kind. A failed check returns from this helper or its lambda only, so the caller goes on and one
// run can report several mismatches.
template <typename R>
void checkColumns(const TableInfo& table) {
  QStringList names;
  const R empty{};
  R::forEachColumn(empty, [&](const char* field, const char* sql, const auto& member) {
    using Stored = std::remove_cvref_t<decltype(member)>;
    using Column = typename ColumnOf<Stored, R::isPartialRow>::type;
    const ColumnInfo* info = table.column(QString::fromLatin1(sql));
    // A name the table does not know is not added to names, so a misspelt column leaves a gap that
    // the list comparison after the walk reports.
    if (!info) return;  // counted below
    names << QString::fromLatin1(sql);
    QVERIFY2(info->nullable == ColumnType<Column>::nullable, field);
    using V = typename ColumnType<Column>::Value;
    // Integer is the fallback: a value type other than text, flag or date-time is expected in an
    // integer column, whatever its width.
    const ColumnKind kind = std::is_same_v<V, QString>     ? ColumnKind::text
                            : std::is_same_v<V, bool>      ? ColumnKind::flag
                            : std::is_same_v<V, QDateTime> ? ColumnKind::dateTime
                                                           : ColumnKind::integer;
    QVERIFY2(info->kind == kind, field);
  });
  QStringList expected;
  for (const auto& c : table.columns) expected << c.name;
  QCOMPARE(names, expected);
}
}  // namespace

class TestDbRows : public QObject {
  Q_OBJECT
 private slots:
  // Whole dumps are compared where the value forms matter: an empty optional is written as null
  // instead of being dropped, and the mask 0x41 (64 + 1) appears as the plain number 65.
  void jsonKeysAndValues() {
    // Key order and value forms of every record.
    const Bookmark b{7, "quran-ayah", "2:255", std::nullopt, std::optional<QString>("Ayat al-Kursi"), kMoment};
    QCOMPARE(
        QString::fromStdString(b.toJson().dump()),
        QStringLiteral(
            R"({"id":7,"kind":"quran-ayah","ref":"2:255","note":null,"reflection":"Ayat al-Kursi","createdAt":1741176000000})"));
    const CustomReminder r{3, "Duha", 9, 30, 0x41, "Pray Duha", std::nullopt, true, kMoment};
    QCOMPARE(
        QString::fromStdString(r.toJson().dump()),
        QStringLiteral(
            R"({"id":3,"name":"Duha","hourLocal":9,"minuteLocal":30,"daysMask":65,"body":"Pray Duha","deeplinkUri":null,"enabled":true,"createdAt":1741176000000})"));
    QCOMPARE(keysOf(InstalledPack{"bukhari", 2, kMoment, 10, "/p", "hadith"}.toJson()),
             (QStringList{"packId", "version", "installedAt", "sizeBytes", "path", "packType"}));
    QCOMPARE(keysOf(PrayerLogData{1, "2025-03-05", "fajr", "on_time"}.toJson()),
             (QStringList{"id", "date", "prayer", "status"}));
    QCOMPARE(keysOf(QuranLastReadData{1, 18, 10, kMoment}.toJson()), (QStringList{"id", "surah", "ayah", "updatedAt"}));
    QCOMPARE(keysOf(TasbihCounter{1, "x", std::nullopt, 0, kMoment}.toJson()),
             (QStringList{"id", "label", "target", "count", "createdAt"}));
    QCOMPARE(keysOf(SurahRead{36, kMoment, 2}.toJson()), (QStringList{"surah", "readAt", "readCount"}));
    QCOMPARE(QString::fromStdString(KhatamCompletion{1, kMoment, std::nullopt}.toJson().dump()),
             QStringLiteral(R"({"id":1,"completedAt":1741176000000,"startedAt":null})"));
  }

  // fromJson returns an optional, and an empty one does not equal a record, so these comparisons
  // also prove that the read succeeded.
  void jsonRoundTrips() {
    const Bookmark b{7, "quran", "18", std::nullopt, std::nullopt, kMoment};
    QCOMPARE(Bookmark::fromJson(b.toJson()), b);
    const CustomReminder r{3, "Duha", 9, 30, 0x41, "Pray", std::optional<QString>("tavrel://x"), false, kMoment};
    QCOMPARE(CustomReminder::fromJson(r.toJson()), r);
    const KhatamCompletion k{2, kMoment, std::optional<QDateTime>(kMoment.addDays(-30))};
    QCOMPARE(KhatamCompletion::fromJson(k.toJson()), k);
    const SurahRead s{36, kMoment, 4};
    QCOMPARE(SurahRead::fromJson(s.toJson()), s);
    const QuranLastReadData q{1, 2, 255, kMoment};
    QCOMPARE(QuranLastReadData::fromJson(q.toJson()), q);
    const PrayerLogData p{5, "2025-03-05", "isha", "in_jamaah"};
    QCOMPARE(PrayerLogData::fromJson(p.toJson()), p);
    // A missing optional key reads as null.
    QCOMPARE(KhatamCompletion::fromJson(Json::parse(R"({"id":1,"completedAt":1741176000000})"))->startedAt,
             std::nullopt);
  }

  void dateTimeForms_data() {
    QTest::addColumn<QString>("createdAt");
    // The rows all name the same instant: 19:00 at +07:00 is 12:00 in UTC. The number goes into
    // the JSON bare, while the text forms bring their own quotes.
    QTest::newRow("milliseconds") << QStringLiteral("1741176000000");
    QTest::newRow("ISO with Z") << QStringLiteral(R"("2025-03-05T12:00:00Z")");
    QTest::newRow("ISO with offset") << QStringLiteral(R"("2025-03-05T19:00:00+07:00")");
    QTest::newRow("ISO with milliseconds") << QStringLiteral(R"("2025-03-05T12:00:00.000Z")");
  }

  void dateTimeForms() {
    QFETCH(QString, createdAt);
    const Json j =
        Json::parse(QStringLiteral(R"({"id":1,"kind":"quran","ref":"1","createdAt":%1})").arg(createdAt).toStdString());
    QString error;
    const auto b = Bookmark::fromJson(j, &error);
    QVERIFY2(b, qPrintable(error));
    QCOMPARE(b->createdAt, kMoment);
    // QDateTime equality compares instants, so the line above would pass for a UTC value too. This
    // one pins that the result is in local time, whatever zone the text named.
    QCOMPARE(b->createdAt.timeSpec(), Qt::LocalTime);
    QCOMPARE(b->note, std::nullopt);
  }

  void isoWithoutZoneIsLocal() {
    const auto b =
        Bookmark::fromJson(Json::parse(R"({"id":1,"kind":"q","ref":"1","createdAt":"2025-03-05T12:00:00"})"));
    QVERIFY(b);
    // The expected value is built from local parts, so the test holds in whatever time zone it
    // runs. Comparing with kMoment would hold only where local time equals UTC.
    QCOMPARE(b->createdAt, QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::LocalTime));
  }

  void badJsonIsRefused_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("errorPart");
    const QString reminder = QStringLiteral(
        R"({"id":1,"name":"n","hourLocal":9,"minuteLocal":0,"daysMask":1,"body":"b","deeplinkUri":null,"enabled":%1,"createdAt":0})");
    QTest::newRow("flag given as 1") << "reminder" << reminder.arg("1") << "enabled";
    QTest::newRow("flag missing") << "reminder" << reminder.arg("null") << "enabled";
    QTest::newRow("prayer log without id") << "prayer"
                                           << R"({"date":"2025-03-05","prayer":"fajr","status":"prayed"})"
                                           << "id";
    QTest::newRow("integer as string") << "prayer"
                                       << R"({"id":"5","date":"d","prayer":"p","status":"s"})"
                                       << "id";
    QTest::newRow("integer with fraction") << "prayer"
                                           << R"({"id":5.5,"date":"d","prayer":"p","status":"s"})"
                                           << "id";
    QTest::newRow("text as number") << "prayer"
                                    << R"({"id":5,"date":20250305,"prayer":"p","status":"s"})"
                                    << "date";
    QTest::newRow("optional text as number") << "bookmark"
                                             << R"({"id":1,"kind":"q","ref":"1","note":5,"createdAt":0})"
                                             << "note";
    QTest::newRow("date-time text not a date") << "bookmark"
                                               << R"({"id":1,"kind":"q","ref":"1","createdAt":"yesterday"})"
                                               << "createdAt";
    // JSON milliseconds have to be whole, whereas a column holding a real with a fraction is still
    // read, as numbersOutOfRangeDoNotRead shows.
    QTest::newRow("date-time with fraction") << "bookmark"
                                             << R"({"id":1,"kind":"q","ref":"1","createdAt":1.5})"
                                             << "createdAt";
    QTest::newRow("not an object") << "bookmark"
                                   << R"([1,2])"
                                   << "object";
  }

  void badJsonIsRefused() {
    QFETCH(QString, record);
    QFETCH(QString, json);
    QFETCH(QString, errorPart);
    const Json j = Json::parse(json.toStdString());
    QString error;
    bool read = false;
    // The data row picks the record by name. A name matching none of the three would leave read
    // false but also leave error empty, so the check of the message would still fail.
    if (record == u"reminder") read = CustomReminder::fromJson(j, &error).has_value();
    if (record == u"prayer") read = PrayerLogData::fromJson(j, &error).has_value();
    if (record == u"bookmark") read = Bookmark::fromJson(j, &error).has_value();
    QVERIFY(!read);
    QVERIFY2(error.contains(errorPart), qPrintable(error));
  }

  void fromRow() {
    // Columns are found by name, also behind a table alias; NULL in a column that is not nullable fails.
    const auto row = rowOf({"b.id", "b.kind", "b.ref", "b.note", "b.reflection", "b.created_at"},
                           {qint64(4), QString("quran"), QString("18"), SqlValue{}, QString("r"), qint64(1741176000)});
    // With the alias b, the column id is looked up as b.id. The stored 1741176000 is in seconds
    // and must come out as kMoment.
    QCOMPARE(Bookmark::fromRow(row, "b"),
             (Bookmark{4, "quran", "18", std::nullopt, std::optional<QString>("r"), kMoment}));
    // Without the alias the lookup wants a bare id, which this row lacks, and a missing column
    // throws instead of yielding a default.
    QVERIFY_THROWS_EXCEPTION(SqlError, Bookmark::fromRow(row));
    const auto nullKind = rowOf({"id", "kind", "ref", "note", "reflection", "created_at"},
                                {qint64(4), SqlValue{}, QString("18"), SqlValue{}, SqlValue{}, qint64(0)});
    QVERIFY_THROWS_EXCEPTION(SqlError, Bookmark::fromRow(nullKind));
    // Any stored flag other than 0 reads as true.
    const auto reminder = rowOf(
        {"id", "name", "hour_local", "minute_local", "days_mask", "body", "deeplink_uri", "enabled", "created_at"},
        {qint64(1), QString("n"), qint64(9), qint64(0), qint64(1), QString("b"), SqlValue{}, qint64(2), qint64(0)});
    QCOMPARE(CustomReminder::fromRow(reminder).enabled, true);
  }

  // A file may hold a real where an integer belongs; one beyond what the record can hold makes the
  // row unreadable instead of a nonsense value.
  void numbersOutOfRangeDoNotRead_data() {
    QTest::addColumn<SqlValue>("id");
    QTest::addColumn<SqlValue>("createdAt");
    QTest::addColumn<bool>("reads");
    // A whole real such as 4.0 reads as the integer 4, and a moment loses its fraction:
    // 1741176000.75 seconds gives the same createdAt as 1741176000.
    QTest::newRow("whole real") << SqlValue(4.0) << SqlValue(1741176000.0) << true;
    QTest::newRow("fraction") << SqlValue(qint64(4)) << SqlValue(1741176000.75) << true;
    QTest::newRow("moment 1e300") << SqlValue(qint64(4)) << SqlValue(1e300) << false;
    QTest::newRow("moment -1e300") << SqlValue(qint64(4)) << SqlValue(-1e300) << false;
    // 2^63 is one more than the largest qint64, and a double holds it exactly, so this is the edge
    // of the range.
    QTest::newRow("moment at 2^63") << SqlValue(qint64(4)) << SqlValue(9223372036854775808.0) << false;
    // As seconds this fits a qint64, but times 1000 it is 9300000000000000000 milliseconds, above
    // the limit of 9223372036854775807.
    QTest::newRow("moment beyond the calendar") << SqlValue(qint64(4)) << SqlValue(qint64(9300000000000000)) << false;
    QTest::newRow("id 1e19") << SqlValue(1e19) << SqlValue(qint64(1741176000)) << false;
    // NaN is neither below nor above a bound, so a check that only looks for values outside the
    // bounds would let it through.
    QTest::newRow("id NaN") << SqlValue(std::nan("")) << SqlValue(qint64(1741176000)) << false;
  }
  void numbersOutOfRangeDoNotRead() {
    QFETCH(SqlValue, id);
    QFETCH(SqlValue, createdAt);
    QFETCH(bool, reads);
    const auto row = rowOf({"id", "kind", "ref", "note", "reflection", "created_at"},
                           {id, QString("quran"), QString("18"), SqlValue{}, SqlValue{}, createdAt});
    // The warning has to be announced before the read that logs it. QtTest also fails the case if
    // it does not come, so a row dropped in silence is caught too.
    if (!reads)
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[database\\] row skipped: bookmarks: column "));
    const auto bookmark = readRowOrSkip<Bookmark>(row, db_tables::bookmarks());
    QCOMPARE(bookmark.has_value(), reads);
    if (bookmark) {
      QCOMPARE(bookmark->id, 4);
      QCOMPARE(bookmark->createdAt, kMoment);
    }
  }

  void copyWithAndPartialRows() {
    const CustomReminder r{3, "Duha", 9, 30, 1, "b", std::optional<QString>("tavrel://x"), true, kMoment};
    QCOMPARE(r.copyWith({.name = QStringLiteral("Dhuha")}).deeplinkUri, r.deeplinkUri);
    // An empty optional counts as present and clears the link, whereas a bare std::nullopt would
    // mean absent and keep it. The double optional is what tells the two apart.
    QCOMPARE(r.copyWith({.deeplinkUri = std::optional<QString>()}).deeplinkUri, std::nullopt);
    QCOMPARE(r.copyWith({.enabled = false}).createdAt, kMoment);

    // Insert forms: the last-read row always carries id 1; a reminder leaves enabled to the database.
    const PartialRow last = QuranLastReadCompanion::insert(2, 255, kMoment).toPartialRow();
    QCOMPARE(*last.find("id"), SqlValue(qint64(1)));
    QCOMPARE(*last.find("updated_at"), SqlValue(qint64(1741176000)));
    const PartialRow reminder = CustomRemindersCompanion::insert("n", "b", 9, 0, 1, kMoment).toPartialRow();
    // These columns are missing from the partial row altogether instead of being set to NULL,
    // since an explicit NULL in an insert would override a column default.
    QVERIFY(!reminder.find("enabled"));
    QVERIFY(!reminder.find("id"));
    QVERIFY(!reminder.find("deeplink_uri"));
    // A present null is written as NULL; an absent member is left out.
    const PartialRow whole = r.copyWith({.deeplinkUri = std::optional<QString>()}).toCompanion().toPartialRow();
    QCOMPARE(whole.values.size(), size_t(9));
    QVERIFY(isNull(*whole.find("deeplink_uri")));
    QCOMPARE(*whole.find("enabled"), SqlValue(qint64(1)));
  }

  void textFormsAndHashes() {
    const PrayerLogData p{1, "2025-03-05", "fajr", "prayed"};
    QCOMPARE(rowText(p), QStringLiteral("PrayerLogData(id: 1, date: 2025-03-05, prayer: fajr, status: prayed)"));
    QCOMPARE(rowText(PrayerLogCompanion::insert("2025-03-05", "fajr", "prayed")),
             QStringLiteral("PrayerLogCompanion(id: absent, date: present(2025-03-05), prayer: present(fajr), "
                            "status: present(prayed))"));
    // Equal rows must hash alike. Unequal rows may collide in general, so the last check holds for
    // this pair of values and is no rule for others.
    PrayerLogData q = p;
    QCOMPARE(rowHash(q), rowHash(p));
    q.status = "missed";
    QVERIFY(q != p);
    QVERIFY(rowHash(q) != rowHash(p));
    // The date-time is printed in local time, so the expected text is made from kMoment instead of
    // being written out.
    QCOMPARE(rowText(KhatamCompletion{1, kMoment, std::nullopt}),
             "KhatamCompletion(id: 1, completedAt: " + kMoment.toString(Qt::ISODateWithMs) + ", startedAt: null)");
    QCOMPARE(rowText(KhatamCompletionsCompanion{std::nullopt, std::nullopt, std::optional<QDateTime>()}),
             QStringLiteral("KhatamCompletionsCompanion(id: absent, completedAt: absent, startedAt: present(null))"));
  }

  // Each record's columns are its table's columns: the same SQL names in the same order, optional
  // exactly where the column accepts NULL, and of the column's kind.
  void recordsMatchTheirTables() {
    // Adding or moving a column means changing the table description, the record and its
    // companion, if it has one, in the same position, or one of these calls fails.
    checkColumns<InstalledPack>(db_tables::installedPacks());
    checkColumns<Bookmark>(db_tables::bookmarks());
    checkColumns<PrayerLogData>(db_tables::prayerLog());
    checkColumns<QuranLastReadData>(db_tables::quranLastRead());
    checkColumns<TasbihCounter>(db_tables::tasbihCounters());
    checkColumns<SurahRead>(db_tables::surahReads());
    checkColumns<KhatamCompletion>(db_tables::khatamCompletions());
    checkColumns<CustomReminder>(db_tables::customReminders());
    checkColumns<InstalledPacksCompanion>(db_tables::installedPacks());
    checkColumns<BookmarksCompanion>(db_tables::bookmarks());
    checkColumns<PrayerLogCompanion>(db_tables::prayerLog());
    checkColumns<QuranLastReadCompanion>(db_tables::quranLastRead());
    checkColumns<SurahReadsCompanion>(db_tables::surahReads());
    checkColumns<KhatamCompletionsCompanion>(db_tables::khatamCompletions());
    checkColumns<CustomRemindersCompanion>(db_tables::customReminders());
    // The row id comes after the columns of installed_packs.
    QStringList packs;
    const InstalledPacksCompanion pack{};
    InstalledPacksCompanion::forEachColumn(pack, [&](const char*, const char* sql, const auto&) { packs << sql; });
    QCOMPARE(packs.last(), "rowid");
  }

  // The row of every table survives the database and its JSON form.
  void wholeRowsRoundTrip() {
    // The names and values of the complete partial row are fed straight back as a result row. The
    // empty link goes out as NULL and the false flag as 0, and both have to come back as they
    // were.
    const CustomReminder r{3, "Duha", 9, 30, 0x41, "Pray", std::nullopt, false, kMoment};
    const PartialRow whole = r.toCompanion().toPartialRow();
    std::vector<SqlValue> values;
    QStringList names;
    for (const auto& [name, value] : whole.values) {
      names << name;
      values.push_back(value);
    }
    QCOMPARE(CustomReminder::fromRow(rowOf(names, values)), r);
    const SurahRead s{36, kMoment, 4};
    QCOMPARE(s.toPartialRow().values.size(), size_t(3));
    QCOMPARE(*s.toPartialRow().find("read_count"), SqlValue(qint64(4)));
  }
};

QTEST_GUILESS_MAIN(TestDbRows)
#include "tst_db_rows.moc"
