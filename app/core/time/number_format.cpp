#include "app/core/time/number_format.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

QString groupDigits(QStringView digits) {
  QString out;
  out.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += digits[i];
  }
  return out;
}

QString groupedNumber(double value, int decimals) {
  if (!std::isfinite(value)) return {};
  decimals = std::clamp(decimals, 0, 20);
  // The shortest digits that read back as the same double, as d.ddde±x: 1e24 is "1e+24", not the
  // binary value's 999999999999999983222784.
  std::array<char, 64> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
  if (error != std::errc()) return {};
  const std::string text(buffer.data(), end);
  const std::size_t e = text.find('e');
  std::string significant = text.substr(0, e);
  significant.erase(std::remove(significant.begin(), significant.end(), '.'), significant.end());
  const int exponent = std::stoi(text.substr(e + 1));
  // value = 0.significant × 10^(exponent + 1): the first exponent + 1 digits are whole.
  std::string whole, fraction;
  if (exponent >= 0) {
    const std::size_t wholeDigits = std::size_t(exponent) + 1;
    whole = significant.substr(0, std::min(wholeDigits, significant.size()));
    whole.resize(wholeDigits, '0');
    if (significant.size() > wholeDigits) fraction = significant.substr(wholeDigits);
  } else {
    whole = "0";
    fraction = std::string(std::size_t(-exponent - 1), '0') + significant;
  }

  const bool roundUp = fraction.size() > std::size_t(decimals) && fraction[std::size_t(decimals)] >= '5';
  fraction.resize(std::size_t(decimals), '0');
  if (roundUp) {
    // Carry from the last kept decimal into the whole digits.
    std::string digits = whole + fraction;
    auto it = digits.rbegin();
    for (; it != digits.rend() && *it == '9'; ++it) *it = '0';
    if (it == digits.rend()) {
      digits.insert(digits.begin(), '1');
    } else {
      ++*it;
    }
    whole = digits.substr(0, digits.size() - fraction.size());
    fraction = digits.substr(digits.size() - fraction.size());
  }

  const bool zero = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; }) &&
                    std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
  QString out = value < 0 && !zero ? QStringLiteral("-") : QString();
  out += groupDigits(QString::fromLatin1(whole.data(), qsizetype(whole.size())));
  if (decimals > 0) out += u'.' + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
  return out;
}

namespace {

// The zero of the language's digits: U+0660 in Arabic, '0' elsewhere.
char16_t zeroDigitOf(const QString& language) {
  if (language.isEmpty()) return u'0';
  const QString zero = QLocale(language).zeroDigit();
  return zero.size() == 1 ? zero.front().unicode() : u'0';
}

}  // namespace

QString localDigits(QStringView text, const QString& language) {
  const char16_t zero = zeroDigitOf(language);
  QString out = text.toString();
  if (zero == u'0') return out;
  for (QChar& c : out) {
    if (c >= u'0' && c <= u'9') c = QChar(char16_t(zero + (c.unicode() - u'0')));
  }
  return out;
}

QString formatCount(qint64 n, const QString& language) { return localDigits(QString::number(n), language); }
