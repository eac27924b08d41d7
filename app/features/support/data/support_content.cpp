/*
 * Holds the support screen's wording in three languages and handles the payment code images, from
 * finding them to saving a copy. A region leads to its asset name through supportQrAsset, and both
 * the QR entries and the list of usable regions build on that name. Nothing is kept between calls,
 * so the language is passed in each time.
 */
#include "app/features/support/data/support_content.h"

#include "app/core/util/assets.h"
#include "app/core/util/save_file.h"

#include <QImageReader>

namespace {
bool isId(const QString& language) { return language == u"id"; }
bool isAr(const QString& language) { return language == u"ar"; }
// Mind the argument order: Indonesian, Arabic, English. A language code other than "id" and "ar"
// gets the last one.
QString pick(const QString& language, const char* id, const char* ar, const char* en) {
  return QString::fromUtf8(isId(language) ? id : isAr(language) ? ar : en);
}
}  // namespace

SupportTexts supportTexts(const QString& language, const QString& contactEmail) {
  SupportTexts t;
  t.title = pick(language, "Donasi", "الدعم", "Support");
  t.heading = pick(language, "Tavrel tetap gratis selamanya", "تافريل مجاني للأبد", "Tavrel stays free forever");
  if (isId(language)) {
    t.paragraphs = {
        QStringLiteral("Aplikasi ini gratis, tanpa iklan, dan insyāAllāh akan tetap seperti itu. Tidak ada langganan, "
                       "tidak ada paywall, tidak ada fitur yang dikunci karena tidak berdonasi."),
        QStringLiteral("Kalau Tavrel bermanfaat untukmu dan engkau ingin mengirim sedikit hadiah ke pembuatnya, itu "
                       "sangat berarti. Tidak ada kewajiban — aplikasi tetap sama untuk semua, donasi atau tidak."),
        QStringLiteral("Catatan jujur: hadiah masuk langsung ke saya pribadi. Sebagiannya untuk biaya operasional "
                       "Tavrel (server, CDN audio, lisensi konten); sebagiannya untuk kebutuhan saya dan keluarga."),
    };
  } else if (isAr(language)) {
    t.paragraphs = {
        QStringLiteral("هذا التطبيق مجاني، بلا إعلانات، وسيظل كذلك إن شاء الله. لا اشتراكات، لا قيود، ولا ميزةَ "
                       "مغلقةَ لأنك لم تتبرع."),
        QStringLiteral("إن كان تافريل نافعًا لك وأحببت أن ترسل هديةً صغيرة لصانعه، فذلك يُسعدنا. لا التزام — يعمل "
                       "التطبيق تمامًا كما هو سواء أعطيت أم لا."),
        QStringLiteral("ملاحظة صادقة: الهدية تصلني مباشرةً. جزء منها للنفقات التشغيلية لتافريل (الخوادم، شبكة "
                       "الصوت، تراخيص المحتوى)؛ وجزء لي ولعائلتي."),
    };
  } else {
    t.paragraphs = {
        QStringLiteral("This app is free, ad-free, and inshāAllāh stays that way. No subscriptions, no paywall, no "
                       "feature locked behind a donation."),
        QStringLiteral("If Tavrel is useful to you and you'd like to send a small hadiyyah (gift) to the maker, it's "
                       "deeply appreciated. There's no obligation — the app works exactly the same whether you give "
                       "or not."),
        QStringLiteral("Honest note: gifts go directly to me. Some pays for Tavrel's running costs (servers, audio "
                       "CDN, content licensing); some goes to my family and personal needs."),
    };
  }
  t.showQr = pick(language, "Tampilkan QR", "إظهار رمز QR", "Show QR code");
  t.indonesiaLabel = pick(language, "Indonesia", "إندونيسيا", "Indonesia");
  t.globalLabel = pick(language, "Global", "دولي", "Global");
  // Each opening part ends with a space, which is what separates it from the address added after
  // it.
  t.contactLine =
      pick(language, "Untuk metode lain atau transfer besar, hubungi ", "لأي طريقة أخرى أو تبرّع كبير، تواصل على ",
           "For any other method or larger gift, reach out at ") +
      contactEmail + QLatin1Char('.');
  t.closing = pick(language, "Jazākumullāh khayran. Semoga Allah membalas dengan yang lebih baik.", "جزاكم الله خيرًا.",
                   "Jazākumullāh khayran — may Allah reward you with what is better.");
  return t;
}

SupportRegion initialRegion(const QString& language) {
  return isId(language) ? SupportRegion::indonesia : SupportRegion::global;
}

// Builds the entry without checking that the region's image exists; supportQrRegions answers that.
// The titles are less translated than the instructions: Arabic shares the English QRIS title, and
// the PayPal title is the same in every language.
QrEntry support_detail::qrFor(SupportRegion region, const QString& language, const QUrl& paymentPage) {
  if (region == SupportRegion::indonesia) {
    // QRIS is only scanned, so this entry carries no link.
    return {supportQrAsset(region),
            pick(language,
                 "Scan dengan aplikasi mobile banking, GoPay, OVO, DANA, ShopeePay, atau e-wallet lain yang mendukung "
                 "QRIS.",
                 "يُمسحُ بأي تطبيق دفع إندونيسي يدعم QRIS (GoPay، OVO، DANA، ShopeePay، …).",
                 "Scan with any Indonesian mobile banking app, GoPay, OVO, DANA, ShopeePay, or other QRIS-supporting "
                 "wallet."),
            QStringLiteral("qris"),
            isId(language) ? QStringLiteral("Indonesia · QRIS") : QStringLiteral("Indonesia · QRIS (any e-wallet)"),
            std::nullopt};
  }
  // RemoveScheme leaves the two slashes in front, as in "//host/name", and mid(2) cuts them to
  // "host/name". This relies on the payment page being a full address with a host.
  const QString address = paymentPage.toString(QUrl::RemoveScheme).mid(2);  // without "https://"
  // Only the Indonesian and Arabic texts spell the address out; the link itself is part of the
  // entry in every language.
  QString instructions;
  if (isId(language)) {
    instructions = QStringLiteral("Scan dengan aplikasi PayPal — atau buka ") + address +
                   QStringLiteral(" di browser. Dukungan kartu kredit/debit internasional.");
  } else if (isAr(language)) {
    instructions = QStringLiteral("يُمسحُ بتطبيق PayPal — أو افتح ") + address +
                   QStringLiteral(" في المتصفح. يدعم بطاقات الائتمان والخصم الدولية.");
  } else {
    instructions = QStringLiteral(
        "Scan with the PayPal app — or open the recipient page directly via PayPal. Supports international credit "
        "and debit cards.");
  }
  return {supportQrAsset(region), instructions, QStringLiteral("paypal"), QStringLiteral("Global · PayPal"),
          paymentPage};
}

// Both names are build macros, so this compiles only when both are defined as narrow strings.
QString supportQrAsset(SupportRegion region) {
  return QString::fromUtf8(region == SupportRegion::indonesia ? TAVREL_SUPPORT_QRIS_ASSET
                                                              : TAVREL_SUPPORT_PAYPAL_ASSET);
}

QList<SupportRegion> supportQrRegions(const std::function<QString(SupportRegion)>& asset) {
  QList<SupportRegion> out;
  // The order matters: the screen model falls back to the first region of this list when the
  // preferred one is not in it.
  for (SupportRegion region : {SupportRegion::indonesia, SupportRegion::global}) {
    const QString name = asset(region);
    // The empty name is ruled out before a path is made from it. canRead() makes a quick test of
    // the format without decoding the picture, so a file that is missing or not an image drops its
    // region.
    if (!name.isEmpty() && QImageReader(assetPath(name)).canRead()) out << region;
  }
  return out;
}

QString suggestedQrFileName(const QString& asset) {
  // Section -1 is the part after the last slash: "assets/branding/support-qris.png" gives
  // "tavrel-support-qris.png". A name without a slash is used whole.
  return QStringLiteral("tavrel-") + asset.section(QLatin1Char('/'), -1);
}

std::optional<QString> saveQrAsset(const QString& asset, const QString& path) {
  QString error;
  const std::optional<QByteArray> bytes = readAsset(asset, &error);
  // A failed read must give a non-empty text, since the screen model reports success as the empty
  // text. Hence the "missing" message when readAsset leaves no error. The asset is read before the
  // path is looked at, so a failure here leaves the target untouched.
  if (!bytes) return error.isEmpty() ? QStringLiteral("missing ") + asset : error;
  if (path.isEmpty()) return QStringLiteral("no file chosen");
  // The result is passed on as it is: nothing means saved, a text is the error.
  return writeFileAtomically(path, *bytes);
}
