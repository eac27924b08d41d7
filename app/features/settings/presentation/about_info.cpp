#include "app/features/settings/presentation/about_info.h"

#include "app/core/remote/http_client.h"
#include "app/core/util/outside_pages.h"
#include "app/features/settings/data/source_credits.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

AboutInfo* AboutInfo::create(QQmlEngine*, QJSEngine*) { return new AboutInfo(); }

AboutInfo::AboutInfo(QObject* parent) : QObject(parent) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &AboutInfo::sourceGroupsChanged);
}

QString AboutInfo::versionLine() const {
  const AppLocalizations l = AppLocalizations::of(this);
  return l.t(u"aboutVersionLine")
      .replace(QStringLiteral("{version}"), l.digits(QStringLiteral(TAVREL_VERSION)))
      .replace(QStringLiteral("{build}"), l.digits(QStringLiteral(TAVREL_BUILD_NUMBER)));
}

QString AboutInfo::webDomain() { return ::webDomain(); }

QString AboutInfo::makersUrl() { return QStringLiteral("https://") + ::webDomain(); }

QString AboutInfo::contactEmail() { return ::contactEmail(); }

QVariantList AboutInfo::sourceGroups() const {
  const AppLocalizations l = AppLocalizations::of(this);
  QVariantList groups;
  for (const SourceCreditGroup& g : sourceCreditGroups()) {
    QVariantList credits;
    for (const SourceCredit& c : g.credits) {
      credits.append(QVariantMap{{QStringLiteral("title"), c.titleIsKey ? l.t(c.title) : c.title},
                                 {QStringLiteral("subtitle"), l.t(c.subtitleKey)},
                                 {QStringLiteral("link"), c.link.toString()}});
    }
    groups.append(QVariantMap{{QStringLiteral("title"), l.t(g.titleKey)}, {QStringLiteral("credits"), credits}});
  }
  return groups;
}
