#pragma once

#include <QSet>
#include <QStringList>

class QQmlEngine;
class StateContainer;

// Optional services started before the first frame; phone systems only.
enum class StartupService { audioSession, homeWidgets };
QString startupServiceName(StartupService service);  // "StartupService.audioSession"

QSet<StartupService> startupServices();
void initServices();

// Logs what the UI framework reports and errors nothing caught, so the program keeps running.
void installErrorHooks(QQmlEngine* engine);
// Logs an error that escaped to the top of a callback or a future.
void reportUncaughtError(const QString& error, const QString& stack = {});
