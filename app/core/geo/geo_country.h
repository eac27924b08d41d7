#pragma once

#include "app/core/remote/http_client.h"

#include <QFuture>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

// Asks the API server ("/v1/geo") which country the caller's network address belongs to. The answer
// is the two capital letters of the member "country" of a JSON object; "XX", anything else, any
// status but 200, a failure or no complete answer within `limit` give nothing. Nothing is logged
// or stored here: callers keep a code found in the preference "geo.country". `client` is the shared
// client or one the caller owns.
QFuture<std::optional<QString>> fetchGeoCountry(std::shared_ptr<QNetworkAccessManager> client,
                                                const QUrl& apiBase = builtInApiBaseUrl(),
                                                std::chrono::milliseconds limit = std::chrono::seconds(5));

// The country code of a "/v1/geo" document, or nothing (exposed for the callers' own checks).
std::optional<QString> countryFromGeoDocument(const QString& text);
