#pragma once

#include "app/features/prayer_times/data/timetable.h"

#include <QByteArray>
#include <QPagedPaintDevice>
#include <QString>

#include <optional>
#include <vector>

// The printed month timetable: an A4 portrait PDF (595.28 × 841.89 pt; margins 32 pt left, top
// and right, 28 pt at the bottom) with a header on every page (the mosque name when given, the
// title, "place · method"), one table whose header row repeats on every page, alternate rows
// shaded, and a footer with the web domain and "n/m". Set in Amiri, right to left for "ar". The
// text stays text (selectable, searchable).
//
// Needs a QGuiApplication. Gives the document's bytes, or an empty array with `error` set when
// the fonts cannot be loaded or the document cannot be written.
// The same pages painted on any paged device (the printer); false with `error` set on a failure.
bool paintTimetable(QPagedPaintDevice& device, const std::vector<TimetableRow>& rows, const QString& language,
                    const std::optional<QString>& mosqueName, const QString& methodLabel, const QString& placeText,
                    const QString& title, QString* error = nullptr);

QByteArray timetablePdf(const std::vector<TimetableRow>& rows, const QString& language,
                        const std::optional<QString>& mosqueName, const QString& methodLabel, const QString& placeText,
                        const QString& title, QString* error = nullptr);
