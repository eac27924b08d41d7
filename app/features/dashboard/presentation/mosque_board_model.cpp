/*
 * Drives a live prayer board: each tick reads the clock, the settings and the day's prayer times,
 * has homeBoardFrame compute one frame, and spreads that frame over the fields QML binds to.
 * Changes of language, settings, Hijri service or prayer day go through the same tick(), so a
 * repaint takes one path. The object's lifetime brackets the display's keep-awake switch.
 */
#include "app/features/dashboard/presentation/mosque_board_model.h"

#include "app/core/device/device_channel.h"
#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/l10n/localization_scope.h"

MosqueBoardModel::MosqueBoardModel(QObject* parent)
    : MosqueBoardModel(
          StateContainer::instance(), [](bool on) { DeviceChannel::keepScreenOn(on); }, parent) {}

MosqueBoardModel::MosqueBoardModel(StateContainer* container, KeepAwake keepAwake, QObject* parent)
    : ViewModel(container, parent),
      _keepAwake(std::move(keepAwake)),
      _cells(this, [](const HomeBoardCell& c) { return c.prayer; },
             {{"prayer", [](const HomeBoardCell& c) { return c.prayer; }},
              {"time", [](const HomeBoardCell& c) { return c.time; }},
              {"isNext", [](const HomeBoardCell& c) { return c.isNext; }},
              {"isPast", [](const HomeBoardCell& c) { return c.isPast; }},
              {"isSunrise", [](const HomeBoardCell& c) { return c.isSunrise; }}}) {
  if (_keepAwake) _keepAwake(true);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &MosqueBoardModel::tick);
  onChange([this] { tick(); }, settingsStateProvider, hijriServiceProvider, prayerDayProvider);
  // A new clock (a test's) restarts the ticker on it.
  onChange(
      [this] {
        // The ticker is made only in this callback, which is why ticking() copes with a null
        // pointer. The old one goes first, or two tickers would repaint the board.
        delete _ticker;
        _ticker = new SecondTicker(
            read(clockProvider), [this](const QDateTime&) { tick(); }, this);
        _ticker->tick();
      },
      clockProvider);
}

bool MosqueBoardModel::ticking() const { return _ticker && _ticker->isArmed(); }

MosqueBoardModel::~MosqueBoardModel() {
  // The ticker's callback captures this and writes the value fields, so it must go before they do;
  // QObject deletes children only in its own destructor, after these fields are gone.
  delete _ticker;
  _ticker = nullptr;
  if (_keepAwake) _keepAwake(false);
}

void MosqueBoardModel::tick() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  // Read once, so the clock text, the countdown and the past and next marks of a frame belong to
  // the same instant.
  const QDateTime now = readClock(read(clockProvider));
  _locationLabel.set(settings->locationLabel.value_or(QString()).trimmed());
  HomeBoardFrame frame = homeBoardFrame(now, timesOf(read(prayerDayProvider)), read(hijriServiceProvider),
                                        LocalizationScope::instance()->language());
  _cells.set(frame.cells);
  _clock.set(std::move(frame.clock));
  _seconds.set(std::move(frame.seconds));
  _dateLine.set(std::move(frame.dateLine));
  _hasTimes.set(frame.hasTimes);
  _hasNext.set(frame.hasNext);
  _nextPrayer.set(std::move(frame.nextPrayer));
  _nextTime.set(std::move(frame.nextTime));
  _countdown.set(std::move(frame.countdown));
}
