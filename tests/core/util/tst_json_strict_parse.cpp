// The strict JSON parser against the JSON library's own parser: the same documents (member order,
// integer and double types, escapes, repeated names) and the same refusals, apart from the
// library's leniencies (a NUL byte ending the text, a byte order mark, numbers past a double).
#include "app/core/util/json_strict_parse.h"

#include <QtTest>

#include <cmath>
#include <random>

using Json = nlohmann::ordered_json;

namespace {

std::optional<Json> library(const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception&) {  // a syntax error, or a number past a double
    return std::nullopt;
  }
}

bool allFinite(const Json& j) {
  if (j.is_number_float()) return std::isfinite(j.get<double>());
  if (j.is_structured()) {
    for (const auto& item : j) {
      if (!allFinite(item)) return false;
    }
  }
  return true;
}

// The document with each value's kind, so 1 and 1.0 or unsigned and signed differ.
std::string typed(const Json& j) {
  std::string out;
  switch (j.type()) {
    case Json::value_t::object:
      out = "{";
      for (const auto& [k, v] : j.items()) out += Json(k).dump() + ":" + typed(v) + ",";
      return out + "}";
    case Json::value_t::array:
      out = "[";
      for (const auto& v : j) out += typed(v) + ",";
      return out + "]";
    case Json::value_t::number_unsigned: return "u" + j.dump();
    case Json::value_t::number_integer: return "i" + j.dump();
    case Json::value_t::number_float: return "f" + j.dump();
    default: return j.dump();
  }
}

}  // namespace

class TestJsonStrictParse : public QObject {
  Q_OBJECT
 private slots:
  void cases_data();
  void cases();
  void againstTheLibrary();
  void depthLimit();
};

void TestJsonStrictParse::cases_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("result");  // the typed form, or "refused"
  QTest::newRow("object") << QByteArray(" {\"b\":1,\"a\":[true,false,null],\"c\":-2} ")
                          << R"({"b":u1,"a":[true,false,null,],"c":i-2,})";
  QTest::newRow("numbers")
      << QByteArray("[0,-0,1.0,1e2,-1.5E-3,18446744073709551615,18446744073709551616,-9223372036854775809]")
      << "[u0,i0,f1.0,f100.0,f-0.0015,u18446744073709551615,f1.8446744073709552e+19,f-9.223372036854776e+18,]";
  QTest::newRow("tiny") << QByteArray("[1e-400]") << "[f0.0,]";
  QTest::newRow("escapes") << QByteArray(R"(["\"\\\/\b\f\n\r\t\u0041\u00e9\ud83d\udd4c\u0000"])")
                           << QString::fromStdString(
                                  typed(Json::array({std::string("\"\\/\b\f\n\r\tA\xc3\xa9\xf0\x9f\x95\x8c\0", 16)})));
  QTest::newRow("repeated name") << QByteArray(R"({"a":1,"b":2,"a":3})") << R"({"a":u3,"b":u2,})";
  const auto refused = QStringLiteral("refused");
  QTest::newRow("empty") << QByteArray() << refused;
  QTest::newRow("spaces") << QByteArray("  ") << refused;
  QTest::newRow("bom") << QByteArray("\xef\xbb\xbf{}") << refused;
  QTest::newRow("nul") << QByteArray("{}\0", 3) << refused;
  QTest::newRow("inf") << QByteArray("[1e400]") << refused;
  QTest::newRow("leading zero") << QByteArray("[01]") << refused;
  QTest::newRow("plus") << QByteArray("[+1]") << refused;
  QTest::newRow("bare dot") << QByteArray("[1.]") << refused;
  QTest::newRow("trailing comma") << QByteArray("[1,]") << refused;
  QTest::newRow("object trailing comma") << QByteArray(R"({"a":1,})") << refused;
  QTest::newRow("lone low surrogate") << QByteArray(R"(["\udc00"])") << refused;
  QTest::newRow("lone high surrogate") << QByteArray(R"(["\ud83dx"])") << refused;
  QTest::newRow("raw tab") << QByteArray("[\"a\tb\"]") << refused;
  QTest::newRow("bad escape") << QByteArray(R"(["\x"])") << refused;
  QTest::newRow("overlong") << QByteArray("[\"\xc0\x80\"]") << refused;
  QTest::newRow("surrogate bytes") << QByteArray("[\"\xed\xa0\x80\"]") << refused;
  QTest::newRow("above U+10FFFF") << QByteArray("[\"\xf4\x90\x80\x80\"]") << refused;
  QTest::newRow("cut sequence") << QByteArray("[\"\xe2\x82\"]") << refused;
  QTest::newRow("comment") << QByteArray("[1]//") << refused;
  QTest::newRow("two values") << QByteArray("1 2") << refused;
  QTest::newRow("truncated literal") << QByteArray("[tru]") << refused;
}

void TestJsonStrictParse::cases() {
  QFETCH(QByteArray, text);
  QFETCH(QString, result);
  const auto j = parseJsonStrict(std::string_view(text.constData(), size_t(text.size())));
  QCOMPARE(j ? QString::fromStdString(typed(*j)) : QStringLiteral("refused"), result);
}

// Random texts built from JSON's pieces, mutated byte by byte: every text either parses to the
// library's document or is refused by both.
void TestJsonStrictParse::againstTheLibrary() {
  std::mt19937 rng(38);
  const std::vector<std::string> pieces = {"{",
                                           "}",
                                           "[",
                                           "]",
                                           ",",
                                           ":",
                                           " ",
                                           "\n",
                                           "\"a\"",
                                           "\"b\"",
                                           "\"\\u00e9\"",
                                           "\"\\ud83d\\udd4c\"",
                                           "\"x\\\"y\"",
                                           "0",
                                           "-1",
                                           "1.5",
                                           "2e3",
                                           "-0.0",
                                           "18446744073709551616",
                                           "true",
                                           "false",
                                           "null",
                                           "\"\xd8\xa7\"",
                                           "\"\xff\""};
  int agreed = 0;
  for (int n = 0; n < 30000; ++n) {
    std::string text;
    const int count = 1 + int(rng() % 12);
    for (int i = 0; i < count; ++i) text += pieces[rng() % pieces.size()];
    if (rng() % 3 == 0 && !text.empty()) text[rng() % text.size()] = char(rng() % 128);
    if (text.find('\0') != std::string::npos) continue;
    const auto mine = parseJsonStrict(text);
    const auto theirs = library(text);
    if (theirs && !allFinite(*theirs)) continue;
    QVERIFY2(bool(mine) == bool(theirs), text.c_str());
    if (mine) QCOMPARE(typed(*mine), typed(*theirs));
    ++agreed;
  }
  QVERIFY(agreed > 20000);
}

void TestJsonStrictParse::depthLimit() {
  const auto nested = [](int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); };
  QVERIFY(parseJsonStrict(nested(256)));
  QVERIFY(!parseJsonStrict(nested(257)));
  QVERIFY(parseJsonStrict(nested(3), 3));
  QVERIFY(!parseJsonStrict(nested(4), 3));
  QVERIFY(!parseJsonStrict(std::string(1 << 20, '[')));
}

QTEST_GUILESS_MAIN(TestJsonStrictParse)
#include "tst_json_strict_parse.moc"
