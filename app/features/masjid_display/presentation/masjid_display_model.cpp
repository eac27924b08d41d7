/*
 * Turns the clock, the settings, the time zone and the language into the texts, cells and colours
 * of the prayer board. All of it passes through tick(): it takes the current moment, gets two days
 * of prayer times from timesFor(), asks boardStateAt() for the phase and hands the result to
 * cellsOf() and phaseOf(). The ticker started by open() calls it, and so do the change listeners,
 * which first set `_stale` so that values kept for a whole minute are made again too. The
 * destructor gives back what open() took.
 */
#include "app/features/masjid_display/presentation/masjid_display_model.h"

#include "app/core/device/device_channel.h"
#include "app/core/hijri/hijri_cells.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/theme/theme.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/masjid_display/board_format.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMasjid, "tavrel.masjid", QtInfoMsg)

namespace masjid_view::detail {

namespace {
constexpr int kHideAfterMs = 3000;
const QString kDisplayPath = QStringLiteral("/masjid-display");
const QString kSettingsPath = QStringLiteral("/masjid-display/settings");

QString upper(const QString& text) { return text.toUpper(); }
bool onFriday(const QDateTime& at) { return at.date().dayOfWeek() == Qt::Friday; }
}  // namespace

// A 1920 × 1080 board gives 1080 / 100 = 10.8; turned to portrait it gives 1080 / 60 = 18, cut to
// 14. A square counts as landscape, and a size of zero, as before the first layout, gives 4.
BoardUnit unitFor(double width, double height) {
  const bool portrait = height > width;
  const double raw = portrait ? width / 60.0 : height / 100.0;
  return {portrait, std::clamp(raw, 4.0, 14.0)};
}

// The colours are matched to the fields of BoardPalette by position, so both lists must keep the
// order in which the struct declares them.
BoardPalette paletteOf(bool dark) {
  if (dark) {
    return {Theme::boardGround(),  Theme::boardText(),        Theme::boardGrey(),
            Theme::boardClock(),   Theme::boardClockDim(),    Theme::boardTeal(),
            Theme::boardSurface(), Theme::boardCurrentFill(), Theme::boardControlFill()};
  }
  return {Theme::boardLightGround(),  Theme::boardLightText(),        Theme::boardLightGrey(),
          Theme::boardLightClock(),   Theme::boardLightSeconds(),     Theme::boardLightTeal(),
          Theme::boardLightSurface(), Theme::boardLightCurrentFill(), Theme::boardLightControlFill()};
}

std::vector<BoardCell> cellsOf(const PrayerTimes& times, const BoardState& state, const IqamahMinutesMap& iqamah,
                               const AppLocalizations& texts) {
  // Each key serves three times: as the cell's identity, as the name of its text and as the key
  // into the iqamah map. The pointers refer into `times`, which outlives the loop.
  const std::pair<const char*, const QDateTime*> six[] = {{"fajr", &times.fajr()},       {"sunrise", &times.sunrise()},
                                                          {"dhuhr", &times.dhuhr()},     {"asr", &times.asr()},
                                                          {"maghrib", &times.maghrib()}, {"isha", &times.isha()}};
  std::vector<BoardCell> cells;
  cells.reserve(6);
  for (const auto& [key, at] : six) {
    BoardCell cell;
    cell.prayer = QString::fromLatin1(key);
    cell.sunrise = cell.prayer == u"sunrise";
    // Judged by the cell's own date, not by today's: on Thursday night, with the next day's times
    // on the board, dhuhr already carries the Jumu'ah label.
    const bool jumuah = cell.prayer == u"dhuhr" && onFriday(*at);
    cell.label = upper(jumuah ? texts.t("masjidJumuah") : texts.t(key));
    cell.time = board_format::detail::hm(*at);
    if (cell.sunrise || jumuah) {
      cell.iqamahLine = QStringLiteral(" ");  // keeps the line's height
    } else {
      // With fajr at 05:12 and 15 minutes the line shows 05:27. A prayer missing from the map
      // falls back to its default.
      const qint64 minutes = iqamah.value(cell.prayer, defaultIqamahMinutes().value(cell.prayer));
      cell.iqamahLine = texts.masjidIqamahAt(board_format::detail::hm(at->addSecs(minutes * 60)));
    }
    cell.marked = cell.prayer == state.prayer;
    // Before the adhan the cell is filled only if its time lies on the day counted down to. From
    // the adhan on the phase alone decides, because the target can pass midnight while the adhan
    // does not: isha at 23:55 with 10 minutes ends its countdown at 00:05.
    cell.current =
        cell.marked && (state.target.date().day() == at->date().day() || state.phase != BoardPhase::beforeAdhan);
    cells.push_back(std::move(cell));
  }
  return cells;
}

QString prayerLabel(const BoardState& state, const AppLocalizations& texts) {
  return state.jumuah ? texts.t("masjidJumuah") : texts.t(state.prayer);
}

PhasePanel phaseOf(const BoardState& state, const AppLocalizations& texts) {
  const QString label = upper(prayerLabel(state, texts));
  const QString dot = QStringLiteral(" · ");
  // There is no default branch, so compilers can warn when a phase is added without its texts; the
  // empty panel below is reached only by a value outside the enum.
  switch (state.phase) {
    case BoardPhase::beforeAdhan:
      return {upper(texts.t("boardNext")) + dot + label, board_format::detail::hm(state.target),
              texts.boardIn(board_format::detail::countdown(state.remaining)), false};
    case BoardPhase::iqamahCountdown:
      return {upper(texts.t("masjidIqamah")) + dot + label, board_format::detail::countdown(state.remaining),
              texts.t("masjidStraighten"), true};
    case BoardPhase::prayer: return {label, QString(), texts.t(state.jumuah ? "masjidKhutbah" : "masjidPrayer"), false};
  }
  return {};
}

QString boardName(const std::optional<QString>& masjidName, const std::optional<QString>& locationLabel) {
  // Trimming serves only the test for blank; the name itself is returned with its spaces.
  if (masjidName && !masjidName->trimmed().isEmpty()) return *masjidName;
  return locationLabel.value_or(QString());
}

}  // namespace masjid_view::detail

using namespace masjid_view::detail;

MasjidDisplayModel::MasjidDisplayModel(QObject* parent)
    : MasjidDisplayModel(
          StateContainer::instance(), [](bool on) { DeviceChannel::keepScreenOn(on); }, kHideAfterMs, parent) {}

MasjidDisplayModel::MasjidDisplayModel(StateContainer* container, KeepAwake keepAwake, int hideAfterMs, QObject* parent)
    : ViewModel(container, parent),
      _keepAwake(std::move(keepAwake)),
      _palette(paletteOf(true)),
      _cells(this, [](const BoardCell& c) { return c.prayer; },
             {{"prayer", [](const BoardCell& c) { return c.prayer; }},
              {"label", [](const BoardCell& c) { return c.label; }},
              {"time", [](const BoardCell& c) { return c.time; }},
              {"iqamahLine", [](const BoardCell& c) { return c.iqamahLine; }},
              {"current", [](const BoardCell& c) { return c.current; }},
              {"marked", [](const BoardCell& c) { return c.marked; }},
              {"sunrise", [](const BoardCell& c) { return c.sunrise; }}}) {
  _hideTimer.setSingleShot(true);
  _hideTimer.setInterval(hideAfterMs);
  connect(&_hideTimer, &QTimer::timeout, this, [this] {
    if (!_controlsVisible) return;
    _controlsVisible = false;
    emit controlsVisibleChanged();
  });
  // fullScreen() and the destructor use this pointer without a null test, so it has to exist from
  // construction on, not just from open().
  _fullScreen = new FullScreenRoute(container, kDisplayPath, &lcMasjid, this);
  connect(_fullScreen, &FullScreenRoute::changed, this, &MasjidDisplayModel::fullScreenChanged);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] {
    // Without the flag, a change in the middle of a minute would leave the old language on the
    // board until the next minute.
    _stale = true;
    tick();
  });
  onChange(
      [this] {
        // The key holds only the day and the address of the settings, so a new time zone alone
        // would not be noticed; clearing it forces timesFor() to calculate again.
        _timesKey = {};
        _stale = true;
        tick();
      },
      settingsStateProvider, hijriServiceProvider, timeZoneProvider);
  // A new clock (a test's) restarts the ticker on it.
  onChange(
      [this] {
        // The ticker keeps the clock it was built with, and open() builds one only when there is
        // none, so the old one has to go first.
        if (_ticker) {
          delete _ticker;
          _ticker = nullptr;
        }
        if (_opened && !_ended) open();
      },
      clockProvider);
}

MasjidDisplayModel::~MasjidDisplayModel() {
  // Set first, so that a clock change during teardown cannot start a new ticker. The ticker is
  // deleted by hand because QObject would delete its children only after this class's members are
  // gone, and the callback uses those members.
  _ended = true;
  delete _ticker;
  _ticker = nullptr;
  _hideTimer.stop();
  if (_opened && _keepAwake) _keepAwake(false);
  _fullScreen->end();
}

void MasjidDisplayModel::open() {
  // Runs once; later calls, as after a clock change, only replace a missing ticker and neither
  // show the controls nor ask for keep-awake again.
  if (!_opened) {
    _opened = true;
    reveal();
    if (_keepAwake) _keepAwake(true);
    _fullScreen->start();
  }
  if (_ticker) return;
  _ticker = new SecondTicker(
      read(clockProvider), [this](const QDateTime&) { tick(); }, this);
  _ticker->tick();
}

bool MasjidDisplayModel::ticking() const { return _ticker && _ticker->isArmed(); }

void MasjidDisplayModel::reveal() {
  if (!_controlsVisible) {
    _controlsVisible = true;
    emit controlsVisibleChanged();
  }
  // Starting a running QTimer restarts it, so each call puts the hiding off by the full interval.
  _hideTimer.start();
}

void MasjidDisplayModel::toggleTheme() {
  reveal();
  const bool next = !_dark;
  // The palette is not switched here: the choice goes into the settings, and setDark() applies it
  // when tick() next reads them afresh.
  read(settingsControllerProvider)->mutate([next](const SettingsState& s) { return s.copyWith({.masjidDark = next}); });
}

void MasjidDisplayModel::leave() {
  const auto router = read(routerProvider);
  if (!router) return;
  if (router->canPop()) {
    router->back();
  } else {
    router->go(QStringLiteral("/more"));
  }
}

void MasjidDisplayModel::openSettings() {
  reveal();
  const auto router = read(routerProvider);
  if (!router) return;
  // The stacks have to be searched before the pop below. Opened from the settings, popping
  // uncovers them and nothing is pushed; opened from "/more", the pop leaves that screen and the
  // settings go on top of it.
  bool fromSettings = false;
  for (const auto* stack : {&router->topStack(), &router->shellStack()}) {
    for (const RouteEntry& entry : *stack) fromSettings = fromSettings || entry.path == kSettingsPath;
  }
  if (router->canPop()) router->back();
  if (!fromSettings) router->push(kSettingsPath);
}

void MasjidDisplayModel::setDark(bool dark) {
  // The early return is sound on the first call because the constructor already pairs `_dark` =
  // true with the dark palette.
  if (dark == _dark) return;
  _dark = dark;
  _palette = paletteOf(dark);
  emit paletteChanged();
}

void MasjidDisplayModel::followQr(const std::optional<QString>& path) {
  // An empty `_qrPath` could mean "no path" or "not asked yet"; the flag tells them apart.
  if (_qrTested && path == _qrPath) return;
  _qrTested = true;
  _qrPath = path;
  // Asked once per path, not every second. A folder or a missing file shows no block.
  const bool exists = path && !path->isEmpty() && QFileInfo(*path).isFile();
  _qrSource.set(exists ? QUrl::fromLocalFile(*path).toString() : QString());
}

const std::optional<std::pair<PrayerTimes, PrayerTimes>>& MasjidDisplayModel::timesFor(QDate today) {
  const SettingsStatePtr& settings = read(settingsStateProvider);
  const TimesKey key{today, settings.get()};
  // A failed calculation is kept as well, so without usable times the work is not repeated every
  // second.
  if (key == _timesKey) return _times;
  _timesKey = key;
  _times.reset();
  const std::optional<QTimeZone>& zone = read(timeZoneProvider);
  const auto first = prayerTimesOn(*settings, today, zone);
  const auto second = prayerTimesOn(*settings, today.addDays(1), zone);
  // Both days are needed, since after isha's window the board counts down to tomorrow's fajr.
  if (first && second) _times.emplace(*first, *second);
  return _times;
}

void MasjidDisplayModel::tick() {
  const SettingsStatePtr& settings = read(settingsStateProvider);
  const SettingsState& s = *settings;
  const std::optional<QTimeZone>& zone = read(timeZoneProvider);
  const QDateTime clock = readClock(read(clockProvider));
  // Every date, weekday and minute below comes from `now`, so the zone set for the prayer times
  // also decides when the board's day changes; without one the system's zone applies.
  const QDateTime now = zone ? clock.toTimeZone(*zone) : clock.toLocalTime();

  // What changes with the minute, the day or an input is made again only then; a plain second
  // formats the seconds and the countdown.
  const QDateTime minute = PeriodTicker::periodOf(now, 60000);
  // `_stale` starts out true, so the first tick always fills `_texts` and `_iqamah`, which the
  // code further down uses unconditionally.
  const bool fresh = _stale || minute != _lastMinute;
  if (fresh) {
    const QString language = LocalizationScope::instance()->language();
    if (!_texts || language != _language) {
      _language = language;
      _texts.emplace(language);
    }
    setDark(s.masjidDark);
    _clock.set(board_format::detail::hm(now));
    _dateLine.set(board_format::dateLine(now, read(hijriServiceProvider), _language));
    _name.set(boardName(s.masjidName, s.locationLabel));
    _runningText.set(s.masjidRunningText.value_or(QString()).trimmed());
    followQr(s.masjidQrPath);
    _iqamah = effectiveIqamahMinutes(s.iqamahMinutes);
    _lastMinute = minute;
  }
  _seconds.set(QStringLiteral("%1").arg(now.time().second(), 2, 10, QLatin1Char('0')));

  const auto& times = timesFor(now.date());
  _hasPlace.set(times.has_value());
  if (!times) {
    _cells.set({});
    // Forgetting the state makes sure the cells are built again once times are available.
    _lastState.reset();
    _stale = false;
    return;
  }
  const BoardState state = boardStateAt(now, _iqamah, times->first, times->second);
  const bool tomorrow = masjid_view::detail::showsTomorrow(now, state);
  // The cells follow the state's prayer, phase and day, not its countdown.
  const bool sameCells = !fresh && _lastState && _lastState->prayer == state.prayer &&
                         _lastState->phase == state.phase && _lastState->target.date() == state.target.date() &&
                         _showsTomorrow.get() == tomorrow;
  _showsTomorrow.set(tomorrow);
  if (!sameCells) _cells.set(cellsOf(tomorrow ? times->second : times->first, state, _iqamah, *_texts));
  _lastState = state;
  // Made on every tick, unlike the cells, because the countdown in it changes each second.
  PhasePanel panel = phaseOf(state, *_texts);
  _phase.set(int(state.phase));
  _phaseHeading.set(std::move(panel.heading));
  _phaseBig.set(std::move(panel.big));
  _phaseSmall.set(std::move(panel.small));
  _phaseSmallHighlighted.set(panel.smallHighlighted);
  _stale = false;
}
