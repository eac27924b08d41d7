/*
 * Checks the travel card from its texts up to its buttons, and that the qibla screen reacts to the
 * same stored place. The first tests call plain functions: advice, a reading and a settings state
 * go in, and texts or a new settings state come out. The last two build a state container on a
 * temporary folder, so that settings, prefs, reading and advice work together, and ask one model
 * again after each change. Order matters there, because each step starts from what the step before
 * it left in the container.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/location/data/travel_card_text.h"
#include "app/features/location/presentation/travel_card_model.h"
#include "app/features/qibla/presentation/qibla_screen_model.h"
#include "app/l10n/app_localizations.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed English locale, since the expected texts below are written out in English.
const AppLocalizations en(u"en");

// Current place and home share the same coordinates, so the distances in the texts come from the
// advice passed in and not from these settings. Without homeLabel the home has coordinates but no
// name, which backHomeTexts() uses for its unnamed case.
SettingsState saved(std::optional<QString> label, std::optional<QString> homeLabel = std::nullopt) {
  return SettingsState().copyWith({.locationLat = -6.2,
                                   .locationLng = 106.8166,
                                   .locationLabel = label,
                                   .locCountry = QStringLiteral("ID"),
                                   .homeLat = -6.2,
                                   .homeLng = 106.8166,
                                   .homeLabel = homeLabel,
                                   .homeCountry = QStringLiteral("ID")});
}

// About 119 km from the point used in saved(). It has both a label and a city, so a test can take
// one away to reach a fallback.
const TravelReading kBandung{
    .at = {-6.9175, 107.6191},
    .place = DetectedLocation{
        .lat = -6.9175, .lng = 107.6191, .country = "ID", .label = "Bandung, Indonesia", .city = "Bandung"}};

}  // namespace

class TestTravelCard : public QObject {
  Q_OBJECT

 private slots:
  // The short form is the trimmed part before the comma, and a text without a comma is kept whole.
  // A generated label also contains a comma, so it has to be recognised as such, or "Current
  // location · -6.20" would pass for a place name.
  void shortPlaces() {
    QCOMPARE(shortPlace(QStringLiteral(" Jakarta, Indonesia ")), std::optional<QString>(QStringLiteral("Jakarta")));
    QCOMPARE(shortPlace(QStringLiteral("Indonesia")), std::optional<QString>(QStringLiteral("Indonesia")));
    QVERIFY(!shortPlace(QStringLiteral("  ")));
    QVERIFY(!shortPlace(QStringLiteral("Current location · -6.20, 106.82")));
    QVERIFY(!shortPlace(std::nullopt));
  }

  // Distances are rounded to whole kilometres: 119.3 becomes 119 and 45.5 becomes 46. The guide
  // and the note depend on the traveller flag, not on the distance given.
  void switchHereTexts() {
    const TravelAdvice advice{.suggestion = TravelSuggestion::switchHere, .kmFromSaved = 119.3, .traveller = true};
    const auto t = travelCardText(en, advice, kBandung, saved(QStringLiteral("Jakarta, Indonesia")));
    QVERIFY(t);
    QCOMPARE(t->title, QStringLiteral("You're in Bandung, 119 km from Jakarta"));
    QCOMPARE(t->mainButton, QStringLiteral("Use prayer times for Bandung"));
    QCOMPARE(t->placeName, QStringLiteral("Bandung"));
    QCOMPARE(t->icon, QStringLiteral("flight_takeoff"));
    QVERIFY(t->guide);
    QCOMPARE(t->note, en.travelNote());

    // Saved label still the fallback; a reading without a place; not a traveller.
    const TravelAdvice near{.suggestion = TravelSuggestion::switchHere, .kmFromSaved = 45.5, .traveller = false};
    const auto away = travelCardText(en, near, TravelReading{.at = {1, 2}}, saved(QStringLiteral("Current location")));
    QCOMPARE(away->title, QStringLiteral("You're 46 km from your saved location"));
    QCOMPARE(away->mainButton, QStringLiteral("Use prayer times for your current location"));
    QVERIFY(!away->guide);
    QVERIFY(away->note.isEmpty());

    // A place without a city: the short form of its label.
    TravelReading countryOnly = kBandung;
    // Both fields have to change, because the label of kBandung would still yield "Bandung" once
    // the city is gone.
    countryOnly.place->city.reset();
    countryOnly.place->label = QStringLiteral("Indonesia");
    QCOMPARE(travelCardText(en, near, countryOnly, saved(QStringLiteral("Jakarta")))->title,
             QStringLiteral("You're in Indonesia, 46 km from Jakarta"));
  }

  // Two names are in play here: the button takes its name from homeLabel, while the detail names
  // the current place whose times are still in use. If homeLabel is absent, the button and
  // placeName switch to generic wording.
  void backHomeTexts() {
    const TravelAdvice advice{.suggestion = TravelSuggestion::backHome, .kmFromSaved = 120};
    const auto named = travelCardText(
        en, advice, kBandung, saved(QStringLiteral("Bandung, Indonesia"), QStringLiteral("Jakarta, Indonesia")));
    QCOMPARE(named->title, QStringLiteral("Back home?"));
    QCOMPARE(named->detail, QStringLiteral("Prayer times are still set for Bandung."));
    QCOMPARE(named->mainButton, QStringLiteral("Use prayer times for Jakarta"));
    QCOMPARE(named->icon, QStringLiteral("home"));
    const auto unnamed = travelCardText(en, advice, kBandung, saved(QStringLiteral("Bandung")));
    QCOMPARE(unnamed->mainButton, QStringLiteral("Use your home prayer times"));
    QCOMPARE(unnamed->placeName, QStringLiteral("your home location"));
  }

  // No card comes from a suggestion of none, from absent advice, or from advice without a reading;
  // the last holds even though the advice itself says to switch.
  void nothingToShow() {
    const TravelAdvice none{.suggestion = TravelSuggestion::none};
    QVERIFY(!travelCardText(en, none, kBandung, saved(QStringLiteral("Jakarta"))));
    QVERIFY(!travelCardText(en, std::nullopt, kBandung, saved(QStringLiteral("Jakarta"))));
    const TravelAdvice advice{.suggestion = TravelSuggestion::switchHere, .kmFromSaved = 50};
    QVERIFY(!travelCardText(en, advice, std::nullopt, saved(QStringLiteral("Jakarta"))));
  }

  void switching() {
    const SettingsState s = saved(QStringLiteral("Jakarta, Indonesia"));
    const SettingsState here = withCurrentPlaceAt(s, kBandung);
    QCOMPARE(here.locationLabel, std::optional<QString>(QStringLiteral("Bandung, Indonesia")));
    QCOMPARE(here.locationLat, std::optional<double>(-6.9175));
    QCOMPARE(here.homeLabel, s.homeLabel);
    // A reading without a place gets a label built from its coordinates at two decimals, so
    // 106.8166 shows as 106.82. The country is cleared, so that the old "ID" does not stay
    // attached to a point whose country is unknown.
    const SettingsState unnamed = withCurrentPlaceAt(s, TravelReading{.at = {-6.2, 106.8166}});
    QCOMPARE(unnamed.locationLabel, std::optional<QString>(QStringLiteral("Current location · -6.20, 106.82")));
    QVERIFY(!unnamed.locCountry);

    // Home copied with its absent values.
    const SettingsState noHome =
        here.copyWith({.homeLat = nullptr, .homeLng = nullptr, .homeLabel = nullptr, .homeCountry = nullptr});
    // In copyWith() nullptr clears a field, while a field left out keeps its value. Copying the
    // emptied home must therefore clear the current place as well, or the Bandung values would
    // linger.
    const SettingsState back = withCurrentPlaceHome(noHome);
    QVERIFY(!back.locationLat && !back.locationLng && !back.locationLabel && !back.locCountry);
  }

  void cardActions() {
    // Declared before the container, so the folder is removed only after the container and the
    // card that points to it are destroyed.
    QTemporaryDir dir;
    StateContainer c;
    test_app::useFolders(c, dir.path());
    auto controller = c.read(settingsControllerProvider);
    // Only a detected location is stored, yet the homeLabel check and the "Back home?" step
    // further down need home to be Jakarta too.
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      return s.withDetectedLocation(QStringLiteral("ID"), QStringLiteral("Jakarta, Indonesia"), -6.2, 106.8166);
    })));
    TravelCardModel card(&c, nullptr);
    QVERIFY(!card.visible());
    c.set(travelReadingProvider, std::optional<TravelReading>(kBandung));
    QVERIFY(card.visible());
    QCOMPARE(card.title(), QStringLiteral("You're in Bandung, 119 km from Jakarta"));

    // Dismissed: hidden at once, and a reading 10 km from that fix keeps it hidden.
    card.dismiss();
    QVERIFY(!card.visible());
    c.set(travelReadingProvider,
          std::optional<TravelReading>(TravelReading{.at = {kBandung.at.lat + 0.09, kBandung.at.lng}}));
    QVERIFY(!card.visible());

    // Using the place: the current place moves there (home stays), the dismissal goes, the card hides.
    c.set(travelReadingProvider, std::optional<TravelReading>(kBandung));
    // Without one of its coordinates the stored dismissal no longer counts. The prefs are changed
    // directly here, so the advice has to be invalidated to be worked out again.
    c.read(sharedPrefsProvider)->remove(QStringLiteral("travel.dismissedLat"));
    c.invalidate(travelAdviceProvider);
    QVERIFY(card.visible());
    // useSuggested() acts on the suggestion of the moment and returns the confirming text: a
    // switch to Bandung here, the return to Jakarta below.
    QCOMPARE(card.useSuggested(), QStringLiteral("Prayer times now follow Bandung"));
    QCOMPARE(c.read(settingsStateProvider)->locationLabel,
             std::optional<QString>(QStringLiteral("Bandung, Indonesia")));
    QCOMPARE(c.read(settingsStateProvider)->homeLabel, std::optional<QString>(QStringLiteral("Jakarta, Indonesia")));
    QVERIFY(!dismissedPoint(*c.read(sharedPrefsProvider)));
    QVERIFY(!card.visible());

    // Back home: offered again once the fix is at home; using it copies home into the current place.
    c.set(travelReadingProvider, std::optional<TravelReading>(TravelReading{.at = {-6.25, 106.8166}}));
    // The fix at -6.25 is 0.05 degrees, about 5.6 km, from home, while the current place is still
    // Bandung.
    QVERIFY(card.visible());
    QCOMPARE(card.title(), QStringLiteral("Back home?"));
    QCOMPARE(card.useSuggested(), QStringLiteral("Prayer times now follow Jakarta"));
    // The latitude is home's stored -6.2, not the -6.25 of the fix.
    QCOMPARE(c.read(settingsStateProvider)->locationLat, std::optional<double>(-6.2));
    QVERIFY(!card.visible());
  }

  void qiblaScreenFollowsThePlace() {
    QTemporaryDir dir;
    StateContainer c;
    test_app::useFolders(c, dir.path());
    // Built before a place is stored, so the later checks show one and the same model following
    // the settings.
    QiblaScreenModel vm(&c, nullptr);
    QVERIFY(!vm.hasPlace());
    auto controller = c.read(settingsControllerProvider);
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      return s.copyWith({.locationLat = -6.2, .locationLng = 106.8166, .locationLabel = QStringLiteral("Jakarta")});
    })));
    QVERIFY(vm.hasPlace());
    QCOMPARE(vm.bearingText(), QStringLiteral("295° NW"));
    // No heading has been given to the model, and the text then reads as north.
    QCOMPARE(vm.headingText(), QStringLiteral("0° N"));
    QCOMPARE(vm.distanceText(), QStringLiteral("7917 KM TO MAKKAH"));
    QCOMPARE(vm.compassLabel(), QStringLiteral("Qibla 295° from north"));
    QCOMPARE(vm.placeLabel(), QStringLiteral("Jakarta"));
    // A stored latitude beyond 90 is no place; removing the place switches back.
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) { return s.copyWith({.locationLat = 95.0}); })));
    QVERIFY(!vm.hasPlace());
    QVERIFY(
        awaitResult(controller->mutate([](const SettingsState& s) { return s.copyWith({.locationLat = nullptr}); })));
    QVERIFY(!vm.hasPlace());
  }
};

QTEST_GUILESS_MAIN(TestTravelCard)
#include "tst_travel_card.moc"
