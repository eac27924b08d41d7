#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// Copying and sharing a quoted text (an ayah, a du'a or dhikr, a hadith): the payload, its copy
// text, the file name of its image card and the card itself.

// The texts of one quotation. Blank texts (empty after trimming) are parts that are not there.
struct SharePayload {
  QString arabic;
  QString transliteration;
  QString translation;
  QString reference;  // sheet title, card header, copy text's last line, share text, file name
  QString source;     // printed at the foot of the image card; empty for none
  std::optional<QString> translationName;

  bool operator==(const SharePayload&) const = default;
};

// The clipboard text: Arabic, transliteration, translation and "— reference[ · translation name]",
// the non-blank parts joined by one blank line, no line break at the end. The translation name
// is added only while the translation is not blank.
QString formatCopyText(const SharePayload& payload);

// The payload with the parts that are not included emptied; reference, source and translation
// name stay.
SharePayload filteredPayload(const SharePayload& payload, bool arabic, bool transliteration, bool translation);

// "tavrel-share-" + the reference with every run of characters outside A-Z a-z 0-9 replaced by
// one "_" + ".png". The name never holds a "/" or "..".
QString shareFileName(const QString& reference);

// The text handed to the share sheet with the image: the reference, " · " and the web domain.
QString shareText(const SharePayload& payload);

// The source label of an ayah: "Tanzil · Uthmani · " and the domain of the public Qur'an service
// the translations come from (a build setting).
QString quranSourceLabel();
// The domain of the public Qur'an service.
QString quranServiceDomain();

// The reading language of the Qur'an screens from the "locale" setting: a code in canonical form
// ("in" reads "id"); "system" reads the interface language. "id" selects the Indonesian texts,
// "ar" the Arabic alone, every other code English.
QString readingLanguage(const QString& localeSetting, const QString& interfaceLanguage);
// The same where "system" reads English (places that know no interface language).
QString readingLanguageOrEnglish(const QString& localeSetting);
// The interface language alone, in canonical form.
QString interfaceReadingLanguage(const QString& interfaceLanguage);

// The portrait image card of a payload: 1080 pixels wide, as high as its content but at most 1920
// (what lies below is cut off), pixel ratio 1, fixed colours on a near-black ground.
struct ShareCardBlock {
  QString name;  // "header", "rule", "arabic", "fade-rule", "transliteration-label", ...
  QRectF rect;
};
struct ShareCardImage {
  QImage image;
  qreal contentHeight = 0;  // the card's own height before the cap
  QList<ShareCardBlock> blocks;
  // The rectangle of a block, or nothing when the card does not have it.
  std::optional<QRectF> block(const QString& name) const;
};

class ShareCard {
 public:
  static constexpr int width = 1080;
  static constexpr int maxHeight = 1920;
  // Renders the card; needs the GUI application and the shipped fonts registered.
  static ShareCardImage render(const SharePayload& payload);
  // The 44 × 44 logo of the header.
  static QImage logo();
};

// PNG bytes of a card image at the encoder level used for share files.
QByteArray encodeSharePng(const QImage& image);

// The image part of sharing: renders the card of a payload, encodes it and writes it atomically
// (QSaveFile, replacing an older file of the same name) as `folder`/shareFileName(reference).
// `folder` is the private temporary folder (tempDirProvider); an empty one means it was refused.
struct ShareImageFile {
  QString path;   // set on success
  QString error;  // set on failure, for the `saveFailed` message
  QByteArray png;
};
ShareImageFile writeShareImage(const SharePayload& payload, const QString& folder);
