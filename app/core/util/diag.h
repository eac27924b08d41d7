#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

// Diagnostics: one line "[area] phrase: error" through the logging category of the area. Every
// area declares its own category "tavrel.<area>"; the area tag is taken from the category's name.
//
//   Q_LOGGING_CATEGORY(lcDevice, "tavrel.device")
//   diag(lcDevice(), "timeZone failed", error);   // [device] timeZone failed: <error>
void diag(const QLoggingCategory& category, const char* phrase, const QString& error);
void diag(const QLoggingCategory& category, const char* phrase, const std::exception& error);

// The text of an exception in flight, for catch (...) blocks.
QString describeCurrentException();
