/*
 * Connects the support texts and QR entries to the page. The language is the one changing value:
 * refresh works it out from the settings and the interface language, and the texts are built from
 * it at each read. Regions travel to and from the page as the names "indonesia" and "global".
 */
#include "app/features/support/presentation/support_screen_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/util/assets.h"
#include "app/core/util/outside_pages.h"
#include "app/domain/more/more_menu.h"
#include "app/features/support/data/support_content.h"
#include "app/l10n/localization_scope.h"

#include <QStandardPaths>

namespace {
QUrl paymentPage() { return QUrl(QStringLiteral(TAVREL_SUPPORT_PAYMENT_URL)); }
QString regionName(SupportRegion region) {
  return region == SupportRegion::indonesia ? QStringLiteral("indonesia") : QStringLiteral("global");
}
}  // namespace

SupportScreenModel::SupportScreenModel(QObject* parent) : ViewModel(parent) { init(); }

SupportScreenModel::SupportScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  init();
}

void SupportScreenModel::init() {
  for (SupportRegion region : supportQrRegions()) _regions << regionName(region);
  auto refresh = [this] {
    const std::shared_ptr<SettingsController> controller = read(settingsControllerProvider);
    // Until the controller has loaded, the stored locale is not consulted and "en" stands in.
    const QString locale = controller->isLoaded() ? read(settingsStateProvider)->locale : QStringLiteral("en");
    const QString language = effectiveLanguage(locale, LocalizationScope::instance()->language());
    // Other codes collapse to "en", matching the English fallback of supportTexts.
    _language.set(language == u"id" || language == u"ar" ? language : QStringLiteral("en"));
  };
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, refresh);
  // This connection holds to the controller present now, while onChange below watches the
  // providers; refresh reads the controller anew on each run.
  connect(read(settingsControllerProvider).get(), &SettingsController::stateChanged, this, refresh);
  onChange(refresh, settingsControllerProvider, settingsStateProvider);
}

SupportTexts SupportScreenModel::texts() const { return supportTexts(_language, contactEmail()); }

QUrl SupportScreenModel::documentsFolder() const {
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString SupportScreenModel::paymentLink() const { return paymentPage().toString(); }

QString SupportScreenModel::initialRegion() const {
  // The :: is needed: the member of the same name hides the free function.
  const QString preferred = regionName(::initialRegion(_language));
  const QStringList& present = _regions;
  // For English the preferred region is "global"; if only "indonesia" has a code, that is
  // returned. With no codes at all the preferred name still comes back.
  return present.isEmpty() || present.contains(preferred) ? preferred : present.first();
}

QVariantMap SupportScreenModel::qrFor(const QString& region) const {
  // A name other than "indonesia" is taken as global.
  const QrEntry e = support_detail::qrFor(region == u"indonesia" ? SupportRegion::indonesia : SupportRegion::global,
                                          _language, paymentPage());
  return {{QStringLiteral("asset"), e.asset},
          {QStringLiteral("image"), assetUrl(e.asset)},
          {QStringLiteral("instructions"), e.instructions},
          {QStringLiteral("id"), e.id},
          {QStringLiteral("title"), e.title},
          {QStringLiteral("link"), e.link ? e.link->toString() : QString()}};
}

QString SupportScreenModel::suggestedFileName(const QString& asset) const { return suggestedQrFileName(asset); }

QString SupportScreenModel::saveQr(const QString& asset, const QUrl& file) const {
  // A URL that is not a local file is handed over as its full text. No error becomes the empty
  // text, which the page reads as saved.
  return saveQrAsset(asset, file.isLocalFile() ? file.toLocalFile() : file.toString()).value_or(QString());
}
