#pragma once

#include "app/core/theme/app_theme.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/quran_text.h"
#include "app/features/quran/presentation/present/present_theme.h"
#include "app/platform/full_screen_route.h"
#include "app/shared_ui/share_ayah.h"

#include <QColor>
#include <QFuture>
#include <QQmlParserStatus>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

class Router;

namespace present {

// What a key or a control does on the presentation.
enum class Action { none, next, previous, nextTheme, toggleTranslation, blackout, larger, smaller, leave };

struct KeyBinding {
  int key;  // Qt::Key
  Action action;
};

// The keys of the presentation (a keypad key has the same code as the main one): forward is
// Page Down, Space, Down and the left arrow, back is Page Up, Up and the right arrow, as a book
// read right to left turns.
std::span<const KeyBinding> keyTable();
// The action of a key, none for a key the presentation leaves to others.
Action actionForKey(int key);

inline constexpr double kMinScale = 0.6;
inline constexpr double kMaxScale = 1.8;
inline constexpr int kHideControlsMs = 3000;

}  // namespace present

// The presentation's state: the ayah shown, the loaded surahs, the theme, translation, blackout,
// size and the control bar's visibility, and the window's full screen while the screen is there.
//
//   PresentScreenModel { id: vm; surah: root.surah; ayah: root.ayah }
//   Keys.onPressed: event => event.accepted = vm.handleKey(event.key)
//
// A move loads the surah it goes to (kept while the screen is open) and shows the ayah once the
// list is there; only the latest move is shown, so a load that finishes after a later move is
// dropped. Until the shown surah has loaded, moves do nothing; a failed load leaves an empty
// stage and is tried again by the next move.
class PresentScreenModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  // The route's parameters.
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY requestChanged)
  Q_PROPERTY(QVariant ayah READ ayahVariant WRITE setAyahVariant NOTIFY requestChanged)

  Q_PROPERTY(int shownSurah READ shownSurah NOTIFY shownChanged)
  Q_PROPERTY(int shownAyah READ shownAyah NOTIFY shownChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY shownChanged)       // the shown surah's list is there
  Q_PROPERTY(int ayahCount READ ayahCount NOTIFY shownChanged)  // 0 while not loaded
  Q_PROPERTY(bool hasAyah READ hasAyah NOTIFY shownChanged)
  Q_PROPERTY(QString arabic READ arabic NOTIFY shownChanged)
  Q_PROPERTY(QString translation READ translation NOTIFY shownChanged)  // "" in Arabic
  Q_PROPERTY(QString reference READ reference NOTIFY shownChanged)
  Q_PROPERTY(QString progress READ progress NOTIFY shownChanged)  // "83 / 83"
  // The Arabic and translation of the ayahs a move forward and back would show, where their
  // surah is loaded (the stage lays them out ahead).
  Q_PROPERTY(QStringList neighbours READ neighbours NOTIFY shownChanged)
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontFamilyChanged)

  Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
  Q_PROPERTY(QColor background READ background NOTIFY themeChanged)
  // What fills the screen: black during a blackout, else the theme's background.
  Q_PROPERTY(QColor ground READ ground NOTIFY groundChanged)
  Q_PROPERTY(QColor arabicColor READ arabicColor NOTIFY themeChanged)
  Q_PROPERTY(QColor translationColor READ translationColor NOTIFY themeChanged)
  Q_PROPERTY(QColor mutedColor READ mutedColor NOTIFY themeChanged)
  Q_PROPERTY(QColor helpColor READ helpColor NOTIFY themeChanged)
  // The round control buttons' ground: at rest, and under the pointer or chosen.
  Q_PROPERTY(QColor controlFill READ controlFill NOTIFY themeChanged)
  Q_PROPERTY(QColor controlFillActive READ controlFillActive NOTIFY themeChanged)

  Q_PROPERTY(bool showTranslation READ showTranslation NOTIFY showTranslationChanged)
  Q_PROPERTY(bool blackout READ blackout NOTIFY blackoutChanged)
  Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
  Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
  Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)

 public:
  using Loader = std::function<QFuture<QList<Ayah>>(int surah)>;
  // Starts a one-shot timer of `ms` that calls `fire`; returns the function that cancels it.
  using TimerStart = std::function<std::function<void()>(int ms, std::function<void()> fire)>;

  explicit PresentScreenModel(QObject* parent = nullptr);
  // Tests: their own container, surah loader and timers.
  PresentScreenModel(StateContainer* container, Loader loader, TimerStart timers, QObject* parent = nullptr);
  ~PresentScreenModel() override;

  int surah() const { return _requestedSurah; }
  void setSurah(int surah);
  QVariant ayahVariant() const { return _requestedAyah; }
  void setAyahVariant(const QVariant& ayah);

  int shownSurah() const { return _surah; }
  int shownAyah() const { return _ayah; }
  bool loaded() const { return shownList() != nullptr; }
  int ayahCount() const;
  bool hasAyah() const { return shownEntry() != nullptr; }
  QString arabic() const { return _payload.arabic; }
  QString translation() const { return _payload.translation; }
  QString reference() const { return _payload.reference; }
  QString progress() const;
  QStringList neighbours() const;
  QString language() const { return _language; }
  QString fontFamily() const { return _fontFamily; }
  // The copy text of the shown ayah ("" when none), for the citation target.
  Q_INVOKABLE QString copyText() const;

  QString theme() const { return present::themeName(_theme); }
  PresentTheme currentTheme() const { return _theme; }
  QColor background() const { return _colors.background; }
  QColor ground() const { return _blackout ? QColor(Qt::black) : _colors.background; }
  QColor arabicColor() const { return _colors.arabic; }
  QColor translationColor() const { return _colors.translation; }
  QColor mutedColor() const { return _colors.muted; }
  QColor helpColor() const { return _colors.help; }
  QColor controlFill() const { return AppTheme::withAlpha(_colors.muted, 0.18); }
  QColor controlFillActive() const { return AppTheme::withAlpha(_colors.muted, 0.32); }

  bool showTranslation() const { return _showTranslation; }
  bool blackout() const { return _blackout; }
  double scale() const { return _scale; }
  bool controlsVisible() const { return _controlsVisible; }
  bool fullScreen() const { return _fullScreen->isOn(); }

  // A key press (or its repeat): true when the presentation handled (and so consumes) it.
  Q_INVOKABLE bool handleKey(int key);
  // A tap on the stage at x of a stage `width` wide: shows the controls, then the left half goes
  // forward and the right half back.
  Q_INVOKABLE void tap(double x, double width);
  // Shows the controls and hides them again 3 s after the last call.
  Q_INVOKABLE void reveal();
  Q_INVOKABLE void next();
  Q_INVOKABLE void previous();
  Q_INVOKABLE void nextTheme();
  Q_INVOKABLE void toggleTranslation();
  Q_INVOKABLE void resize(double delta);
  Q_INVOKABLE void setBlackout(bool on);
  // Back to the previous screen, or to "/quran" with nothing behind.
  Q_INVOKABLE void leave();

  // The screen opened: controls shown, the surah loading, full screen, the stored theme. QML
  // calls it through componentComplete; tests after setting the route's parameters.
  void open();
  void goTo(int surah, int ayah);

  void classBegin() override {}
  void componentComplete() override { open(); }

 signals:
  void requestChanged();
  void shownChanged();
  void languageChanged();
  void fontFamilyChanged();
  void themeChanged();
  void groundChanged();
  void showTranslationChanged();
  void blackoutChanged();
  void scaleChanged();
  void controlsVisibleChanged();
  void fullScreenChanged();

 private:
  void setUp();
  void followSettings();
  void followRecitation();
  void show(int surah, int ayah);
  void refreshPayload();
  void run(present::Action action);
  const QList<Ayah>* shownList() const;
  const Ayah* shownEntry() const;
  // The ayah a move forward (+1) or back (-1) would show, when its surah is loaded.
  const Ayah* neighbour(int direction) const;

  Loader _loader;
  TimerStart _timers;
  bool _opened = false;
  int _requestedSurah = 1;
  QVariant _requestedAyah;

  std::map<int, QList<Ayah>> _cache;
  int _surah = 1;
  int _ayah = 1;
  quint64 _navigation = 0;  // the latest move; an older load's answer is dropped
  bool _loading = false;    // the latest move's load is on its way
  bool _failed = false;     // the latest move's load failed: the next move tries it again
  SharePayload _payload;
  QString _language = QStringLiteral("en");
  QString _fontFamily = QStringLiteral("Amiri Quran");

  PresentTheme _theme = PresentTheme::dark;
  PresentColors _colors = present::colorsOf(PresentTheme::dark);
  bool _showTranslation = true;
  bool _blackout = false;
  double _scale = 1.0;
  bool _controlsVisible = true;
  std::function<void()> _cancelHide;

  FullScreenRoute* _fullScreen = nullptr;
  std::optional<std::pair<int, int>> _reciting;
  std::shared_ptr<Router> _router;
};
