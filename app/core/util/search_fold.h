#pragma once

#include <QString>
#include <QStringView>

#include <string>

// Search keys for Latin text written with the diacritics of Arabic transliteration (Fātiḥah,
// ṣalāh, Ḥadīth) and for Indonesian and English text.
//
// foldDiacritics: lower case (full Unicode), the transliteration and accented Latin letters
// folded to plain ones (ā → a, ḥ → h, š → sh; ʿ ʾ and the apostrophe-like letters removed), then
// every character other than a-z, 0-9 and whitespace dropped (Arabic script, punctuation and the
// hyphen included). Whitespace is kept as it is.
QString foldDiacritics(const QString& text);
// Appends foldDiacritics(text) to `out` as UTF-8 (a key kept compact: ASCII but for spaces).
void appendFoldedUtf8(std::string& out, QStringView text);

// True when the folded text contains the folded, trimmed query; an empty query key (blank, or
// nothing but Arabic script or punctuation) matches every text.
bool matchesFolded(const QString& text, const QString& query);
