#pragma once

#include <QString>

// A fraction as a percentage with exactly two decimals, without the "%": 0.125 → "12.50",
// 7.0 / 6.0 → "116.67", 1.0 / 32.0 → "3.13".
//
// The percentage is the binary64 product 100 × fraction; its exact value is rounded to hundredths
// with halves away from zero (printf would take an exact half such as 3.125 to the even "3.12").
// A negative value keeps its minus sign; one that rounds to zero is "0.00". Meant for shares and
// share totals: values that are not finite or beyond 10^13 % fall back to Qt's own fixed form.
QString percentText(double fraction);
