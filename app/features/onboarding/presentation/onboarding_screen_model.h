#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"
#include "app/domain/location/location_service.h"

#include <QFuture>
#include <QJSValue>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class OnboardingPlatform;

// The setup's pages in order; their names are the route's "step" values.
enum class OnboardingStep { language, location, prayer, reading, adhan, startup, features, done };
const QStringList& onboardingStepNames();

// The first-run setup's view model: the page shown and its moves, the country sources and the
// regional defaults, the location page's detection, the adhan page's own choices, and every write
// the pages make (each through SettingsController::mutate at once). Nothing is written on leaving;
// finishing writes "s.setupDone" = true.
class OnboardingScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The route's "step" (a step name, or empty): the page to open on; set once by the screen.
  Q_PROPERTY(QString initialStep READ initialStep WRITE setInitialStep NOTIFY indexChanged)
  Q_PROPERTY(int index READ index NOTIFY indexChanged)
  Q_PROPERTY(int count READ count CONSTANT)
  Q_PROPERTY(QString step READ step NOTIFY indexChanged)
  // "idle", "detecting", "found", "failed"; with the failure's kind ("denied", ...) and its text key.
  Q_PROPERTY(QString locState READ locState NOTIFY locationChanged)
  Q_PROPERTY(QString locError READ locError NOTIFY locationChanged)
  Q_PROPERTY(QString locErrorKey READ locErrorKey NOTIFY locationChanged)
  // The language card marked: the stored locale, "system" read as the system's language.
  Q_PROPERTY(QString effectiveLanguage READ effectiveLanguage NOTIFY settingsShown)
  // The calculation methods in page order, each the one role `method` { name, label, description,
  // recommended } keyed by its name.
  Q_PROPERTY(LiveListModel* methods READ methods CONSTANT)
  // { fajr: bool, ... }: whether each prayer's alert is on.
  Q_PROPERTY(QVariantMap prayersOn READ prayersOn NOTIFY settingsShown)
  Q_PROPERTY(QString adhanSound READ adhanSound NOTIFY adhanSoundChanged)
  // -1 not asked yet, 0 refused, 1 granted.
  Q_PROPERTY(int notifGranted READ notifGranted NOTIFY notifGrantedChanged)

 public:
  explicit OnboardingScreenModel(QObject* parent = nullptr);
  OnboardingScreenModel(StateContainer* container, QObject* parent = nullptr);
  ~OnboardingScreenModel() override;

  QString initialStep() const { return _initialStep; }
  void setInitialStep(const QString& step);
  int index() const { return _index; }
  int count() const { return 8; }
  QString step() const { return onboardingStepNames().at(_index); }
  QString locState() const { return _locState; }
  QString locError() const;
  QString locErrorKey() const;
  QString effectiveLanguage() const;
  LiveListModel* methods() const { return _methods.model(); }
  QVariantMap prayersOn() const;
  QString adhanSound() const { return enumName(_adhanSound); }
  int notifGranted() const { return _notifGranted ? (*_notifGranted ? 1 : 0) : -1; }

  // The setup's country: detected on this screen, else the network's, else the device's.
  std::optional<QString> country() const;
  std::optional<QString> networkCountry() const { return _networkCountry; }
  bool networkTried() const { return _networkTried; }

  // Moves; each answers once the page is shown (a move into the prayer or reading page first
  // applies the regional defaults and waits for them; a failed write there cancels the move).
  QFuture<void> goTo(int index);
  QFuture<void> next() { return goTo(_index + 1); }
  QFuture<void> back() { return goTo(_index - 1); }
  QFuture<void> skipAll();
  QFuture<void> finish();
  QFuture<void> applyDefaults(bool prayer, bool reading);
  QFuture<void> ensureNetworkCountry();
  QFuture<void> detect();
  QFuture<void> askNotifications();
  QFuture<void> loginYes();

  Q_INVOKABLE QJSValue goNext();
  Q_INVOKABLE QJSValue goBack();
  Q_INVOKABLE QJSValue skipSetup();
  Q_INVOKABLE QJSValue start();
  Q_INVOKABLE QJSValue detectLocation();
  Q_INVOKABLE QJSValue requestNotifications();
  Q_INVOKABLE QJSValue startAtLogin();
  Q_INVOKABLE void openLocationSettings();
  // A place was chosen by hand and saved (the place chooser saves it): the page shows it as found
  // and its country counts as detected for the regional defaults.
  Q_INVOKABLE void placeChosen(const QString& country);
  Q_INVOKABLE void openAppSettings();

  Q_INVOKABLE void chooseLanguage(const QString& code);
  Q_INVOKABLE void chooseCalcMethod(const QString& name);
  Q_INVOKABLE void chooseAsrMethod(const QString& name);
  Q_INVOKABLE void chooseScript(const QString& name);
  Q_INVOKABLE void setArabicSize(double px);
  Q_INVOKABLE void chooseTextScale(const QString& name);
  Q_INVOKABLE void chooseTheme(const QString& name);
  Q_INVOKABLE void setPrayerOn(const QString& prayer, bool on);
  Q_INVOKABLE void chooseAdhanSound(const QString& name);
  Q_INVOKABLE void setNewsOnHome(bool on);
  Q_INVOKABLE void setGoal(bool on);
  Q_INVOKABLE void setReciteAlong(bool on);

  // The label of a calculation method (_calcLabel) and its description key (_calcDesc).
  static QString _calcLabel(CalcMethod method, const AppLocalizations& l);
  static const char* _calcDesc(CalcMethod method);

 signals:
  void indexChanged();
  void locationChanged();
  void settingsShown();
  void adhanSoundChanged();
  void notifGrantedChanged();

 private:
  void init();
  QFuture<bool> change(std::function<SettingsState(const SettingsState&)> fn);
  QFuture<void> waitAtMost(QFuture<std::optional<QString>> lookup, std::chrono::milliseconds limit);

  QString _initialStep;
  int _index = 0;
  QString _locState = QStringLiteral("idle");
  std::optional<LocationDetectError> _locError;
  std::optional<QString> _detectedCountry, _networkCountry, _deviceCountry;
  QFuture<std::optional<QString>> _networkLookup;
  bool _networkTried = false;
  bool _prayerChosen = false;
  bool _scriptChosen = false;
  AdhanSound _adhanSound = AdhanSound::adzan;
  std::optional<bool> _notifGranted;
  std::shared_ptr<OnboardingPlatform> _platform;
  LiveList<QVariantMap> _methods{this,
                                 [](const QVariantMap& m) { return m.value(QStringLiteral("name")).toString(); },
                                 {{"method", [](const QVariantMap& m) { return QVariant(m); }}}};

  void rebuildMethods();
};
