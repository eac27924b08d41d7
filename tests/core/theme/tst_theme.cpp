/*
 * Tests the theme from its fixed colour tables up to the live object that switches between them.
 * The first tests read the AppThemeData values that AppTheme builds and measure contrast on them,
 * and later ones drive a Theme through its setters, a settings container or a colour scheme
 * reported over D-Bus. Tests that need a Theme build their own, so none depends on what an earlier
 * one left behind. Where a colour is read straight after a switch to another brightness, reduced
 * motion is turned on first, since otherwise the canvas would still be fading.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/system_color_scheme.h"
#include "app/core/theme/theme.h"
#include "tests/support/private_session_bus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// A fake desktop portal that answers the colour-scheme setting and can announce a change.
class FakePortalSettings : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
 public:
  // Read returns this value, and 1 means dark, so the first answer has to turn a light theme dark.
  // It is unsigned because the setting travels as a D-Bus uint32.
  uint scheme = 1;
 public slots:
  // D-Bus callers find this slot by its exact name, capital included. Any other namespace or key
  // gets an empty variant.
  QDBusVariant Read(const QString& ns, const QString& key) {
    if (ns != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) return {};
    // Portals wrap the value in one more variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme))));
  }
};

class TestTheme : public QObject {
  Q_OBJECT
 private slots:
  void filledButtonColours_data();
  void filledButtonColours();
  void headingWeights_data();
  void headingWeights();
  void sharedColours();
  void labelFontSpacing();
  void elementContrast_data();
  void elementContrast();
  void textScaleScalesEveryStyle();
  void modeChoosesBrightness_data();
  void modeChoosesBrightness();
  void changeFadesUnlessMotionReduced();
  void followsSettings();
  void portalValues_data();
  void portalValues();
  void portalOverDBus();
};

void TestTheme::filledButtonColours_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("foreground");
  QTest::newRow("dark") << true << QColor(QStringLiteral("#5EEAD4")) << QColor(QStringLiteral("#0C0A09"));
  QTest::newRow("light") << false << QColor(QStringLiteral("#0F766E")) << QColor(QStringLiteral("#FFFFFF"));
}

void TestTheme::filledButtonColours() {
  QFETCH(bool, dark);
  QFETCH(QColor, background);
  QFETCH(QColor, foreground);
  // Bold headings must not touch the button colours, so both variants are held to the same pair.
  for (bool bold : {false, true}) {
    const AppThemeData t = dark ? AppTheme::dark(bold) : AppTheme::light(bold);
    QCOMPARE(t.filledButtonBackground(), background);
    QCOMPARE(t.filledButtonForeground(), foreground);
  }
}

void TestTheme::headingWeights_data() {
  QTest::addColumn<bool>("bold");
  QTest::addColumn<int>("heading");
  QTest::newRow("normal") << false << 500;
  QTest::newRow("high contrast") << true << 600;
}

void TestTheme::headingWeights() {
  QFETCH(bool, bold);
  QFETCH(int, heading);
  for (const auto& t : {AppTheme::light(bold), AppTheme::dark(bold)}) {
    // The pointers refer into t, which lives for the whole pass of the outer loop.
    for (const auto* s : {&t.displayLarge, &t.displayMedium, &t.headlineLarge, &t.headlineMedium, &t.titleLarge}) {
      QCOMPARE(s->weight, heading);
      QVERIFY(s->serif);
    }
    // From here on the values hold in all the variants: only the five heading styles above react
    // to bold.
    QCOMPARE(t.titleMedium.weight, 500);
    QCOMPARE(t.labelSmall.weight, 500);
    QCOMPARE(t.appBarTitle.weight, 500);
    QCOMPARE(t.displayLarge.size, 44.0);
    QCOMPARE(t.displayLarge.letterSpacing, -1.1);
    QCOMPARE(t.displayLarge.lineHeight, 1.05);
    QCOMPARE(t.labelSmall.size, 10.5);
    QVERIFY(t.labelSmall.mono && t.labelSmall.muted && t.bodySmall.muted);
  }
}

void TestTheme::sharedColours() {
  // One palette is light with normal headings and the other dark with bold ones, so each equality
  // below covers both differences at once.
  const auto l = AppTheme::light(false);
  const auto d = AppTheme::dark(true);
  QCOMPARE(l.error, d.error);
  QCOMPARE(l.onError, d.onError);
  QCOMPARE(l.tertiary, d.tertiary);
  QCOMPARE(l.onTertiary, d.onTertiary);
  QCOMPARE(l.tertiary, QColor(QStringLiteral("#D6B17A")));
  QCOMPARE(d.canvas, QColor(QStringLiteral("#0C0A09")));
  QCOMPARE(l.canvas, QColor(QStringLiteral("#FFFFFF")));
  // alphaF() returns a float and QCOMPARE wants matching types, hence the f suffix. The comparison
  // allows only a tiny rounding error: an alpha given as 235 of 255 is 0.9216 and would fail
  // against 0.92.
  QCOMPARE(d.navigationBackground.alphaF(), 0.92f);
  QCOMPARE(l.navigationBackground.alphaF(), 0.96f);
}

void TestTheme::labelFontSpacing() {
  Theme theme(nullptr);
  // QFont keeps letter spacing in steps of 1/64 pixel, so 1.05 comes back as about 1.047 and an
  // exact comparison would fail.
  QVERIFY(std::abs(theme.labelFont(QStringLiteral("Verse of the day"), 10.5, 500, 1.05).letterSpacing() - 1.05) < 0.01);
  // Spacing would pull joined Arabic letters apart, so the requested 1.05 has to be dropped.
  QCOMPARE(theme.labelFont(QStringLiteral("آية اليوم"), 10.5, 500, 1.05).letterSpacing(), 0.0);
  // One Arabic word in a mixed label is enough to drop the spacing for the whole label.
  QCOMPARE(theme.labelFont(QStringLiteral("Q 2:255 · البقرة"), 10.5, 500, 0.2).letterSpacing(), 0.0);
  QCOMPARE(theme.labelFont(QStringLiteral("x"), 10.5, 500, 1.05).weight(), 500);
  // Arabic labels are set in the Arabic label face, not the monospace one, and without capitals.
  const QFont arabic = theme.fontFor(QStringLiteral("kicker"), QStringLiteral("آية اليوم"));
  // The first entry of the family list is the face asked for; family() stands in when the list is
  // empty.
  QCOMPARE(arabic.families().value(0, arabic.family()), AppTheme::arabicLabelFamily());
  QCOMPARE(arabic.letterSpacing(), 0.0);
  QCOMPARE(arabic.capitalization(), QFont::MixedCase);
  // The same style gives capitals to a Latin text, so the mixed case above comes from the text and
  // not from the style.
  QCOMPARE(theme.fontFor(QStringLiteral("kicker"), QStringLiteral("Verse")).capitalization(), QFont::AllUppercase);
}

// Texts keep 4.5:1 against what they are drawn on, controls and focus rings 3:1 against the
// canvas (WCAG 2.1), in both themes and with bold headings or not.
void TestTheme::elementContrast_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<QString>("pair");
  QTest::addColumn<QColor>("foreground");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<qreal>("minimum");
  for (const bool dark : {true, false}) {
    const AppThemeData t = dark ? AppTheme::dark(false) : AppTheme::light(false);
    // The foreground is flattened onto the background here, so a see-through ink is measured as it
    // appears. The background is taken as it is, so callers must pass an opaque colour and flatten
    // a see-through fill themselves.
    const auto row = [&](const char* pair, const QColor& fg, const QColor& bg, qreal minimum) {
      const QString name = QStringLiteral("%1 %2").arg(dark ? u"dark" : u"light", QLatin1String(pair));
      QTest::newRow(qPrintable(name)) << dark << QString::fromLatin1(pair) << AppTheme::composite(fg, bg) << bg
                                      << minimum;
    };
    // Text in a field sits on the control fill, which in turn sits on the canvas; the rows for
    // field texts and segment labels share this result.
    const QColor field = AppTheme::composite(t.controlFill, t.canvas);
    const QColor kicker = t.secondaryText;
    row("text on canvas", t.text, t.canvas, 4.5);
    row("muted on canvas", t.muted, t.canvas, 4.5);
    row("muted on surface", t.muted, t.surface, 4.5);
    row("kicker on canvas", kicker, t.canvas, 4.5);
    row("kicker on card", kicker, t.cardSurface, 4.5);
    row("field text", t.text, field, 4.5);
    row("field hint", t.muted, field, 4.5);
    row("field outline", t.controlBorder, t.canvas, 3.0);
    row("focused field outline", t.goldControl, t.canvas, 3.0);
    row("focus ring", t.focusRing, t.canvas, 3.0);
    row("segment label", t.segmentText, field, 4.5);
    row("selected segment label", t.onGold, t.tertiary, 4.5);
    row("citation", t.citationInk, AppTheme::composite(t.citationFill, t.canvas), 4.5);
    // The wash is the tertiary gold #D6B17A (214, 177, 122) at an alpha of 46 of 255, about 18 %.
    row("gold number", t.goldText, AppTheme::composite(QColor(214, 177, 122, 46), t.canvas), 4.5);
    row("filled button", t.onAccent, t.accent, 4.5);
    row("error words on surface", t.errorText, t.surface, 4.5);
    row("error words on canvas", t.errorText, t.canvas, 4.5);
    row("success words on canvas", t.successText, t.canvas, 4.5);
    row("success words on accent fill", t.successText, AppTheme::composite(t.accentFill, t.canvas), 4.5);

    // Tint roles: the text drawn on every fill, every ink on what it sits on, every control
    // outline against the canvas.
    const auto over = [&](const QColor& fill, const QColor& ground) { return AppTheme::composite(fill, ground); };
    row("text on selected fill", t.text, over(t.selectedFill, t.canvas), 4.5);
    row("accent on selected fill", t.accent, over(t.selectedFill, t.canvas), 4.5);
    row("text on hover fill", t.text, over(t.hoverFill, t.canvas), 4.5);
    row("text on pressed fill", t.text, over(t.pressedFill, t.canvas), 4.5);
    row("disabled label", t.disabledText, over(t.disabledFill, t.canvas), 4.5);
    // The subtle fill is tried over the surface here and over the canvas in the next row, since
    // the ground underneath changes the resulting colour.
    row("text on subtle fill", t.text, over(t.subtleFill, t.surface), 4.5);
    row("muted on subtle fill", t.muted, over(t.subtleFill, t.canvas), 4.5);
    row("text on accent card", t.text, over(t.accentFill, t.canvas), 4.5);
    row("secondary text on accent card", t.secondaryText, over(t.accentFillHover, t.canvas), 4.5);
    row("accent on accent chip", t.accent, over(t.accentChipHover, t.canvas), 4.5);
    row("text on accent chip", t.text, over(t.accentChip, t.surface), 4.5);
    row("text on warning fill", t.text, over(t.warningFill, t.canvas), 4.5);
    row("gold number on warning fill", t.goldText, over(t.warningFill, t.canvas), 4.5);
    row("gold number on gold fill", t.goldText, over(t.goldFill, t.canvas), 4.5);
    row("secondary text on canvas", t.secondaryText, t.canvas, 4.5);
    row("secondary text on surface", t.secondaryText, t.surface, 4.5);
    row("secondary text on card", t.secondaryText, t.cardSurface, 4.5);
    row("drag handle", t.dragHandle, t.surface, 3.0);
    // The hover and chosen colours in this group are used as backgrounds directly, without
    // flattening, so they have to stay opaque.
    row("text on hovered surface", t.text, t.hoverSurface, 4.5);
    row("text on chosen card", t.text, t.selectedCard, 4.5);
    row("text on hovered card", t.text, t.hoverCard, 4.5);
    row("hovered filled button", t.onAccent, t.filledButtonHover, 4.5);
    row("text on hovered choice", t.text, over(t.controlFillHover, t.canvas), 4.5);
    // The reader's header is the brand green in both themes, lighter at the top.
    row("reader header star number", Theme::headerStarNumber(), Theme::brandGroundLight(), 4.5);
    // The number is measured at both ends of the header's shading, because an ink that is readable
    // on one end can fail on the other.
    row("reader header star number (foot)", Theme::headerStarNumber(), Theme::brandGround(), 4.5);
    // The reader's paper mode is the same in both themes.
    row("paper ink", Theme::paperInk(), Theme::paperCream(), 4.5);
    row("paper reference line", Theme::paperDarkGold(), Theme::paperCream(), 4.5);
    // An icon is a graphic and not text, so 3:1 is enough. The gold depends on the theme because
    // the card's surface does.
    row("reader card action icon", dark ? Theme::paperMutedGold() : Theme::paperDarkGold(), t.surface, 3.0);
    // The dark theme's dimmed paper.
    row("dimmed paper ink", Theme::paperCream(), Theme::paperDim(), 4.5);
    row("dimmed paper reference line", Theme::gold(), Theme::paperDim(), 4.5);
    row("dimmed paper action icon", Theme::paperMutedGold(), Theme::paperDim(), 3.0);
    // The ink and the fill are both worked out from the level, so samples from nearly empty to
    // nearly full are needed to catch a level where the two come too close.
    for (const qreal level : {0.08, 0.36, 0.54, 0.72, 0.90, 0.95}) {
      // The name is kept in a local because row receives a plain pointer into it.
      const QByteArray pair = "heat map digits at " + QByteArray::number(level);
      row(pair.constData(), AppTheme::heatText(t, level, t.canvas), AppTheme::heatFill(t, level, t.canvas), 4.5);
    }
    // The masjid display's palette of the same darkness (its own setting, not the theme's).
    const QColor boardGround = dark ? Theme::boardGround() : Theme::boardLightGround();
    const QColor boardText = dark ? Theme::boardText() : Theme::boardLightText();
    const QColor boardGrey = dark ? Theme::boardGrey() : Theme::boardLightGrey();
    const QColor boardSurface = dark ? Theme::boardSurface() : Theme::boardLightSurface();
    const QColor boardTeal = dark ? Theme::boardTeal() : Theme::boardLightTeal();
    // The highlight is flattened onto the board's own ground and not the theme's canvas. The
    // result serves as the background for both the cell's text and its outline.
    const QColor current = over(dark ? Theme::boardCurrentFill() : Theme::boardLightCurrentFill(), boardGround);
    row("board text on cell", boardText, boardSurface, 4.5);
    row("board grey on cell", boardGrey, boardSurface, 4.5);
    row("board grey on ground", boardGrey, boardGround, 4.5);
    row("board text on current cell", boardText, current, 4.5);
    row("board teal heading", boardTeal, boardGround, 4.5);
    row("board clock", dark ? Theme::boardClock() : Theme::boardLightClock(), boardGround, 4.5);
    // Large text needs only 3:1 under WCAG, so the seconds may be dimmer than the clock, which is
    // held to 4.5:1.
    row("board seconds (large)", dark ? Theme::boardClockDim() : Theme::boardLightSeconds(), boardGround, 3.0);
    row("board current outline", boardTeal, current, 3.0);
    row("board button icon", boardText,
        over(dark ? Theme::boardControlFill() : Theme::boardLightControlFill(), boardGround), 4.5);
  }
}

void TestTheme::elementContrast() {
  QFETCH(QColor, foreground);
  QFETCH(QColor, background);
  QFETCH(qreal, minimum);
  const qreal ratio = AppTheme::contrastRatio(foreground, background);
  // Each row carries its own minimum, so texts and controls share this one check, and the message
  // gives the flattened colours that were compared.
  QVERIFY2(ratio >= minimum,
           qPrintable(QStringLiteral("%1 on %2: %3:1").arg(foreground.name(), background.name()).arg(ratio)));
}

void TestTheme::textScaleScalesEveryStyle() {
  Theme theme(nullptr);
  QSignalSpy styles(&theme, &Theme::stylesChanged);
  // The sizes at the starting scale are kept so that the end of the test can prove real growth,
  // not just a match with the formula.
  const int body = theme.bodyMedium().font.pixelSize();
  const int kicker = theme.kicker().font.pixelSize();
  const int arabic = theme.fontFor(QStringLiteral("kicker"), QStringLiteral("آية اليوم")).pixelSize();
  theme.setTextScale(1.5);
  QCOMPARE(styles.count(), 1);
  // Scaled sizes are rounded to whole pixels: 14 becomes 21, and 10.5 becomes 15.75 and then 16.
  QCOMPARE(theme.bodyMedium().font.pixelSize(), qRound(14 * 1.5));
  QCOMPARE(theme.kicker().font.pixelSize(), qRound(10.5 * 1.5));
  // The Arabic label has its own face, so it is only required to grow and no exact size is fixed.
  QVERIFY(theme.fontFor(QStringLiteral("kicker"), QStringLiteral("آية اليوم")).pixelSize() > arabic);
  QVERIFY(body < theme.bodyMedium().font.pixelSize() && kicker < theme.kicker().font.pixelSize());
  // Setting the same scale again must stay silent, so the count remains at 1.
  theme.setTextScale(1.5);
  QCOMPARE(styles.count(), 1);
}

void TestTheme::modeChoosesBrightness_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("systemDark");
  QTest::addColumn<bool>("dark");
  QTest::newRow("light") << "light" << true << false;
  QTest::newRow("dark") << "dark" << false << true;
  // The test's theme is built without a colour scheme source, so "system" has nothing to ask and
  // falls back to light.
  QTest::newRow("system without portal answer is light") << "system" << false << false;
  QTest::newRow("unknown name is the default, dark") << "sepia" << false << true;
}

void TestTheme::modeChoosesBrightness() {
  QFETCH(QString, mode);
  QFETCH(bool, dark);
  Theme theme(nullptr);
  // Without this the canvas read below would still be on its way from one theme to the other.
  theme.setReduceMotion(true);
  // A new theme is already dark, so starting from light makes the "dark" and "sepia" rows prove a
  // real change.
  theme.setModeName(QStringLiteral("light"));
  theme.setModeName(mode);
  QCOMPARE(theme.dark(), dark);
  QCOMPARE(theme.canvas(), dark ? QColor(QStringLiteral("#0C0A09")) : QColor(QStringLiteral("#FFFFFF")));
}

void TestTheme::changeFadesUnlessMotionReduced() {
  Theme theme(nullptr);
  QVERIFY(theme.dark());
  QCOMPARE(theme.animationDuration(), 200);
  QSignalSpy colors(&theme, &Theme::colorsChanged);
  // No event loop runs between this call and the check of the canvas, so the fade cannot have
  // finished by then.
  theme.setMode(AppThemeMode::light);
  QVERIFY(!theme.dark());  // the choice is immediate
  QVERIFY(theme.animating());
  QVERIFY(theme.canvas() != QColor(Qt::white));  // the colours are on their way
  // The wait runs the event loop that drives the fade; one second leaves ample room for its 200
  // ms.
  QTRY_COMPARE_WITH_TIMEOUT(theme.canvas(), QColor(Qt::white), 1000);
  // More than one signal shows that the colours moved in steps and did not jump to the end.
  QVERIFY(colors.count() > 1);

  // High contrast changes weights only: no fade.
  QSignalSpy styles(&theme, &Theme::stylesChanged);
  theme.setHighContrast(true);
  QVERIFY(!theme.animating());
  QCOMPARE(styles.count(), 1);
  QCOMPARE(theme.headlineLarge().font.weight(), 600);
  QCOMPARE(theme.headingWeight(), 600);

  // Motion has to be reduced before the mode changes, or the switch back to dark would start a
  // fade and the canvas check would read a colour in between.
  theme.setReduceMotion(true);
  QCOMPARE(theme.animationDuration(), 0);
  theme.setMode(AppThemeMode::dark);
  QVERIFY(!theme.animating());
  QCOMPARE(theme.canvas(), QColor(QStringLiteral("#0C0A09")));
  // These go through the property system, where names are looked up as strings at run time: a
  // renamed property still compiles but returns an invalid value here.
  QCOMPARE(theme.property("filledButtonForeground").value<QColor>(), QColor(QStringLiteral("#0C0A09")));
  QCOMPARE(theme.property("filledButtonBackground").value<QColor>(), QColor(QStringLiteral("#5EEAD4")));
}

void TestTheme::followsSettings() {
  StateContainer c;
  // reduceMotion is not named in the copy, so it keeps its default, which the check below expects
  // to be off.
  const auto first = std::make_shared<const SettingsState>(
      SettingsState{}.copyWith({.themeMode = AppThemeMode::light, .highContrast = true}));
  // The override has to be in place before the theme starts following, so that its first read
  // finds this state. The lambda holds its own shared pointer to it.
  c.overrideProvider(settingsStateProvider, [first](Ref<SettingsStatePtr>&) { return first; });
  // Being declared after the container, the theme is destroyed first and does not outlive what it
  // follows.
  Theme theme(nullptr);
  theme.followSettings(&c);
  QVERIFY(!theme.dark());
  QVERIFY(theme.highContrast());
  QVERIFY(!theme.reduceMotion());

  // States are immutable, so a change is a new object copied from the first with three fields
  // replaced. The new mode and reduced motion arrive in the same update, and the theme must not be
  // left fading after it.
  c.set(settingsStateProvider, std::make_shared<const SettingsState>(first->copyWith(
                                   {.themeMode = AppThemeMode::dark, .reduceMotion = true, .highContrast = false})));
  QVERIFY(theme.dark());
  QVERIFY(theme.reduceMotion());
  QVERIFY(!theme.highContrast());
  QVERIFY(!theme.animating());  // motion is reduced: the new colours are there at once
  QCOMPARE(theme.canvas(), QColor(QStringLiteral("#0C0A09")));
}

void TestTheme::portalValues_data() {
  QTest::addColumn<uint>("value");
  QTest::addColumn<bool>("dark");
  // Only 1 counts as dark; no preference, light and numbers outside the known range all give
  // light.
  QTest::newRow("no preference") << 0u << false;
  QTest::newRow("dark") << 1u << true;
  QTest::newRow("light") << 2u << false;
  QTest::newRow("unknown") << 7u << false;
}

void TestTheme::portalValues() {
  QFETCH(uint, value);
  QFETCH(bool, dark);
  QCOMPARE(SystemColorScheme::isDarkValue(value), dark);
}

void TestTheme::portalOverDBus() {
  // The test has a bus of its own, so a portal on the user's desktop cannot answer in place of the
  // fake one. It is declared first and therefore outlives the objects that use its connections.
  PrivateSessionBus privateBus;
  QVERIFY2(privateBus.isRunning(), qPrintable(privateBus.error()));
  QDBusConnection bus = privateBus.connect(QStringLiteral("client"));
  // The portal lives on a connection of its own, as a separate process would.
  QDBusConnection portalBus = privateBus.connect(QStringLiteral("portal"));
  QVERIFY(bus.isConnected() && portalBus.isConnected());
  // The process id keeps the service name distinct between test processes.
  const QString service = QStringLiteral("app.tavrel.test.Portal%1").arg(QCoreApplication::applicationPid());
  FakePortalSettings portal;
  // The object is registered before the service name, so a caller that can see the name also finds
  // the object. ExportAllSlots is what makes Read callable from outside.
  QVERIFY(portalBus.registerObject(QString::fromLatin1(SystemColorScheme::kPortalPath), &portal,
                                   QDBusConnection::ExportAllSlots));
  QVERIFY(portalBus.registerService(service));

  SystemColorScheme scheme(bus, service);
  Theme theme(&scheme);
  // With motion reduced, the canvas has its final colour as soon as the brightness changes, which
  // the check after the switch to light relies on.
  theme.setReduceMotion(true);
  theme.setMode(AppThemeMode::system);
  // The theme is attached and set to "system" before the query starts, so it hears the first
  // answer.
  scheme.start();
  // The portal and its client share this thread, so the event loop has to run for the fake to
  // reply; QTRY_VERIFY runs it while waiting.
  QTRY_VERIFY(scheme.answered());
  QVERIFY(scheme.prefersDark());
  QVERIFY(theme.dark());

  // The desktop switches to light.
  QSignalSpy changed(&theme, &Theme::darkChanged);
  // The signal is built by hand and the fake's own value stays at 1, so the switch to light has to
  // come from what the signal carries and not from a new reading.
  auto signal = QDBusMessage::createSignal(QString::fromLatin1(SystemColorScheme::kPortalPath),
                                           QString::fromLatin1(SystemColorScheme::kSettingsInterface),
                                           QStringLiteral("SettingChanged"));
  // The value is wrapped in one variant here, while Read wraps it in two, so both depths have to
  // be unwrapped correctly.
  signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
         << QVariant::fromValue(QDBusVariant(QVariant::fromValue(2u)));
  QVERIFY(portalBus.send(signal));
  QTRY_VERIFY(!theme.dark());
  // One announcement may change the brightness only once, even though the signal crosses the bus
  // asynchronously.
  QCOMPARE(changed.count(), 1);
  QCOMPARE(theme.canvas(), QColor(Qt::white));

  // A missing portal leaves "system" light.
  SystemColorScheme missing(bus, QStringLiteral("app.tavrel.test.NoSuchPortal"));
  missing.start();
  // The state should not change, so there is no condition to wait for; the fixed pause gives the
  // bus time to deliver an error reply.
  QTest::qWait(100);
  QVERIFY(!missing.prefersDark());

  // The name goes before the object, the reverse of the registration, so the service is not
  // reachable without its object.
  portalBus.unregisterService(service);
  portalBus.unregisterObject(QString::fromLatin1(SystemColorScheme::kPortalPath));
}

// Fonts need a GUI application, so this test uses the full main macro.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
