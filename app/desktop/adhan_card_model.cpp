/*
 * Turns the query of the adhan card's route into texts and into two actions, logging the prayer
 * and snoozing it, which both end by closing the card. setQuery parses the query into _args, from
 * which the title, the times and the actions are derived, so it has to come before them. The close
 * compares _args with the router's present location, parsed by the same function, to leave a newer
 * page alone. The asynchronous steps are bound to this object and do not run once it is gone.
 */
#include "app/desktop/adhan_card_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/notify/notify_log.h"
#include "app/core/routing/router.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"
#include "app/desktop/desktop_adhan_host.h"
#include "app/domain/history/history_event.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/notifications/notification_plan.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/domain/notifications/prayed_action.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/window_gateway.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// The spellings accepted from a query. The same text is later the key into prayerNames and the
// prayer that is logged.
const QStringList kPrayers = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
// The range of moments the card accepts (that of the platform's dates: ±10^8 days from the epoch).
constexpr qint64 kMaxMs = 8640000000000000LL;
constexpr qint64 kSnoozeSecs = 300;

// Reads a moment that may arrive as text (from a URL) or as a number (from QML). Anything missing,
// fractional or outside ±kMaxMs gives nullopt, so the caller picks the fallback.
std::optional<qint64> wholeMs(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  qint64 ms = 0;
  if (value.typeId() == QMetaType::QString) {
    const QString text = value.toString();
    // Whole decimal numbers only: no sign but "-", no fraction, no exponent, no blanks.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    if (!whole.match(text).hasMatch()) return std::nullopt;
    ms = text.toLongLong(&ok);
  } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    const double d = value.toDouble();
    // The range is tested before the cast, because casting a double that does not fit qint64 is
    // undefined; d != d catches NaN. Whole numbers up to kMaxMs lie below 2^53, so a double holds
    // them exactly: 1500.0 gives 1500, 1500.5 gives nothing.
    if (d != d || d > double(kMaxMs) || d < -double(kMaxMs) || d != static_cast<double>(static_cast<qint64>(d))) {
      return std::nullopt;
    }
    ms = static_cast<qint64>(d);
    ok = true;
  } else {
    ms = value.toLongLong(&ok);
  }
  // Text with too many digits for a qint64 passes the pattern but leaves ok false.
  if (!ok || ms > kMaxMs || ms < -kMaxMs) return std::nullopt;
  return ms;
}

// Accepts "/shalat" but not "shalat", "//host/x" (which a URL parser reads as a host) or
// "/a/../b".
bool isInAppPath(const QString& location) {
  return location.startsWith(u'/') && !location.startsWith(QStringLiteral("//")) &&
         !location.contains(QStringLiteral(".."));
}

const char* kDua =
    "اللَّهُمَّ رَبَّ هَذِهِ الدَّعْوَةِ التَّامَّةِ، وَالصَّلَاةِ الْقَائِمَةِ، آتِ مُحَمَّدًا الْوَسِيلَةَ "
    "وَالْفَضِيلَةَ، وَابْعَثْهُ مَقَامًا مَحْمُودًا الَّذِي وَعَدْتَهُ";

}  // namespace

AdhanCardArgs AdhanCardArgs::fromQuery(const QVariantMap& query) {
  AdhanCardArgs args;
  const QString prayer = query.value(QStringLiteral("prayer")).toString();
  // An unknown name leaves the default of args.prayer in place.
  if (kPrayers.contains(prayer)) args.prayer = prayer;
  const qint64 at = wholeMs(query.value(QStringLiteral("at"))).value_or(0);
  // Without a usable prayerAt the prayer is taken to be at the card's own moment, which makes the
  // lead time 0 and selects the plain adhan title.
  const qint64 prayerAt = wholeMs(query.value(QStringLiteral("prayerAt"))).value_or(at);
  args.at = QDateTime::fromMSecsSinceEpoch(at);
  args.prayerAt = QDateTime::fromMSecsSinceEpoch(prayerAt);
  args.style = enumFromName<AdhanCardStyle>(query.value(QStringLiteral("style")).toString(), AdhanCardStyle::window);
  const QVariant from = query.value(QStringLiteral("from"));
  // A refused path leaves from unset, and closing then goes to /home.
  if (from.isValid() && !from.isNull() && isInAppPath(from.toString())) args.from = from.toString();
  const QVariant hide = query.value(QStringLiteral("hide"));
  // A query string can only carry "1" for true; the text "true" counts as false here, while a real
  // bool is taken as it is.
  args.hide = hide.typeId() == QMetaType::Bool ? hide.toBool() : hide.toString() == u"1";
  return args;
}

AdhanCardModel::AdhanCardModel(QObject* parent) : ViewModel(parent) {
  _playback = read(adhanPlaybackProvider);
  connect(_playback.get(), &AdhanPlayback::playingChanged, this, &AdhanCardModel::playingChanged);
}

// Fixes the language for the card's lifetime instead of asking AppLocalizations on each call.
AdhanCardModel::AdhanCardModel(StateContainer* container, const QString& language, QObject* parent)
    : ViewModel(container, parent), _language(language) {
  _playback = read(adhanPlaybackProvider);
  connect(_playback.get(), &AdhanPlayback::playingChanged, this, &AdhanCardModel::playingChanged);
}

void AdhanCardModel::setQuery(const QVariantMap& query) {
  _query = query;
  _args = AdhanCardArgs::fromQuery(query);
  emit textsChanged();
}

QString AdhanCardModel::language() const { return _language ? *_language : AppLocalizations::of(this).languageCode(); }

QString AdhanCardModel::_title() const {
  const PlanStrings strings = PlanStrings::forLocale(language());
  const QString name = strings.prayerNames.value(_args.prayer, _args.prayer);
  // Division truncates toward zero: 90 s ahead gives 1 and the "soon" title, 59 s ahead gives 0
  // and the plain one, as does a prayer time already past.
  const qint64 minutes = _args.at.msecsTo(_args.prayerAt) / 60000;
  return minutes < 1 ? strings.adhanTitle(name) : strings.adhanSoon(name, static_cast<int>(minutes));
}

QString AdhanCardModel::time() const { return formatClock(_args.prayerAt, language()); }

QString AdhanCardModel::dateLine() const {
  const QString lang = language();
  QString hijri;
  try {
    const HijriCalendar h = read(hijriServiceProvider).fromDate(_args.prayerAt.date());
    hijri = QStringLiteral("%1 %2 %3 · ")
                .arg(QLocale(lang).toString(h.hijriDay), hijriMonthName(h.hMonth, lang),
                     QLocale(lang).toString(h.hYear).remove(QLocale(lang).groupSeparator()));
  } catch (const std::exception&) {
    // Outside the Hijri table's range the card shows the Gregorian date alone.
  }
  return hijri + formatDate(_args.prayerAt, u"MMMMEEEEd", lang);
}

QString AdhanCardModel::dua() const { return QString::fromUtf8(kDua); }

QString AdhanCardModel::translation() const {
  const QString lang = language();
  if (lang == u"en") {
    return QStringLiteral(
        "O Allah, Lord of this perfect call and of the prayer about to be established, grant Muhammad al-wasīlah "
        "and excellence, and raise him to the praised station You promised him.");
  }
  if (lang == u"id") {
    return QStringLiteral(
        "Ya Allah, Tuhan pemilik seruan yang sempurna ini dan shalat yang akan didirikan, berikanlah kepada "
        "Muhammad al-wasīlah dan keutamaan, dan bangkitkanlah beliau ke kedudukan terpuji yang telah Engkau "
        "janjikan kepadanya.");
  }
  // Arabic and other languages get no translation.
  return {};
}

QString AdhanCardModel::source() const {
  const QString lang = language();
  if (lang == u"id") return QStringLiteral("HR. Bukhari no. 614");
  if (lang == u"ar") return QStringLiteral("رواه البخاري (٦١٤)");
  return QStringLiteral("Ṣaḥīḥ al-Bukhārī 614");
}

bool AdhanCardModel::playing() const { return _playback && _playback->playing(); }

void AdhanCardModel::stop() { _playback->stopAdhanAudio(); }

// The day logged is that of the prayer time, not of the tap, so a tap after midnight still counts
// for the evening before.
QFuture<void> AdhanCardModel::_prayed() {
  const PrayedTarget target{.day = _args.prayerAt.date(), .prayer = _args.prayer};
  auto repo = read(prayerLogRepoProvider);
  return endChain(logPrayedFromAdhan(repo, target).then(this, [](bool) {}), this, lcAdhan(), "prayed not logged")
      .then(this, [this] { return _close(); })
      .unwrap();
}

QFuture<void> AdhanCardModel::_snooze() {
  const QDateTime when = read(clockProvider)().addSecs(kSnoozeSecs);
  const PlanStrings strings = PlanStrings::forLocale(language());
  const QString name = strings.prayerNames.value(_args.prayer, _args.prayer);
  // Counted from the reminder's moment, not from now: snoozed 10 minutes before the prayer, the
  // reminder comes 5 minutes later and says 5 minutes.
  const qint64 minutes = when.msecsTo(_args.prayerAt) / 60000;  // truncated toward zero
  PlannedNotification reminder{
      .id = kSnoozeNotificationId,
      .kind = PlanKind::custom,
      .when = when,
      .repeat = PlanRepeat::none,
      .title = minutes < 1 ? strings.adhanTitle(name) : strings.adhanSoon(name, static_cast<int>(minutes)),
      .body = AppLocalizations(language()).adhanSnoozeBody(),
      .payload = QStringLiteral("/shalat"),
      .channel = QString::fromLatin1(kCustomChannel)};
  auto gateway = read(adhanNotifierProvider)->gateway();
  // schedule is called inside the chain, so an exception it throws becomes a failure of the future
  // instead of escaping to the caller.
  return endChain(startChain().then(this, [gateway, reminder] { return gateway->schedule(reminder); }).unwrap(), this,
                  lcAdhan(), "snooze not scheduled")
      .then(this, [this] { return _close(); })
      .unwrap();
}

// True while the router still shows this very card. Both sides went through fromQuery, so a
// location without prayerAt compares equal to its filled-in form; style, from and hide are not
// compared.
bool AdhanCardModel::onDisplay() const {
  auto router = read(routerProvider);
  if (router->path() != u"/adhan") return false;
  const QUrlQuery query{QUrl(router->location())};
  QVariantMap shown;
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) shown.insert(key, value);
  const AdhanCardArgs args = AdhanCardArgs::fromQuery(shown);
  return args.prayer == _args.prayer && args.at == _args.at && args.prayerAt == _args.prayerAt;
}

QFuture<void> AdhanCardModel::_close() {
  // A second call, such as a double tap, gets a finished future at once and does not wait for the
  // close under way.
  if (_closing) return QtFuture::makeReadyFuture();
  _closing = true;
  return endChain(startChain()
                      .then(this, [this] { return _playback->stopAdhanAudio(); })
                      .unwrap()
                      .then(this,
                            [this] {
                              auto window = read(windowGatewayProvider);
                              // The window state is restored even when another page has taken
                              // over, since it belongs to the window and would outlast the card.
                              if (_args.style == AdhanCardStyle::fullScreen) {
                                window->setFullScreen(false);
                              } else {
                                window->setAlwaysOnTop(false);
                              }
                              // Stopping the audio is asynchronous, and the user or a newer card
                              // may have changed the route meanwhile; going back or hiding the
                              // window would then disturb that page.
                              if (!onDisplay()) return;
                              read(routerProvider)->go(_args.from.value_or(QStringLiteral("/home")));
                              if (_args.hide) window->hide();
                            }),
                  this, lcAdhan(), "card not closed");
}
