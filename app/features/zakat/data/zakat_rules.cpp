#include "app/features/zakat/data/zakat_rules.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/time/date_format.h"
#include "app/core/time/number_format.h"
#include "app/core/time/relative_time.h"
#include "app/core/util/json_strict_parse.h"

#include <QPromise>

#include <cmath>
#include <memory>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {

std::optional<double> finiteNumber(const ordered_json& object, const char* group) {
  const auto it = object.find(group);
  if (it == object.end() || !it->is_object()) return std::nullopt;
  const auto total = it->find("usdTotal");
  if (total == it->end() || !total->is_number()) return std::nullopt;
  const double value = total->get<double>();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<NisabPrices> readNisab(const QByteArray& body) {
  if (body.size() > kNisabMaxAnswerBytes) return std::nullopt;
  const auto json = parseJsonStrict(std::string_view(body.constData(), std::size_t(body.size())));
  if (!json || !json->is_object()) return std::nullopt;
  NisabPrices prices;
  prices.goldUsd = finiteNumber(*json, "gold").value_or(0);
  prices.silverUsd = finiteNumber(*json, "silver");
  if (const auto it = json->find("asOf"); it != json->end() && it->is_string()) {
    prices.asOf = QString::fromStdString(it->get<std::string>());
  }
  if (const auto it = json->find("stale"); it != json->end() && it->is_boolean()) prices.stale = it->get<bool>();
  return prices;
}

QFuture<NisabPrices> fetchNisab(const QUrl& endpoint, std::chrono::milliseconds limit) {
  auto promise = std::make_shared<QPromise<NisabPrices>>();
  promise->start();
  QFuture<NisabPrices> future = promise->future();
  auto fail = [promise](const std::string& why) {
    promise->setException(std::make_exception_ptr(std::runtime_error(why)));
    promise->finish();
  };
  fetchWhole(std::make_shared<QNetworkAccessManager>(), QNetworkRequest(endpoint), limit,
             [promise, fail](const WholeAnswer& answer) {
               if (!answer.ok()) return fail(answer.failure.toStdString());
               if (answer.status != 200) return fail("HTTP " + std::to_string(answer.status));
               const std::optional<NisabPrices> prices = readNisab(answer.body);
               if (!prices) return fail("nisab: not a JSON object");
               promise->addResult(*prices);
               promise->finish();
             });
  return future;
}

namespace zakat::detail {

Provider<QFuture<NisabPrices>> nisabProvider(
    "nisab",
    [](Ref<QFuture<NisabPrices>>& ref) {
      return fetchNisab(apiUrl(ref.watch(apiBaseUrlProvider), QStringLiteral("/v1/nisab")));
    },
    /*releasedWhenUnused=*/true);

double num(const QString& text) {
  QString digits = text;
  digits.remove(u',');
  bool ok = false;
  const double value = digits.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0;
}

QString sym(const QString& currency) { return currency == u"IDR" ? QStringLiteral("Rp") : QStringLiteral("$"); }

double idrMultiplier(const QString& currency, const QString& rateText) {
  return currency == u"IDR" ? num(rateText) : 1;
}

QString money(const QString& symbol, double value) {
  const QString amount = groupedNumber(value, symbol == u"Rp" ? 0 : 2);
  return symbol + u' ' + (amount.isEmpty() ? QStringLiteral("—") : amount);
}

QString formatTs(const std::optional<QString>& asOf, const QDateTime& now, const QString& language) {
  if (!asOf) return QStringLiteral("—");
  QDateTime moment = QDateTime::fromString(*asOf, Qt::ISODateWithMs);
  if (!moment.isValid()) moment = QDateTime::fromString(*asOf, Qt::ISODate);
  if (!moment.isValid()) return *asOf;
  if (moment.date().year() < 2000) return QStringLiteral("never");
  const QString relative = relativeAgeText(moment, now, language);
  return relative.isEmpty() ? formatDate(moment.toLocalTime(), u"MMM d, y · HH:mm") : relative;
}

}  // namespace zakat::detail
