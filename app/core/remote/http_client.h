#pragma once

#include "app/core/state/state_container.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <memory>

// The one HTTP client of the process. It keeps Qt's defaults: no user agent, default headers,
// time-outs or retries at the client level; every request sets its own time limit. The cell lives
// as long as the process; when it is disposed the client stops and drops its idle connections.
extern Provider<std::shared_ptr<QNetworkAccessManager>> httpClientProvider;

// The base URL of the system's own API server (a build setting). Tests point it at their own
// fixture server by overriding the cell.
extern Provider<QUrl> apiBaseUrlProvider;

// The compiled-in build settings.
QUrl builtInApiBaseUrl();
QString webDomain();

// `path` ("/v1/geo") on the API server at `base`; a path of the base URL is kept as a prefix.
QUrl apiUrl(const QUrl& base, const QString& path);

// Whether a request may go to `url`: https to any host, and plain http only to the loopback
// address 127.0.0.1 (the local fixture servers of the tests). Nothing else is ever requested.
bool isPermittedUrl(const QUrl& url);
