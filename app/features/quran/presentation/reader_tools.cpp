/*
 * Turns a pace into a pixel step, moves the reader's list by it on every tick, and keeps the ayahs
 * picked in selection mode. Once started, the scroller holds its step fixed but reads the offset
 * afresh on each tick, so it continues from wherever the list stands. It reaches the list, the
 * settings and the timer only through what its constructor is given. The selection is a plain list
 * in order of choice, and its changes go out through one shared signal.
 */
#include "app/features/quran/presentation/reader_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace surah_reader {

std::array<int, 5> speedLadder(bool mushaf) {
  return mushaf ? std::array<int, 5>{8, 15, 25, 35, 50} : std::array<int, 5>{2, 4, 8, 15, 25};
}

int speedPresetLevel(double pace, bool mushaf) {
  const std::array<int, 5> ladder = speedLadder(mushaf);
  int best = 0;
  for (int i = 1; i < int(ladder.size()); ++i) {
    // The strict comparison keeps the earlier dot on a tie: on the list view's ladder a pace of 3
    // is 1 away from both 2 and 4 and gives dot 1.
    if (std::abs(ladder[i] - pace) < std::abs(ladder[best] - pace)) best = i;
  }
  return best + 1;
}

double autoScrollStep(std::vector<double> heights, double pace) {
  double height = kDefaultAyahHeight;
  if (!heights.empty()) {
    std::sort(heights.begin(), heights.end());
    // With an even count this is the upper of the two middle heights: 100, 200, 300 and 400 give
    // 300.
    height = heights[heights.size() / 2];
  }
  const double ayahsPerMinute = std::isfinite(pace) ? std::clamp(pace, 1.0, 120.0) : 1.0;
  const double secondsPerAyah = std::clamp(60.0 / ayahsPerMinute, 0.5, 60.0);
  // With the default 220 pixels and 8 ayahs a minute an ayah takes 7.5 s, so a tick moves 220 /
  // 7.5 * 0.032, about 0.94 pixels.
  return height / secondsPerAyah * kAutoScrollTickMs / 1000.0;
}

QString withoutEnablePrefix(QString text) {
  for (const QString& verb : {QStringLiteral("Enable "), QStringLiteral("Aktifkan ")}) {
    const qsizetype at = text.indexOf(verb);
    if (at >= 0) text.remove(at, verb.size());
  }
  return text;
}

}  // namespace surah_reader

namespace {

class TimerTicker final : public AutoScroller::Ticker {
 public:
  TimerTicker() {
    _timer.setInterval(surah_reader::kAutoScrollTickMs);
    _timer.setTimerType(Qt::PreciseTimer);
  }
  void start(std::function<void()> tick) override {
    // Without this a second start would leave two ticks on every timeout.
    QObject::disconnect(_connection);
    _connection = QObject::connect(&_timer, &QTimer::timeout, std::move(tick));
    _timer.start();
  }
  void stop() override {
    _timer.stop();
    QObject::disconnect(_connection);
  }

 private:
  QTimer _timer;
  QMetaObject::Connection _connection;
};

}  // namespace

std::unique_ptr<AutoScroller::Ticker> AutoScroller::timerTicker() { return std::make_unique<TimerTicker>(); }

AutoScroller::AutoScroller(Scroll scroll, Settings settings, std::unique_ptr<Ticker> ticker, QObject* parent)
    : QObject(parent), _scroll(std::move(scroll)), _settings(std::move(settings)), _ticker(std::move(ticker)) {}

// The running tick holds a bare pointer to this scroller, so it is cut off before the members go.
AutoScroller::~AutoScroller() { _ticker->stop(); }

QList<int> AutoScroller::ladder(bool mushaf) {
  const std::array<int, 5> values = surah_reader::speedLadder(mushaf);
  return QList<int>(values.begin(), values.end());
}

void AutoScroller::toggle() {
  if (_running) {
    stop();
  } else {
    start();
  }
}

void AutoScroller::start() {
  if (!_scroll.extent().attached) return;
  // Measured once: the ticks only add the step.
  _step = surah_reader::autoScrollStep(_scroll.heights(), _settings.pace());
  _ticker->start([this] { tick(); });
  _running = true;
  emit runningChanged();
}

void AutoScroller::stop() {
  if (!_running) return;
  _ticker->stop();
  _running = false;
  emit runningChanged();
}

void AutoScroller::tick() {
  const surah_reader::Geometry g = _scroll.extent();
  if (!g.attached) return;
  const double next = std::clamp(g.offset + _step, 0.0, g.maxExtent);
  // At offset 999.5 of 1000 a step of 0.94 is clamped to 1000, so the scroll ends at 999.5. A list
  // with nothing to scroll stops on its first tick.
  if (next >= g.maxExtent) {
    stop();
    return;
  }
  _scroll.jumpTo(next);
}

void AutoScroller::pickPace(int pace) {
  _settings.storePace(pace).then(this, [this](bool) {
    // The restart reads the pace just stored.
    if (!_running) return;
    stop();
    start();
  });
}

bool AyahSelection::contains(int ayah) const { return std::find(_ayahs.begin(), _ayahs.end(), ayah) != _ayahs.end(); }

void AyahSelection::start(int ayah) {
  _active = true;
  if (!contains(ayah)) _ayahs.push_back(ayah);
  emit changed();
}

void AyahSelection::toggle(int ayah) {
  const auto it = std::find(_ayahs.begin(), _ayahs.end(), ayah);
  if (it != _ayahs.end()) {
    _ayahs.erase(it);
  } else {
    _ayahs.push_back(ayah);
  }
  emit changed();
}

void AyahSelection::selectAll() {
  for (int ayah = 1; ayah <= _ayahCount; ++ayah) {
    // With 5 and 2 chosen in a surah of six ayahs the order becomes 5, 2, 1, 3, 4, 6.
    if (!contains(ayah)) _ayahs.push_back(ayah);
  }
  emit changed();
}

void AyahSelection::clear() {
  if (_ayahs.empty()) {
    end();
    return;
  }
  _ayahs.clear();
  emit changed();
}

void AyahSelection::end() {
  _active = false;
  _ayahs.clear();
  emit changed();
}

QStringList AyahSelection::verses(int surah) const {
  std::vector<int> sorted = _ayahs;
  // Sorting a copy leaves the order of choice alone, and sorting numbers puts 9 before 10.
  std::sort(sorted.begin(), sorted.end());
  QStringList out;
  for (int ayah : sorted) out << QStringLiteral("%1:%2").arg(surah).arg(ayah);
  return out;
}
