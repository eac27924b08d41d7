#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The support screen's own texts and QR entries. They are written here in three languages (the
// screen picks them by its language, not through the text table): Indonesian for "id", Arabic for
// "ar", English for anything else.

enum class SupportRegion { indonesia, global };

struct SupportTexts {
  QString title;
  QString heading;
  QStringList paragraphs;  // three
  QString showQr;
  QString indonesiaLabel;
  QString globalLabel;
  QString contactLine;  // ends with the contact address and a full stop
  QString closing;
};

struct QrEntry {
  QString asset;  // "assets/branding/qris_id.jpg"
  QString instructions;
  QString id;  // "qris", "paypal"
  QString title;
  std::optional<QUrl> link;
};

SupportTexts supportTexts(const QString& language, const QString& contactEmail);
// The region the screen starts on: Indonesia for Indonesian, else Global.
SupportRegion initialRegion(const QString& language);
namespace support_detail {
QrEntry qrFor(SupportRegion region, const QString& language, const QUrl& paymentPage);
}  // namespace support_detail
// "tavrel-" and the asset's file name.
QString suggestedQrFileName(const QString& asset);

// Copies the asset to `path` as a whole (an earlier file there stays as it was on a failure).
// Gives the error text, or nothing when saved; a missing asset is an error too.
std::optional<QString> saveQrAsset(const QString& asset, const QString& path);
