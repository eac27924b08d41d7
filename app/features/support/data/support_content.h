#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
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
  QString asset;  // "assets/branding/support-qris.png"; empty when the build has no such code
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

// A payment code belongs to whoever distributes the program: the build is given its images
// (TAVREL_SUPPORT_QRIS_IMAGE, TAVREL_SUPPORT_PAYPAL_IMAGE) and copies them into the assets. The
// asset of a region's code, or the empty text when the build was given none.
QString supportQrAsset(SupportRegion region);
// The regions whose code is in the assets as a readable image, Indonesia first; `asset` gives a
// region's asset (supportQrAsset, or a test's).
QList<SupportRegion> supportQrRegions(const std::function<QString(SupportRegion)>& asset = supportQrAsset);
// "tavrel-" and the asset's file name.
QString suggestedQrFileName(const QString& asset);

// Copies the asset to `path` as a whole (an earlier file there stays as it was on a failure).
// Gives the error text, or nothing when saved; a missing asset is an error too.
std::optional<QString> saveQrAsset(const QString& asset, const QString& path);
