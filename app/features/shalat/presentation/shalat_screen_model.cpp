/*
 * Feeds the prayer screen with today's times, the progress cells and the guide's topics by tab.
 * Three rebuild methods each read their inputs from the container and replace their part of the
 * screen; the constructor ties each to the providers it depends on, and a change of language runs
 * all three. cycle and setMosqueMode send writes and set none of the shown values themselves, so
 * the screen follows through the watched providers.
 */
#include "app/features/shalat/presentation/shalat_screen_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/prayer/prayer_day_view.h"
#include "app/domain/review/review_prompter.h"
#include "app/domain/shalat/mosque_mode.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_ayah.h"

#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShalat, "tavrel.shalat", QtInfoMsg)

namespace {

// Shared by the four tabs so that they expose the same roles.
LiveList<ShalatScreenModel::TopicRow> topicList(QObject* owner) {
  using Row = ShalatScreenModel::TopicRow;
  return LiveList<Row>(owner, [](const Row& r) { return r.id; },
                       {{"topicId", [](const Row& r) { return r.id; }},
                        {"topicTitle", [](const Row& r) { return r.title; }},
                        {"topicSubtitle", [](const Row& r) { return r.subtitle; }}});
}

}  // namespace

// The guide's content language is worked out from the saved locale and the interface language
// together, so it is kept apart from the language of the labels.
QString shalat_detail::contentLanguage(const QString& localeSetting) {
  return readingLanguage(localeSetting, LocalizationScope::instance()->language());
}

QString shalat_detail::shortName(const AppLocalizations& l, const QString& prayer) {
  const QString name = l.t(prayer);
  // Arabic has no capitals and a cut would break the joined word, so the full name is kept.
  if (l.languageCode() == u"ar") return name;
  // Only these three are cut to four letters: "Maghrib" becomes "MAGH", while "Asr" becomes "ASR".
  // The upper-casing follows the rules of the interface language.
  const bool cut = prayer == u"fajr" || prayer == u"dhuhr" || prayer == u"maghrib";
  return QLocale(l.languageCode()).toUpper(cut ? name.left(4) : name);
}

ShalatScreenModel::ShalatScreenModel(QObject* parent) : ShalatScreenModel(StateContainer::instance(), parent) {}

ShalatScreenModel::ShalatScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _cells(this, [](const Cell& c) { return c.state.prayer; },
             {{"prayer", [](const Cell& c) { return c.state.prayer; }},
              {"status", [](const Cell& c) { return prayerStatusName(c.state.status); }},
              {"due", [](const Cell& c) { return c.state.due; }},
              {"shortName", [](const Cell& c) { return c.shortName; }},
              {"accessibleName", [](const Cell& c) { return c.state.accessibleName; }}}),
      _tabs{{topicList(this), topicList(this), topicList(this), topicList(this)}} {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] {
    rebuildTimes();
    rebuildProgress();
    rebuildTopics();
  });
  onChange([this] { rebuildTimes(); }, settingsStateProvider, prayerDayProvider, minuteTickProvider);
  onChange([this] { rebuildProgress(); }, prayerDayProvider, minuteTickProvider, todayPrayerLogProvider);
  // Settings matter to the topics because the saved locale helps to choose their language.
  onChange([this] { rebuildTopics(); }, settingsStateProvider);
  follow(_topicsLoaded, read(shalatTopicsProvider));
}

void ShalatScreenModel::setQuery(const QString& query) {
  // The tabs are filtered again only when set reports a new text.
  if (_query.set(query)) rebuildTopics();
}

void ShalatScreenModel::rebuildTopics() {
  const QString language = shalat_detail::contentLanguage(read(settingsStateProvider)->locale);
  // Tab i takes category i, so there must be at least as many categories as tabs.
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    std::vector<TopicRow> rows;
    for (const ShalatTopic* t : _topics.inCategory(ShalatTopics::categories()[i], _query, language)) {
      rows.push_back({t->id, t->title.text(language), t->subtitle.text(language)});
    }
    _tabs[i].set(rows);
  }
}

void ShalatScreenModel::rebuildTimes() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const std::optional<PrayerDay>& day = read(prayerDayProvider);
  _mosqueMode.set(settings->mosqueMode);
  // True only with both a saved place and a computed day; the dereference of day below relies on
  // this. The leading :: picks the free function.
  _hasPlace.set(::hasPlace(*settings) && day.has_value());
  _placeLabel.set(settings->locationLabel.value_or(QString()).trimmed());
  // Without a place or day the list is emptied, so old times do not stay on screen.
  if (!_hasPlace) return _times.set({});
  _times.set(shownPrayerRows(AppLocalizations::of(this), day->times, read(minuteTickProvider)));
}

void ShalatScreenModel::rebuildProgress() {
  const auto& log = read(todayPrayerLogProvider);
  _progressReady.set(log.has_value());
  // While there is no log, the earlier line and cells stay as they are and only progressReady
  // turns false.
  if (!log) return;
  const AppLocalizations l = AppLocalizations::of(this);
  _progressLine.set(l.todayProgress(log->countLogged()));
  std::vector<Cell> cells;
  for (const PrayerStatusCell& c :
       prayerStatusCells(l, *log, timesOf(read(prayerDayProvider)), read(minuteTickProvider))) {
    cells.push_back({c, shalat_detail::shortName(l, c.prayer)});
  }
  _cells.set(cells);
}

void ShalatScreenModel::cycle(const QString& prayer) {
  if (!PrayerDayMap::prayerNames().contains(prayer)) return;
  const QDate today = readClock(read(clockProvider)).date();
  // The repository picks the next status, so the review hook has to wait for the result; a failed
  // write skips it and is logged. Passing this as context ties both handlers to the model's life
  // and thread.
  read(prayerLogRepoProvider)
      ->cycle(today, prayer)
      .then(this, [this](PrayerStatus status) { maybeAskForReview(container(), status); })
      .onFailed(this, [](const std::exception& e) { diag(lcShalat(), "logging failed", e); });
}

// The :: in the body is needed, since the plain name would find this member instead of the free
// function. The failure handler returns false because it must yield the future's own result type.
void ShalatScreenModel::setMosqueMode(bool on) {
  ::setMosqueMode(container(), this, on).onFailed(this, [](const std::exception& e) {
    diag(lcShalat(), "mosque mode not saved", e);
    return false;
  });
}
