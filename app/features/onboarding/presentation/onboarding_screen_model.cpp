/*
 * Drives the first-run setup: it moves through the named steps, pre-fills what is usual in the
 * user's country and stores the choices through the settings controller. The country comes from a
 * detected or chosen place, the network lookup begun in init() or the device. goTo() stores the
 * matching defaults before it shows the prayer or reading step, leaving alone what the user has
 * chosen there. Slow work is chained on futures with this object as context, so continuations run
 * on its thread and not after its destruction.
 */
#include "app/features/onboarding/presentation/onboarding_screen_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/diag.h"
#include "app/core/viewmodel/js_promise.h"
#include "app/domain/location/travel_check.h"
#include "app/domain/onboarding/onboarding_gate.h"
#include "app/domain/prayer/calc_method_labels.h"
#include "app/features/onboarding/data/regional_defaults.h"
#include "app/features/onboarding/presentation/onboarding_platform.h"
#include "app/l10n/localization_scope.h"
#include "app/platform/login_item.h"

#include <QFutureWatcher>
#include <QPromise>

#include <algorithm>

Q_LOGGING_CATEGORY(lcOnboarding, "tavrel.onboarding", QtInfoMsg)

namespace {
const QStringList kPrayers = {QStringLiteral("fajr"), QStringLiteral("dhuhr"), QStringLiteral("asr"),
                              QStringLiteral("maghrib"), QStringLiteral("isha")};

// A code of two letters, upper-cased; anything else is no country.
std::optional<QString> countryCode(const std::optional<QString>& code) {
  if (!code) return std::nullopt;
  const QString c = code->trimmed().toUpper();
  // After upper-casing, a letter not above 'Z' is one of A to Z, so accented and non-Latin letters
  // fail here: " id " gives "ID", while "IDN", "I1" and "ÉA" give no country.
  if (c.size() != 2 || !c[0].isLetter() || !c[1].isLetter() || c[0].unicode() > 'Z' || c[1].unicode() > 'Z') {
    return std::nullopt;
  }
  return c;
}
}  // namespace

const QStringList& onboardingStepNames() {
  static const QStringList names = {QStringLiteral("language"), QStringLiteral("location"), QStringLiteral("prayer"),
                                    QStringLiteral("reading"),  QStringLiteral("adhan"),    QStringLiteral("startup"),
                                    QStringLiteral("features"), QStringLiteral("done")};
  return names;
}

OnboardingScreenModel::OnboardingScreenModel(QObject* parent) : ViewModel(parent) { init(); }

OnboardingScreenModel::OnboardingScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent) {
  init();
}

OnboardingScreenModel::~OnboardingScreenModel() = default;

// Both constructors end here. The lookup is started before the user reaches a step that needs the
// country, so goTo() often has little or nothing left to wait for.
void OnboardingScreenModel::init() {
  _platform = read(onboardingPlatformProvider);
  _deviceCountry = countryCode(read(deviceCountryProvider));
  // The network lookup starts now; its answer is kept whenever it arrives.
  try {
    _networkLookup = _platform->networkCountryCode();
  } catch (...) {
    // A throw at the call becomes a failed future, so the watcher below and ensureNetworkCountry()
    // meet one kind of failure.
    _networkLookup = QtFuture::makeExceptionalFuture<std::optional<QString>>(std::current_exception());
  }
  auto* watcher = new QFutureWatcher<std::optional<QString>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    try {
      // A cancelled lookup finishes without a result, so the count is tested before result() is
      // called.
      if (watcher->future().resultCount() > 0) {
        if (auto code = countryCode(watcher->future().result())) _networkCountry = code;
      }
    } catch (...) {
      // A failed lookup gives no country.
    }
  });
  watcher->setFuture(_networkLookup);
  if (read(settingsControllerProvider)->state()->locationLat) _locState = QStringLiteral("found");
  // Marks the setup as begun before any step stores a setting; if it is left halfway,
  // needsOnboarding() finds the stored false and still answers true.
  if (const auto& prefs = read(sharedPrefsProvider)) markSetupStarted(*prefs);
  // settingsShown is the one signal that rebuilds the method list. Settings changes, a language
  // change (the labels are translated), a finished detection and a chosen place all go through it.
  connect(this, &OnboardingScreenModel::settingsShown, this, &OnboardingScreenModel::rebuildMethods);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this,
          &OnboardingScreenModel::settingsShown);
  onChange([this] { emit settingsShown(); }, settingsStateProvider);
}

// Jumps straight to the step, without the defaults goTo() stores first; an unknown name gives the
// first step. The same name given again is ignored, so it does not pull the user back from a later
// step.
void OnboardingScreenModel::setInitialStep(const QString& step) {
  if (_initialStep == step) return;
  _initialStep = step;
  const qsizetype at = onboardingStepNames().indexOf(step);
  _index = at < 0 ? 0 : int(at);
  emit indexChanged();
}

QString OnboardingScreenModel::locError() const { return _locError ? errorName(*_locError) : QString(); }

QString OnboardingScreenModel::locErrorKey() const {
  if (!_locError) return {};
  switch (*_locError) {
    case LocationDetectError::denied: return QStringLiteral("obLocDenied");
    case LocationDetectError::deniedForever: return QStringLiteral("obLocDeniedForever");
    case LocationDetectError::serviceDisabled: return QStringLiteral("obLocServiceOff");
    case LocationDetectError::timeout: return QStringLiteral("obLocTimeout");
    default: break;
  }
  return QStringLiteral("obLocUnsupported");
}

// The stored "system" is resolved here: an Indonesian or Arabic system gives "id" or "ar", and
// another one, such as French, gives "en".
QString OnboardingScreenModel::effectiveLanguage() const {
  const QString locale = read(settingsControllerProvider)->state()->locale;
  if (locale != u"system") return locale;
  const QString system = AppLocalizations::canonicalLanguageCode(QLocale::system());
  return system == u"id" || system == u"ar" ? system : QStringLiteral("en");
}

// The most precise source wins: the detected or chosen place, then the network address, then the
// device's own country. With a device set to US and a network answer of SG, the result is SG until
// a place is found.
std::optional<QString> OnboardingScreenModel::country() const {
  if (_detectedCountry) return _detectedCountry;
  if (_networkCountry) return _networkCountry;
  return _deviceCountry;
}

// The same names as the prayer settings' method list.
QString OnboardingScreenModel::_calcLabel(CalcMethod method, const AppLocalizations& l) {
  return calcMethodLabel(method, l);
}

const char* OnboardingScreenModel::_calcDesc(CalcMethod method) {
  switch (method) {
    case CalcMethod::muslimWorldLeague: return "calcMwlDesc";
    case CalcMethod::isna: return "calcIsnaDesc";
    case CalcMethod::egyptian: return "calcEgyptianDesc";
    case CalcMethod::ummAlQura: return "calcUmmAlQuraDesc";
    case CalcMethod::karachi: return "calcKarachiDesc";
    case CalcMethod::tehran: return "calcTehranDesc";
    case CalcMethod::singapore: return "calcSingaporeDesc";
  }
  return "";
}

// Puts the country's method first and the others after it in a fixed order, without repeating it.
// For SG that is singapore, then muslimWorldLeague, isna and so on, seven rows in all; with no
// known country muslimWorldLeague leads. A new CalcMethod must be added to the loop below and to
// _calcDesc().
void OnboardingScreenModel::rebuildMethods() {
  const AppLocalizations l = AppLocalizations::of(this);
  const CalcMethod recommended = regionalDefaults(country()).calcMethod;
  std::vector<QVariantMap> list;
  auto add = [&](CalcMethod m) {
    list.push_back(QVariantMap{{QStringLiteral("name"), enumName(m)},
                               {QStringLiteral("label"), _calcLabel(m, l)},
                               {QStringLiteral("description"), l.t(_calcDesc(m))},
                               {QStringLiteral("recommended"), m == recommended}});
  };
  add(recommended);
  for (CalcMethod m : {CalcMethod::muslimWorldLeague, CalcMethod::isna, CalcMethod::egyptian, CalcMethod::ummAlQura,
                       CalcMethod::karachi, CalcMethod::tehran, CalcMethod::singapore}) {
    if (m != recommended) add(m);
  }
  _methods.set(list);
}

QVariantMap OnboardingScreenModel::prayersOn() const {
  const SettingsStatePtr s = read(settingsControllerProvider)->state();
  QVariantMap on;
  for (const QString& p : kPrayers) on.insert(p, s->prefFor(p).sound != AdhanSound::off);
  return on;
}

// The way every settings change of this model takes. A throw while reading the controller or
// calling mutate() comes back as a failed future, so it does not escape into the choice slots,
// which drop the future, or break the chains built on it.
QFuture<bool> OnboardingScreenModel::change(std::function<SettingsState(const SettingsState&)> fn) {
  try {
    return read(settingsControllerProvider)->mutate(std::move(fn));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<bool>(std::current_exception());
  }
}

// --- Moves -------------------------------------------------------------------------------------

QFuture<void> OnboardingScreenModel::goTo(int target) {
  // A target outside the steps is pulled to the nearest end, so -1 gives the first step.
  const int i = std::clamp(target, 0, count() - 1);
  QFuture<void> before = QtFuture::makeReadyFuture();
  if (onboardingStepNames().at(i) == u"prayer") before = applyDefaults(true, false);
  if (onboardingStepNames().at(i) == u"reading") before = applyDefaults(false, true);
  // The index moves after the defaults are stored, so the page opens with them in place. If
  // storing fails, this continuation is skipped, the step stays and the failure passes to the
  // caller. Going back to the prayer or reading step takes the same path.
  return before.then(this, [this, i] {
    if (_index == i) return;
    _index = i;
    emit indexChanged();
  });
}

// Stores both groups of defaults before finishing, so a skipped setup still leaves settings that
// suit the country. If they cannot be stored, finish() is not reached and the setup is not marked
// done.
QFuture<void> OnboardingScreenModel::skipAll() {
  return applyDefaults(true, true).then(this, [this] { return finish(); }).unwrap();
}

QFuture<void> OnboardingScreenModel::finish() {
  if (const auto& prefs = read(sharedPrefsProvider)) {
    // A refused write is logged and the user still goes home; the flag then keeps its earlier
    // value.
    if (!markSetupDone(*prefs))
      diag(lcOnboarding(), "storing the finished setup failed", QStringLiteral("s.setupDone"));
  }
  read(routerProvider)->go(QStringLiteral("/home"));
  return QtFuture::makeReadyFuture();
}

// --- Regional defaults ---------------------------------------------------------------------------

QFuture<void> OnboardingScreenModel::waitAtMost(QFuture<std::optional<QString>> lookup,
                                                std::chrono::milliseconds limit) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto settle = [promise] {
    // The watcher and the delay both end here, one after the other on this object's thread; the
    // later call finds the promise finished and does nothing.
    if (promise->future().isFinished()) return;
    promise->finish();
  };
  auto* watcher = new QFutureWatcher<std::optional<QString>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [watcher, settle] {
    watcher->deleteLater();
    settle();
  });
  watcher->setFuture(lookup);
  read(onboardingDelayProvider)(limit).then(this, [settle] { settle(); });
  return promise->future();
}

QFuture<void> OnboardingScreenModel::ensureNetworkCountry() {
  if (_detectedCountry || _networkCountry || _networkTried) return QtFuture::makeReadyFuture();
  // Set before the wait begins, so the waiting happens once in the life of the model: a later call
  // returns at once, even while the first is still waiting, and goes on with the country known by
  // then.
  _networkTried = true;
  using namespace std::chrono_literals;
  // Up to 3 s for the lookup from init(), then up to 3 s for a second one: 6 s at worst before the
  // step moves. init()'s watcher still keeps a first answer that arrives after its limit.
  return waitAtMost(_networkLookup, 3s)
      .then(this,
            [this] {
              if (_networkCountry) return QtFuture::makeReadyFuture();
              QFuture<std::optional<QString>> second;
              try {
                second = _platform->networkCountryCode();
              } catch (...) {
                return QtFuture::makeReadyFuture();
              }
              return waitAtMost(second, 3s).then(this, [this, second] {
                // At the limit the second lookup may still be running, and result() would block
                // until it ended. A late second answer is therefore left out, and a failed one
                // counts as cancelled.
                if (!second.isFinished() || second.isCanceled()) return;
                try {
                  if (second.resultCount() > 0) {
                    if (auto code = countryCode(second.result())) _networkCountry = code;
                  }
                } catch (...) {
                  // A failed second lookup leaves the network country as it is.
                }
              });
            })
      .unwrap();
}

QFuture<void> OnboardingScreenModel::applyDefaults(bool prayer, bool reading) {
  return ensureNetworkCountry()
      .then(this,
            [this, prayer, reading] {
              const RegionalDefaults d = regionalDefaults(country());
              // The flags are read after the wait for the country, so a choice made meanwhile is
              // kept. Method and Asr rule share one flag: choosing either protects both.
              const bool setPrayer = prayer && !_prayerChosen;
              const bool setScript = reading && !_scriptChosen;
              return change([d, setPrayer, setScript](const SettingsState& s) {
                SettingsState next = s;
                // For PK with prayer alone this stores karachi and hanafi, and the Arabic font
                // stays as it was.
                if (setPrayer) next = next.copyWith({.calcMethod = d.calcMethod, .asrMethod = d.asrMethod});
                if (setScript) next = next.copyWith({.arabicFont = d.arabicFont});
                return next;
              });
            })
      .unwrap()
      .then(this, [](bool stored) {
        // A refused store is turned into a failure so that the steps chained on it, the move in
        // goTo() and finish() in skipAll(), do not run.
        if (!stored) throw std::runtime_error("the settings were not stored");
      });
}

// --- Location ------------------------------------------------------------------------------------

QFuture<void> OnboardingScreenModel::detect() {
  _locState = QStringLiteral("detecting");
  _locError.reset();
  emit locationChanged();
  QFuture<DetectedLocation> found;
  try {
    found = _platform->detectLocation();
  } catch (...) {
    found = QtFuture::makeExceptionalFuture<DetectedLocation>(std::current_exception());
  }
  StateContainer* c = &container();
  return found
      .then(this,
            [this, c](const DetectedLocation& place) {
              // A place without a usable code clears an earlier detected country, and country()
              // falls back to the network or the device.
              _detectedCountry = countryCode(place.country);
              if (const auto& prefs = c->read(sharedPrefsProvider)) clearTravelDismissal(*prefs);
              return change([place](const SettingsState& s) {
                return s.withDetectedLocation(place.country, place.label, place.lat, place.lng);
              });
            })
      .unwrap()
      .then(this, [this](QFuture<bool> stored) {
        try {
          stored.waitForFinished();
          _locState = QStringLiteral("found");
        } catch (const LocationDetectException& e) {
          _locState = QStringLiteral("failed");
          _locError = e.error;
        } catch (...) {
          // Not a detection failure (naming, storing): still a failed detection with Retry, never
          // a page left spinning.
          diag(lcOnboarding(), "location detection failed", describeCurrentException());
          _locState = QStringLiteral("failed");
          _locError = LocationDetectError::unsupported;
        }
        emit locationChanged();
        // The detected country may have changed the recommended method, so the list is rebuilt
        // even when no setting changed.
        emit settingsShown();
      });
}

// --- Notifications and start at login --------------------------------------------------------------

QFuture<void> OnboardingScreenModel::askNotifications() {
  QFuture<bool> asked;
  try {
    asked = _platform->requestNotifications();
  } catch (...) {
    asked = QtFuture::makeExceptionalFuture<bool>(std::current_exception());
  }
  return asked.then(this, [this](QFuture<bool> answer) {
    try {
      // result() throws the failure of the request again. In that case _notifGranted keeps its
      // value and no signal is sent, while the returned future still ends normally.
      _notifGranted = answer.result();
      emit notifGrantedChanged();
    } catch (...) {
      diag(lcOnboarding(), "notification permission failed", describeCurrentException());  // the button stays
    }
  });
}

// The setup goes on to the next step whether or not the login item could be written; a failure of
// that move itself does reach the caller.
QFuture<void> OnboardingScreenModel::loginYes() {
  QFuture<void> written;
  try {
    written = read(loginItemGatewayProvider)->setEnabled(true);
  } catch (...) {
    written = QtFuture::makeExceptionalFuture<void>(std::current_exception());
  }
  StateContainer* c = &container();
  return written
      .then(this,
            [this, c](QFuture<void> result) {
              try {
                result.waitForFinished();  // the gateway logs its own failures and passes none on
              } catch (...) {
                diag(lcOnboarding(), "start at login failed", describeCurrentException());
              }
              // Done after a failed write as well, so the value held from before the attempt is
              // not relied on.
              c->invalidate(loginItemEnabledProvider);
              return next();
            })
      .unwrap();
}

// --- QML entry points -----------------------------------------------------------------------------

QJSValue OnboardingScreenModel::goNext() { return jsPromise(this, next(), lcOnboarding(), "move failed"); }
QJSValue OnboardingScreenModel::goBack() { return jsPromise(this, back(), lcOnboarding(), "move failed"); }
QJSValue OnboardingScreenModel::skipSetup() { return jsPromise(this, skipAll(), lcOnboarding(), "skip failed"); }
QJSValue OnboardingScreenModel::start() { return jsPromise(this, finish(), lcOnboarding(), "finish failed"); }
QJSValue OnboardingScreenModel::detectLocation() {
  return jsPromise(this, detect(), lcOnboarding(), "location detection failed");
}
QJSValue OnboardingScreenModel::requestNotifications() {
  return jsPromise(this, askNotifications(), lcOnboarding(), "notification permission failed");
}
QJSValue OnboardingScreenModel::startAtLogin() {
  return jsPromise(this, loginYes(), lcOnboarding(), "start at login failed");
}
// Takes over the country of a place picked by hand; the place itself is not stored here. Unlike
// detect(), an empty or unusable code keeps the country known before.
void OnboardingScreenModel::placeChosen(const QString& country) {
  if (auto code = countryCode(country.isEmpty() ? std::nullopt : std::optional<QString>(country)))
    _detectedCountry = code;
  _locState = QStringLiteral("found");
  _locError.reset();
  emit locationChanged();
  emit settingsShown();
}

void OnboardingScreenModel::openLocationSettings() { _platform->openLocationSettings(); }
void OnboardingScreenModel::openAppSettings() { _platform->openAppSettings(); }

// --- Choices -------------------------------------------------------------------------------------

void OnboardingScreenModel::chooseLanguage(const QString& code) {
  change([code](const SettingsState& s) { return s.copyWith({.locale = code}); });
}

void OnboardingScreenModel::chooseCalcMethod(const QString& name) {
  // Set before the change, so an applyDefaults() still waiting for the country leaves this choice
  // alone. The flag is not cleared again in this model.
  _prayerChosen = true;
  const CalcMethod m = enumFromName<CalcMethod>(name);
  change([m](const SettingsState& s) { return s.copyWith({.calcMethod = m}); });
}

void OnboardingScreenModel::chooseAsrMethod(const QString& name) {
  _prayerChosen = true;
  const AsrMethod m = enumFromName<AsrMethod>(name);
  change([m](const SettingsState& s) { return s.copyWith({.asrMethod = m}); });
}

void OnboardingScreenModel::chooseScript(const QString& name) {
  _scriptChosen = true;
  const ArabicFont f = enumFromName<ArabicFont>(name);
  change([f](const SettingsState& s) { return s.copyWith({.arabicFont = f}); });
}

void OnboardingScreenModel::setArabicSize(double px) {
  // Published at once; the controller writes the file once the changes are quiet.
  change([px](const SettingsState& s) { return s.copyWith({.arabicTextPx = px}); });
}

void OnboardingScreenModel::chooseTextScale(const QString& name) {
  const UiTextScale v = enumFromName<UiTextScale>(name);
  change([v](const SettingsState& s) { return s.copyWith({.uiTextScale = v}); });
}

void OnboardingScreenModel::chooseTheme(const QString& name) {
  const AppThemeMode v = enumFromName<AppThemeMode>(name);
  change([v](const SettingsState& s) { return s.copyWith({.themeMode = v}); });
}

void OnboardingScreenModel::setPrayerOn(const QString& prayer, bool on) {
  // Names outside the five prayers are ignored, so no stray key gets into the stored preferences.
  if (!kPrayers.contains(prayer)) return;
  const AdhanSound sound = on ? _adhanSound : AdhanSound::off;
  change([prayer, sound](const SettingsState& s) {
    PrayerNotifPrefs prefs = s.prayerNotifPrefs;
    // Changes the sound in a copy of the whole map, so the other prayers keep their entries.
    // Switching on uses the sound picked last, not the one the prayer had before it was switched
    // off.
    prefs[prayer] = s.prefFor(prayer).copyWith(sound);
    return s.copyWith({.prayerNotifPrefs = prefs});
  });
}

// Remembers the sound for prayers switched on later and gives it at once to those already on. With
// fajr on and isha off, fajr changes now, while isha stays off and gets it from setPrayerOn().
void OnboardingScreenModel::chooseAdhanSound(const QString& name) {
  _adhanSound = enumFromName<AdhanSound>(name);
  emit adhanSoundChanged();
  const AdhanSound sound = _adhanSound;
  change([sound](const SettingsState& s) {
    // Starts empty and is filled with the five prayers, so the stored map then holds exactly
    // these.
    PrayerNotifPrefs prefs;
    for (const QString& p : kPrayers) {
      const PrayerNotifPref current = s.prefFor(p);
      prefs[p] = current.sound == AdhanSound::off ? current : current.copyWith(sound);
    }
    return s.copyWith({.prayerNotifPrefs = prefs});
  });
}

void OnboardingScreenModel::setNewsOnHome(bool on) {
  change([on](const SettingsState& s) { return s.copyWith({.showNewsOnHome = on}); });
}

void OnboardingScreenModel::setGoal(bool on) {
  change([on](const SettingsState& s) {
    // Goal and streak go on and off together. Switching off leaves kind and target stored, but
    // switching on sets them to one juz per day again, whatever they were.
    if (!on) return s.copyWith({.quranGoalEnabled = false, .quranStreakEnabled = false});
    return s.copyWith({.quranGoalEnabled = true,
                       .quranGoalKind = QuranGoalKind::juzPerDay,
                       .quranGoalTarget = 1,
                       .quranStreakEnabled = true});
  });
}

void OnboardingScreenModel::setReciteAlong(bool on) {
  change([on](const SettingsState& s) { return s.copyWith({.quranReciteAlongEnabled = on}); });
}
