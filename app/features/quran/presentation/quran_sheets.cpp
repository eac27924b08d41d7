/*
 * Opens the Qur'an screens' sheets and dialogs for QML, hands back promises of their results, and
 * starts a verse loop once its settings are stored. An opener gets the QML engine of this object,
 * fills a property object and passes it to Sheets::openSheet; without an engine it returns
 * undefined instead of a promise. The loop's path runs from the picker's promise into _loopChosen
 * and on to startAyahLoop, which writes two settings before the audio controller plays. The surah
 * summary differs in that its text is loaded first and the sheet opened afterwards.
 */
#include "app/features/quran/presentation/quran_sheets.h"

#include "app/features/quran/presentation/reader_tools.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/util/diag.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/data/surah_summaries.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_picker.h"
#include "app/shared_ui/sheets.h"

#include <QFutureWatcher>
#include <QPointer>

Q_LOGGING_CATEGORY(lcQuranSheets, "tavrel.quran", QtInfoMsg)

namespace {

// These are plain strings, so renaming a QML file isn't noticed at compile time and has to be
// followed here.
const QString kLoopSheet = QStringLiteral("qrc:/Tavrel/features/quran/presentation/RepeatLoopSheet.qml");
const QString kTafsirSheet = QStringLiteral("qrc:/Tavrel/features/quran/presentation/TafsirSheet.qml");
const QString kActionsSheet = QStringLiteral("qrc:/Tavrel/features/quran/presentation/AyahActionsSheet.qml");
const QString kCelebration = QStringLiteral("qrc:/Tavrel/features/quran/presentation/KhatamCelebrationDialog.qml");
const QString kAddOne = QStringLiteral("qrc:/Tavrel/features/quran/presentation/AddToPlaylistSheet.qml");
const QString kAddMany = QStringLiteral("qrc:/Tavrel/features/quran/presentation/AddManyToPlaylistSheet.qml");
const QString kNameDialog = QStringLiteral("qrc:/Tavrel/features/quran/presentation/PlaylistNameDialog.qml");
const QString kSummarySheet = QStringLiteral("qrc:/Tavrel/features/quran/presentation/SurahSummarySheet.qml");

// toString() would turn a missing value into the word "undefined" or "null", which would then
// stand in the shared text; both become an empty string.
QString field(const QJSValue& value, const char* name) {
  const QJSValue v = value.property(QString::fromLatin1(name));
  return v.isUndefined() || v.isNull() ? QString() : v.toString();
}

// The properties every per-ayah sheet takes.
QJSValue ayahProps(QJSEngine& engine, int surah, int ayah) {
  QJSValue props = engine.newObject();
  props.setProperty(QStringLiteral("surah"), surah);
  props.setProperty(QStringLiteral("ayah"), ayah);
  return props;
}

}  // namespace

// Stores the repetitions and the gap, then plays; the player comes in as a function, so this part
// needs no container. The future holds true once play was called. A refused or failed write is
// logged and gives false, and a cancelled chain gives false without a log entry.
QFuture<bool> startAyahLoop(const std::shared_ptr<SettingsController>& settings, AyahLoopPlayer play,
                            const AyahLoop& loop) {
  return settings
      ->mutate([loop](const SettingsState& s) {
        // Just these two fields change. The picker reads them when it next opens, so it starts
        // from the last choice.
        return s.copyWith({.quranAudioLoopReps = loop.repetitions, .quranAudioLoopGapSec = loop.gapSeconds});
      })
      .then(settings.get(),
            [play = std::move(play), loop](QFuture<bool> stored) {
              bool ok = false;
              QString error = QStringLiteral("the settings were not stored");
              try {
                // The step takes the future itself and not its value, so it also runs after a
                // failure; result() then rethrows the error, whose text replaces the general
                // message above.
                ok = stored.result();
              } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
              }
              if (!ok) {
                diag(lcQuranSheets(), "ayah loop not started", error);
                return false;
              }
              play(loop);
              return true;
            })
      .onCanceled([] { return false; });
}

QFuture<bool> startAyahLoop(StateContainer& container, const AyahLoop& loop) {
  // The player looks up the audio controller when the write is done, through this plain pointer,
  // so the container must outlive the pending write.
  StateContainer* c = &container;
  return startAyahLoop(
      container.read(settingsControllerProvider),
      [c](const AyahLoop& chosen) { c->read(quranAudioControllerProvider)->playAyahLoop(chosen); }, loop);
}

QJSValue QuranSheets::_showRepeatLoopPicker(QQuickItem* context, int surah, int ayah) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  QJSValue props = ayahProps(*engine, surah, ayah);
  props.setProperty(QStringLiteral("reference"), ayahLabel(surah, ayah));
  // Read once, when the picker opens (the defaults while the settings load).
  StateContainer* container = StateContainer::instance();
  const SettingsStatePtr settings =
      container ? container->read(settingsControllerProvider)->state() : defaultSettingsState();
  props.setProperty(QStringLiteral("reps"), int(settings->quranAudioLoopReps));
  props.setProperty(QStringLiteral("gap"), int(settings->quranAudioLoopGapSec));
  const QJSValue sheet = Sheets::openSheet(context, kLoopSheet, props);
  // The handler returns nothing, so the promise given to QML carries no value: it settles once the
  // choice was handed to _loopChosen, without waiting for the settings or the sound.
  const QJSValue chain = engine->evaluate(
      QStringLiteral("(function (p, self, s, a) { return p.then(function (r) { self._loopChosen(s, a, r); }); })"));
  return chain.call({sheet, engine->newQObject(this), surah, ayah});
}

// Starts the loop and drops the future of startAyahLoop, so a failed write shows up in the log and
// not in QML.
void QuranSheets::_loopChosen(int surah, int ayah, const QJSValue& choice) {
  if (!choice.isObject()) return;  // cancelled or dismissed
  const int reps = choice.property(QStringLiteral("reps")).toInt();
  const int gap = choice.property(QStringLiteral("gap")).toInt();
  StateContainer* container = StateContainer::instance();
  if (!container) return;
  // Named fields: the order of repetitions and gap cannot be swapped by mistake.
  startAyahLoop(*container, AyahLoop{.surah = surah, .ayah = ayah, .repetitions = reps, .gapSeconds = gap});
}

QJSValue QuranSheets::showTafsirSheet(QQuickItem* context, int surah, int ayah) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  QJSValue props = ayahProps(*engine, surah, ayah);
  props.setProperty(QStringLiteral("surahName"), surahName(surah));
  return Sheets::openSheet(context, kTafsirSheet, props);
}

QJSValue QuranSheets::showAyahActionsSheet(QQuickItem* context, int surah, int ayah) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  QJSValue props = ayahProps(*engine, surah, ayah);
  return Sheets::openSheet(context, kActionsSheet, props);
}

// The sheet can't open until the summaries are loaded, yet QML needs a promise at once. The
// promise is therefore returned straight away, and its resolve function is kept for the moment the
// sheet closes or turns out not to be needed.
QJSValue QuranSheets::showSurahSummary(QQuickItem* context, int surah) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  // The interface language alone; the reading setting is not consulted here.
  const QString language = interfaceReadingLanguage(LocalizationScope::instance()->language());
  // A promise's resolve function exists just inside its constructor call, so the script puts both
  // into one object for use from here.
  const QJSValue parts = engine->evaluate(QStringLiteral(
      "(function () { var d = {}; d.promise = new Promise(function (r) { d.resolve = r; }); return d; })()"));
  QJSValue resolve = parts.property(QStringLiteral("resolve"));
  auto* watcher = new QFutureWatcher<SurahSummaries>(this);
  // The item may be destroyed while the summaries load; the QPointer then becomes null instead of
  // dangling.
  QPointer<QQuickItem> opener(context);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, opener, surah, language, resolve]() mutable {
    // The watcher is still emitting its signal here, so it is deleted later from the event loop
    // and not at once.
    watcher->deleteLater();
    std::optional<QString> body;
    try {
      // result() rethrows an error from loading; it is logged and body stays empty, which leads
      // into the branch below.
      body = watcher->future().result().body(surah, language);
    } catch (const std::exception& e) {
      diag(lcQuranSheets(), "surah summary failed", e);
    }
    // With no text, a blank text, or an opener no longer on screen, no sheet is opened, but the
    // promise must still be resolved or its caller would wait forever.
    if (!body || body->trimmed().isEmpty() || !ShareAyah::onScreen(opener)) {
      resolve.call({});
      return;
    }
    QJSEngine* engine = qjsEngine(this);
    QJSValue props = engine->newObject();
    props.setProperty(QStringLiteral("surah"), surah);
    props.setProperty(QStringLiteral("language"), language);
    const QJSValue sheet = Sheets::openSheet(opener, kSummarySheet, props);
    // Passes on the closing of the sheet as a bare signal: r() is called without the sheet's
    // result.
    const QJSValue chain = engine->evaluate(QStringLiteral("(function (p, r) { p.then(function () { r(); }); })"));
    chain.call({sheet, resolve});
  });
  StateContainer* container = StateContainer::instance();
  // Set after connect, so that the finished signal of a future that is already done isn't missed.
  watcher->setFuture(container ? container->read(surahSummariesProvider) : SurahSummaries::load());
  return parts.property(QStringLiteral("promise"));
}

QJSValue QuranSheets::showKhatamCelebration(QQuickItem* context, int number) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  QJSValue props = engine->newObject();
  props.setProperty(QStringLiteral("number"), number);
  return Sheets::openSheet(context, kCelebration, props);
}

QJSValue QuranSheets::showAddToPlaylistSheet(QQuickItem* context, const QStringList& verses) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  // Nothing to add: the caller gets the same kind of answer as after a cancelled sheet, a promise
  // of false.
  if (verses.isEmpty()) return engine->evaluate(QStringLiteral("Promise.resolve(false)"));
  QJSValue props = engine->newObject();
  QJSValue sheet;
  // The two sheets take different properties: one verse goes as the text "verse", two or more as
  // the list "verses".
  if (verses.size() == 1) {
    props.setProperty(QStringLiteral("verse"), verses.constFirst());
    sheet = Sheets::openSheet(context, kAddOne, props);
  } else {
    props.setProperty(QStringLiteral("verses"), engine->toScriptValue(verses));
    sheet = Sheets::openSheet(context, kAddMany, props);
  }
  // Narrows the sheet's result to a boolean: just a real true counts as added, while undefined or
  // any other value becomes false.
  const QJSValue chain =
      engine->evaluate(QStringLiteral("(function (p) { return p.then(function (r) { return r === true; }); })"));
  return chain.call({sheet});
}

QJSValue QuranSheets::_askName(QQuickItem* context, const QString& title, const QString& initial) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  QJSValue props = engine->newObject();
  props.setProperty(QStringLiteral("title"), title);
  props.setProperty(QStringLiteral("initial"), initial);
  return Sheets::openSheet(context, kNameDialog, props);
}

QJSValue QuranSheets::ayahSharePayload(const QJSValue& ayah, const QString& language) const {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  // Texts missing from the script object become empty strings, and a missing number becomes 0.
  const Ayah value{
      .surah = ayah.property(QStringLiteral("surah")).toInt(),
      .ayah = ayah.property(QStringLiteral("ayah")).toInt(),
      .arabic = field(ayah, "arabic"),
      .transliterationEn = field(ayah, "transliterationEn"),
      .transliterationId = field(ayah, "transliterationId"),
      .translationEn = field(ayah, "translationEn"),
      .translationId = field(ayah, "translationId"),
  };
  // The leading :: picks the free function; without it the name would mean this method, which
  // takes other arguments.
  return ShareAyah::toScript(engine, ::ayahSharePayload(value, language));
}

QString QuranSheets::readingLanguage(const QString& localeSetting, const QString& interfaceLanguage) const {
  // Here the :: is vital: the method has the same name and arguments as the free function and
  // would otherwise call itself without end.
  return ::readingLanguage(localeSetting, interfaceLanguage);
}

// Joins name and place, so surah 2, ayah 255 gives the surah's name followed by " 2:255"; the
// repeat picker shows it as its reference.
QString QuranSheets::ayahLabel(int surah, int ayah) const {
  return surahName(surah) + QLatin1Char(' ') + QString::number(surah) + QLatin1Char(':') + QString::number(ayah);
}

QString QuranSheets::surahName(int surah) const {
  const SurahMeta* meta = SurahIndex::find(surah);
  return meta ? meta->name : QString();
}

QString QuranSheets::withoutEnablePrefix(const QString& text) const { return surah_reader::withoutEnablePrefix(text); }
