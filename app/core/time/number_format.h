#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Amounts in the en-US number conventions: digits grouped in threes by ",", "." before the
// decimals. Calculators show them the same in every interface language.

// `value` with exactly `decimals` decimals (0 .. 20), rounded half away from zero on its shortest
// decimal form (the digits that read back as the same double: 2.675 gives "2.68", 0.025 at two
// decimals "0.03"); every whole digit is written out, so 1e24 gives "1,000,000,000,000,000,000,000,000".
// A value that rounds to zero has no minus sign. A value that is not finite gives an empty text.
QString groupedNumber(double value, int decimals);

// A text of the digits 0 to 9 alone, grouped in threes from the right: "1234567" → "1,234,567",
// "999" stays, "" stays empty.
QString groupDigits(QStringView digits);

// Numbers the interface shows (counts, days, ayah and page numbers, years): plain digits without
// grouping, in the digits of `language`: the Arabic-Indic ones (٠ to ٩) in "ar", ASCII in the
// others and without a language. Every shown number goes through these, so one screen never mixes
// the two systems.
QString formatCount(qint64 n, const QString& language);

// `text` with its ASCII digits written in the digits of `language` (the rest kept): "2:255" is
// "٢:٢٥٥" in "ar" and stays in "en" and "id".
QString localDigits(QStringView text, const QString& language);
