/*
 * Fetches the geo document and reduces the answer to a two-letter country code or nothing. The
 * callback of fetchGeoCountry decodes the body by its declared charset and hands the text to
 * countryFromGeoDocument. A failure at any of these steps leaves the same empty result, so the
 * future does not tell why no code was found.
 */
#include "app/core/geo/geo_country.h"

#include "app/core/remote/fetch_whole.h"

#include <QPromise>
#include <QRegularExpression>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

namespace {

const QRegularExpression& countryPattern() {
  static const QRegularExpression pattern(QStringLiteral("^[A-Z]{2}$"));
  return pattern;
}

// The body as text in the charset its content type names (UTF-8 when it names none); nothing when
// that charset is unknown.
std::optional<QString> decodeBody(const QByteArray& body, const QByteArray& contentType) {
  // For `application/json; charset="iso-8859-1"` the capture is iso-8859-1, without the quotes.
  static const QRegularExpression charsetParam(QStringLiteral(R"re(;\s*charset\s*=\s*"?([^";\s]+)"?)re"),
                                               QRegularExpression::CaseInsensitiveOption);
  const auto m = charsetParam.match(QString::fromLatin1(contentType));
  if (!m.hasMatch()) return QString::fromUtf8(body);
  QStringDecoder decoder(m.captured(1).toLatin1().constData());
  if (!decoder.isValid()) return std::nullopt;
  return QString(decoder.decode(body));
}

}  // namespace

std::optional<QString> countryFromGeoDocument(const QString& text) {
  // With exceptions off, malformed text gives a discarded value, which the object check below
  // turns away.
  const auto doc = nlohmann::ordered_json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  const auto it = doc.find("country");
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  // Normalised before the check: " de " becomes DE and passes, "DEU" fails on length, and "xx" is
  // rejected as XX.
  const QString code = QString::fromStdString(it->get<std::string>()).trimmed().toUpper();
  if (!countryPattern().match(code).hasMatch() || code == u"XX") return std::nullopt;
  return code;
}

QFuture<std::optional<QString>> fetchGeoCountry(std::shared_ptr<QNetworkAccessManager> client, const QUrl& apiBase,
                                                std::chrono::milliseconds limit) {
  // QPromise can only be moved; the shared pointer makes the callback copyable and keeps the
  // promise alive until the answer comes.
  auto promise = std::make_shared<QPromise<std::optional<QString>>>();
  promise->start();
  fetchWhole(std::move(client), QNetworkRequest(apiUrl(apiBase, QStringLiteral("/v1/geo"))), limit,
             [promise](const WholeAnswer& answer) {
               std::optional<QString> result;
               if (answer.ok() && answer.status == 200) {
                 if (const auto text = decodeBody(answer.body, answer.header("Content-Type"))) {
                   result = countryFromGeoDocument(*text);
                 }
               }
               // Reached on failure too, with an empty result, so that waiting callers always get
               // an answer once the callback runs.
               promise->addResult(result);
               promise->finish();
             });
  return promise->future();
}
