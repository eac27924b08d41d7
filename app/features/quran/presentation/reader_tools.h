#pragma once

#include "app/features/quran/presentation/surah_reader_rules.h"

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The reader's tools beside the reading itself: hands-free scrolling at a pace in ayahs per
// minute, and the selection of several ayahs for a playlist.
namespace surah_reader {

inline constexpr int kAutoScrollTickMs = 32;
// The item height assumed when no ayah item is laid out yet.
inline constexpr double kDefaultAyahHeight = 220;

// The paces the five speed dots stand for, in ayahs per minute: the list view's or the mushaf's.
std::array<int, 5> speedLadder(bool mushaf);
// The dot (1..5) of the ladder value nearest to the pace; on a tie the slower dot.
int speedPresetLevel(double pace, bool mushaf);
// The pixels one 32 ms tick moves: the median built item height (index ⌊n/2⌋ of the sorted
// heights, 220 with none) over the seconds an ayah takes. The pace is first held to 1..120 ayahs
// a minute, so a stored 0 or a negative pace still gives a finite, slow step.
double autoScrollStep(std::vector<double> heights, double pace);
// A switch's label without its leading verb: "Enable tajweed" reads "tajweed", "Aktifkan mode
// kertas" reads "mode kertas" (the first "Enable ", then the first "Aktifkan ", wherever they are).
QString withoutEnablePrefix(QString text);

}  // namespace surah_reader

// Hands-free scrolling of the reader. Start measures the built ayah items once and fixes the step;
// each 32 ms tick adds it to the offset and jumps there, and the last step before the end is not
// taken: the scroller stops instead. It also stops on a scroll by hand, when the window becomes
// active again, on a new surah and when it is destroyed.
class AutoScroller : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the reader's model owns it")
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)

 public:
  // What the scroller moves (the reader's list; tests give fakes). `extent` is cheap: the offset
  // and the scroll range without measuring any item. `heights` measures the built items.
  struct Scroll {
    std::function<surah_reader::Geometry()> extent;
    std::function<std::vector<double>()> heights;
    std::function<void(double offset)> jumpTo;
  };
  // The periodic timer (tests fire it by hand).
  struct Ticker {
    virtual ~Ticker() = default;
    virtual void start(std::function<void()> tick) = 0;
    virtual void stop() = 0;
  };
  // The pace, read once at each start; and how a picked pace is stored (answers once written).
  struct Settings {
    std::function<double()> pace;
    std::function<QFuture<bool>(int pace)> storePace;
  };

  AutoScroller(Scroll scroll, Settings settings, std::unique_ptr<Ticker> ticker, QObject* parent = nullptr);
  // A precise 32 ms timer.
  static std::unique_ptr<Ticker> timerTicker();
  ~AutoScroller() override;

  bool running() const { return _running; }
  double step() const { return _step; }

  // The dots: the paces they stand for, and the one lit for a pace.
  Q_INVOKABLE static QList<int> ladder(bool mushaf);
  Q_INVOKABLE static int level(double pace, bool mushaf) { return surah_reader::speedPresetLevel(pace, mushaf); }

  // Starts when stopped (nothing happens while the list has no position), stops when running.
  Q_INVOKABLE void toggle();
  Q_INVOKABLE void stop();
  // A speed dot: stores the pace and, once it is stored, restarts a scroll that is running then.
  Q_INVOKABLE void pickPace(int pace);
  // One tick of the timer.
  void tick();

 signals:
  void runningChanged();

 private:
  void start();

  Scroll _scroll;
  Settings _settings;
  std::unique_ptr<Ticker> _ticker;
  bool _running = false;
  double _step = 0;
};

// The ayahs chosen in selection mode, in the order they were chosen, without duplicates.
class AyahSelection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the reader's model owns it")
  Q_PROPERTY(bool active READ active NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  explicit AyahSelection(QObject* parent = nullptr) : QObject(parent) {}

  bool active() const { return _active; }
  int count() const { return int(_ayahs.size()); }
  const std::vector<int>& ayahs() const { return _ayahs; }
  // The surah's length, for select all.
  void setAyahCount(int n) { _ayahCount = n; }

  bool contains(int ayah) const;
  // A long press: selection mode with this ayah chosen.
  Q_INVOKABLE void start(int ayah);
  // A tap while selecting: chooses or drops the ayah; dropping the last keeps selection mode.
  Q_INVOKABLE void toggle(int ayah);
  // Every ayah of the surah; those chosen already keep their place.
  Q_INVOKABLE void selectAll();
  // Drops every ayah; with none chosen it ends selection mode.
  Q_INVOKABLE void clear();
  Q_INVOKABLE void end();
  // The chosen ayahs of `surah` as "S:A", in reading order, for the playlist sheet.
  Q_INVOKABLE QStringList verses(int surah) const;

 signals:
  void changed();

 private:
  bool _active = false;
  std::vector<int> _ayahs;
  int _ayahCount = 0;
};
