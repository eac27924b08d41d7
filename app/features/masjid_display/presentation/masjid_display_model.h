#pragma once

#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/features/masjid_display/data/board_schedule.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/full_screen_route.h"

#include <QColor>
#include <QDate>
#include <QQmlParserStatus>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class PeriodTicker;

namespace masjid_view::detail {

// The board's length unit: u = W / 60 in portrait (H > W), else H / 100, kept within 4 ... 14.
struct BoardUnit {
  bool portrait = false;
  double u = 4;
  bool operator==(const BoardUnit&) const = default;
};
BoardUnit unitFor(double width, double height);

// The board's six colours and what is made of them.
struct BoardPalette {
  QColor background, text, muted, accent, seconds, highlight, surface, currentFill, controlFill;
};
BoardPalette paletteOf(bool dark);

// One of the six cells: fajr, sunrise, dhuhr, asr, maghrib, isha.
struct BoardCell {
  QString prayer;
  QString label;         // upper case; the Jumu'ah label for Friday's dhuhr
  QString time;          // "Hm"
  QString iqamahLine;    // "Iqamah 05:27"; a blank for sunrise and the Jumu'ah cell
  bool current = false;  // filled: the board's prayer on the day it counts down to
  bool marked = false;   // outlined: the board's prayer
  bool sunrise = false;
  bool operator==(const BoardCell&) const = default;
};
std::vector<BoardCell> cellsOf(const PrayerTimes& times, const BoardState& state, const IqamahMinutesMap& iqamah,
                               const AppLocalizations& texts);

// The phase panel's three lines; `big` is empty during the prayer.
struct PhasePanel {
  QString heading, big, small;
  bool smallHighlighted = false;  // the iqamah countdown's call to straighten the rows
  bool operator==(const PhasePanel&) const = default;
};
// The Jumu'ah label for Friday's dhuhr, else the prayer's name.
QString prayerLabel(const BoardState& state, const AppLocalizations& texts);
PhasePanel phaseOf(const BoardState& state, const AppLocalizations& texts);

// The board shows the next day's times while it counts down to a moment of another day.
inline bool showsTomorrow(const QDateTime& now, const BoardState& state) {
  return state.target.date().day() != now.date().day();
}

// The mosque's name when set and not blank (as stored), else the place's label, else empty.
QString boardName(const std::optional<QString>& masjidName, const std::optional<QString>& locationLabel);

}  // namespace masjid_view::detail

// The full-screen masjid display: the board of the current second for a prayer hall, with its
// overlay controls. Repainted just after each whole second of the clock and on every change of
// the settings, the Hijri corrections or the language; each text has its own signal, so a second
// redraws only what changed. While it exists the display is kept awake and the window is full
// screen (while its route is on top); both are given back at its end, however it is left.
class MasjidDisplayModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY dateLineChanged)
  Q_PROPERTY(QString clock READ clock NOTIFY clockChanged)
  Q_PROPERTY(QString seconds READ seconds NOTIFY secondsChanged)
  Q_PROPERTY(int phase READ phase NOTIFY phaseChanged)  // BoardPhase
  Q_PROPERTY(QString phaseHeading READ phaseHeading NOTIFY phaseHeadingChanged)
  Q_PROPERTY(QString phaseBig READ phaseBig NOTIFY phaseBigChanged)
  Q_PROPERTY(QString phaseSmall READ phaseSmall NOTIFY phaseSmallChanged)
  Q_PROPERTY(bool phaseSmallHighlighted READ phaseSmallHighlighted NOTIFY phaseSmallHighlightedChanged)
  Q_PROPERTY(bool showsTomorrow READ showsTomorrow NOTIFY showsTomorrowChanged)
  Q_PROPERTY(QString runningText READ runningText NOTIFY runningTextChanged)
  // A file URL while a file exists at the stored path, else empty.
  Q_PROPERTY(QString qrSource READ qrSource NOTIFY qrSourceChanged)
  // prayer, label, time, iqamahLine, current, marked, sunrise
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)
  Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
  Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)

  Q_PROPERTY(bool dark READ dark NOTIFY paletteChanged)
  Q_PROPERTY(QColor background READ background NOTIFY paletteChanged)
  Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
  Q_PROPERTY(QColor muted READ muted NOTIFY paletteChanged)
  Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)
  Q_PROPERTY(QColor secondsColor READ secondsColor NOTIFY paletteChanged)
  Q_PROPERTY(QColor highlight READ highlight NOTIFY paletteChanged)
  Q_PROPERTY(QColor surface READ surface NOTIFY paletteChanged)
  Q_PROPERTY(QColor currentFill READ currentFill NOTIFY paletteChanged)
  Q_PROPERTY(QColor controlFill READ controlFill NOTIFY paletteChanged)

 public:
  using KeepAwake = std::function<void(bool)>;
  explicit MasjidDisplayModel(QObject* parent = nullptr);
  // Tests: their own container, keep-awake switch and the controls' hiding delay.
  MasjidDisplayModel(StateContainer* container, KeepAwake keepAwake, int hideAfterMs, QObject* parent = nullptr);
  ~MasjidDisplayModel() override;

  bool hasPlace() const { return _hasPlace; }
  QString name() const { return _name; }
  QString dateLine() const { return _dateLine; }
  QString clock() const { return _clock; }
  QString seconds() const { return _seconds; }
  int phase() const { return _phase; }
  QString phaseHeading() const { return _phaseHeading; }
  QString phaseBig() const { return _phaseBig; }
  QString phaseSmall() const { return _phaseSmall; }
  bool phaseSmallHighlighted() const { return _phaseSmallHighlighted; }
  bool showsTomorrow() const { return _showsTomorrow; }
  QString runningText() const { return _runningText; }
  QString qrSource() const { return _qrSource; }
  LiveListModel* cells() const { return _cells.model(); }
  bool controlsVisible() const { return _controlsVisible; }
  bool fullScreen() const { return _fullScreen->isOn(); }

  bool dark() const { return _dark; }
  QColor background() const { return _palette.background; }
  QColor text() const { return _palette.text; }
  QColor muted() const { return _palette.muted; }
  QColor accent() const { return _palette.accent; }
  QColor secondsColor() const { return _palette.seconds; }
  QColor highlight() const { return _palette.highlight; }
  QColor surface() const { return _palette.surface; }
  QColor currentFill() const { return _palette.currentFill; }
  QColor controlFill() const { return _palette.controlFill; }

  // The unit and orientation of a board `width` × `height`.
  Q_INVOKABLE static double unit(double width, double height) { return masjid_view::detail::unitFor(width, height).u; }
  Q_INVOKABLE static bool portrait(double width, double height) {
    return masjid_view::detail::unitFor(width, height).portrait;
  }

  // Shows the controls and hides them again 3 s after the last call.
  Q_INVOKABLE void reveal();
  // The opposite palette of the one shown.
  Q_INVOKABLE void toggleTheme();
  // Back to the previous screen, or to "/more" with nothing behind.
  Q_INVOKABLE void leave();
  // To the display's settings: this screen is popped; the settings are pushed unless they are
  // the screen it was opened from (which is then on top again).
  Q_INVOKABLE void openSettings();

  // The screen opened: controls shown, keep-awake on, the ticker started, full screen asked for.
  void open();
  // One repaint at the clock's current moment (the ticker calls it).
  void tick();
  bool ticking() const;

  void classBegin() override {}
  void componentComplete() override { open(); }

 signals:
  void hasPlaceChanged();
  void nameChanged();
  void dateLineChanged();
  void clockChanged();
  void secondsChanged();
  void phaseChanged();
  void phaseHeadingChanged();
  void phaseBigChanged();
  void phaseSmallChanged();
  void phaseSmallHighlightedChanged();
  void showsTomorrowChanged();
  void runningTextChanged();
  void qrSourceChanged();
  void controlsVisibleChanged();
  void fullScreenChanged();
  void paletteChanged();

 private:
  void setUp();
  void setDark(bool dark);
  void followQr(const std::optional<QString>& path);
  // Today's and tomorrow's times for `today`, computed again only when the day or the settings
  // changed.
  const std::optional<std::pair<PrayerTimes, PrayerTimes>>& timesFor(QDate today);

  KeepAwake _keepAwake;
  bool _opened = false;
  bool _ended = false;
  PeriodTicker* _ticker = nullptr;
  QTimer _hideTimer;
  FullScreenRoute* _fullScreen = nullptr;

  struct TimesKey {
    QDate day;
    const void* settings = nullptr;
    bool operator==(const TimesKey&) const = default;
  };
  TimesKey _timesKey;
  std::optional<std::pair<PrayerTimes, PrayerTimes>> _times;

  // What a plain second does not change: made again on a new minute or when `_stale`.
  bool _stale = true;
  QDateTime _lastMinute;
  QString _language;
  std::optional<AppLocalizations> _texts;
  IqamahMinutesMap _iqamah;
  std::optional<BoardState> _lastState;

  std::optional<QString> _qrPath;  // the last path tested
  bool _qrTested = false;

  bool _dark = true;
  masjid_view::detail::BoardPalette _palette;
  bool _controlsVisible = false;
  VmValue<bool> _hasPlace{this, &MasjidDisplayModel::hasPlaceChanged};
  VmValue<QString> _name{this, &MasjidDisplayModel::nameChanged};
  VmValue<QString> _dateLine{this, &MasjidDisplayModel::dateLineChanged};
  VmValue<QString> _clock{this, &MasjidDisplayModel::clockChanged};
  VmValue<QString> _seconds{this, &MasjidDisplayModel::secondsChanged};
  VmValue<int> _phase{this, &MasjidDisplayModel::phaseChanged};
  VmValue<QString> _phaseHeading{this, &MasjidDisplayModel::phaseHeadingChanged};
  VmValue<QString> _phaseBig{this, &MasjidDisplayModel::phaseBigChanged};
  VmValue<QString> _phaseSmall{this, &MasjidDisplayModel::phaseSmallChanged};
  VmValue<bool> _phaseSmallHighlighted{this, &MasjidDisplayModel::phaseSmallHighlightedChanged};
  VmValue<bool> _showsTomorrow{this, &MasjidDisplayModel::showsTomorrowChanged};
  VmValue<QString> _runningText{this, &MasjidDisplayModel::runningTextChanged};
  VmValue<QString> _qrSource{this, &MasjidDisplayModel::qrSourceChanged};
  LiveList<masjid_view::detail::BoardCell> _cells;
};
