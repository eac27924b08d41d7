/*
 * Runs the desktop's named commands, whatever control they come from, against the router, window,
 * recitation and clipboard. A command enters through runDesktopCommand, which passes it to one
 * dispatcher and turns both thrown and asynchronous failures into log entries. Commands that wait
 * for something return its future; the others return a finished one. Quitting and exit requests
 * share handBackAdhans, which marks the adhan engine as not running and waits a limited time for a
 * new notification plan before the process may end.
 */
#include "app/desktop/desktop_commands.h"

#include "app/core/notify/notify_log.h"
#include "app/core/routing/router.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_settled.h"
#include "app/core/util/outside_pages.h"
#include "app/desktop/compact_controller.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/window_gateway.h"
#include "app/shared_ui/citations.h"
#include "app/shared_ui/open_popups.h"
#include "app/shared_ui/premium_search_field.h"
#include "app/shared_ui/root_messenger.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPromise>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

Q_LOGGING_CATEGORY(lcDesktopCommands, "tavrel.desktop")

namespace {

// "show": the window shown and focused; with a location, every open popup closed and the location
// made the current one.
void show(StateContainer& c, const std::optional<QString>& location = std::nullopt) {
  c.read(windowGatewayProvider)->showAndFocus();
  if (!location) return;
  OpenPopups::closeAll();
  c.read(routerProvider)->go(*location);
}

// Maps "tab.2" to "/shalat". A number outside 0 to 4, or one too large for an int, gives nothing,
// and the dispatcher then treats the command as unknown.
std::optional<QString> tabLocation(const QString& command) {
  static const QRegularExpression pattern(QStringLiteral("^tab\\.([0-9]+)$"));
  const auto m = pattern.match(command);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const int n = m.captured(1).toInt(&ok);
  static const char* const kTabs[] = {"/home", "/quran", "/shalat", "/more", "/settings"};
  if (!ok || n < 0 || n > 4) return std::nullopt;
  return QString::fromLatin1(kTabs[n]);
}

QFuture<void> playPause(StateContainer& c) {
  const auto controller = c.read(quranAudioControllerProvider);
  const auto action = playPauseFor(controller->playback());
  if (!action) return QtFuture::makeReadyFuture();
  return *action == PlayPause::pause ? controller->pause() : controller->resume();
}

void copyCitation(StateContainer& c) {
  const HoveredCitation hovered = c.read(hoveredCitationProvider);
  // With nothing hovered the clipboard keeps its content and no message appears.
  if (!hovered) return;
  const QString text = hovered.text();
  RootMessenger* messenger = rootMessengerKey.currentState();
  if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
  // The message is optional: without a messenger the text has still been copied.
  if (messenger) messenger->show(AppLocalizations::of(messenger).t("copied"), 2000, QString(), std::function<void()>());
}

QFuture<void> find(StateContainer& c) {
  // A search field that accepts the focus on the current screen is enough; only otherwise does the
  // app move to the Quran tab.
  if (PremiumSearchField::focusCurrent()) return QtFuture::makeReadyFuture();
  show(c, QStringLiteral("/quran"));
  // The new screen's field exists after the next frame.
  auto promise = std::make_shared<QPromise<void>>();
  auto future = promise->future();
  promise->start();
  auto focus = [promise] {
    PremiumSearchField::focusCurrent();
    promise->finish();
  };
  auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
  // An idle window may draw no frame by itself, so update() asks for the one the handler waits
  // for. The connection fires once, and the container as context brings the handler to its thread
  // even when rendering runs on another. A window that is missing or not exposed draws nothing, so
  // a 16 ms timer takes the place of the frame.
  if (window && window->isExposed()) {
    QObject::connect(window, &QQuickWindow::afterFrameEnd, &c, focus, Qt::SingleShotConnection);
    window->update();
  } else {
    QTimer::singleShot(16, &c, focus);
  }
  return future;
}

// The edit commands over the focused text field; false when no field takes the intent there.
bool editText(const QString& intent) {
  // Works on the focused item through its Qt properties. An intent the field cannot carry out now,
  // such as cut without a selection or in a read-only field, returns false without touching it.
  QObject* focused = QGuiApplication::focusObject();
  if (!focused) return false;
  if (!focused->inherits("QQuickTextInput") && !focused->inherits("QQuickTextEdit")) return false;
  const bool readOnly = focused->property("readOnly").toBool();
  const bool hasSelection = !focused->property("selectedText").toString().isEmpty();
  bool enabled = false;
  if (intent == u"undo")
    enabled = focused->property("canUndo").toBool();
  else if (intent == u"redo")
    enabled = focused->property("canRedo").toBool();
  else if (intent == u"cut")
    enabled = hasSelection && !readOnly;
  else if (intent == u"copy")
    enabled = hasSelection;
  else if (intent == u"paste")
    enabled = focused->property("canPaste").toBool();
  else if (intent == u"selectAll")
    enabled = !focused->property("text").toString().isEmpty();
  if (!enabled) return false;
  // The intent names are also the text items' method names, so the string is invoked directly.
  return QMetaObject::invokeMethod(focused, intent.toLatin1().constData());
}

// Dispatches by exact name, apart from the "tab." and "edit." families. An unknown command does
// nothing and returns a finished future.
QFuture<void> run(StateContainer& c, const QString& command) {
  if (const auto tab = tabLocation(command)) {
    show(c, *tab);
  } else if (command == u"open") {
    show(c);
  } else if (command == u"settings") {
    show(c, QStringLiteral("/settings"));
  } else if (command == u"support") {
    show(c, QStringLiteral("/support"));
  } else if (command == u"timetable") {
    show(c, QStringLiteral("/prayer/timetable"));
  } else if (command == u"quick") {
    // Toggling means that the same command leaves the form when it is already open.
    c.read(compactControllerProvider)->toggle(CompactKind::quickPanel);
  } else if (command == u"mini") {
    c.read(compactControllerProvider)->toggle(CompactKind::miniPlayer);
  } else if (command == u"masjid") {
    c.read(windowGatewayProvider)->showAndFocus();
    // A display already on top stays the only one: a second copy's end would take full screen and
    // keep-awake from under the first.
    const auto router = c.read(routerProvider);
    if (router->path() != u"/masjid-display") router->push(QStringLiteral("/masjid-display"));
  } else if (command == u"community") {
    openCommunity();
  } else if (command == u"website") {
    openOutsidePage(QUrl(QStringLiteral("https://" TAVREL_WEB_DOMAIN)));
  } else if (command == u"contact") {
    c.read(urlLauncherProvider)(QUrl(QStringLiteral("mailto:" TAVREL_CONTACT_EMAIL)));
  } else if (command == u"playPause") {
    return playPause(c);
  } else if (command == u"present") {
    const QString target = presentLocationFor(c.read(routerProvider)->location());
    c.read(windowGatewayProvider)->showAndFocus();
    c.read(routerProvider)->push(target);
  } else if (command == u"copyCitation") {
    copyCitation(c);
  } else if (command == u"find") {
    return find(c);
  } else if (command.startsWith(u"edit.")) {
    // Drops the five characters of "edit.", so "edit.copy" becomes "copy".
    const QString intent = command.mid(5);
    static const QStringList kIntents = {u"undo"_qs, u"redo"_qs, u"cut"_qs, u"copy"_qs, u"paste"_qs, u"selectAll"_qs};
    if (!kIntents.contains(intent)) return QtFuture::makeReadyFuture();
    // Only copy has a fallback: when no field has a selection to copy, the hovered citation is
    // copied instead.
    if (!editText(intent) && intent == u"copy") copyCitation(c);
  } else if (command == u"quit") {
    StateContainer* pc = &c;
    // The window quits only after the hand-back has settled or run into its time limit, so a plan
    // that never answers cannot block quitting.
    return handBackAdhans(c).then(pc, [pc] { pc->read(windowGatewayProvider)->quit(); });
  }
  return QtFuture::makeReadyFuture();
}

}  // namespace

std::optional<PlayPause> playPauseFor(const QuranPlayback& state) {
  if (state.playing) return PlayPause::pause;
  // Either a current surah or a queued item is enough to resume; with neither, the command has
  // nothing to act on.
  if (state.surah || !state.queue.isEmpty()) return PlayPause::resume;
  return std::nullopt;
}

// "/surah/18?ayah=10" gives surah 18 and ayah 10, and "/surah/18" gives ayah 1 because the absent
// value does not parse. A location such as "/home", or a surah number too large for an int, gives
// 1 and 1. The numbers are not checked against the real count of surahs or ayahs.
QString presentLocationFor(const QString& location) {
  static const QRegularExpression surahPath(QStringLiteral("^/surah/(\\d+)"));
  const QUrl url(location);
  int surah = 1;
  int ayah = 1;
  const auto m = surahPath.match(url.path());
  bool ok = false;
  const int n = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
  if (m.hasMatch() && ok) {
    surah = n;
    const int a = QUrlQuery(url).queryItemValue(QStringLiteral("ayah")).toInt(&ok);
    ayah = ok ? a : 1;
  }
  return QStringLiteral("/quran/present?surah=%1&ayah=%2").arg(surah).arg(ayah);
}

QFuture<void> runDesktopCommand(StateContainer& container, const QString& command) {
  StateContainer* c = &container;
  // Two kinds of failure are covered: the catch takes what is thrown while the command starts,
  // onFailed what its future reports later. Either way the caller gets a future that does not
  // carry the exception.
  try {
    auto future = run(container, command);
    return future.onFailed(c, [command] {
      diag(lcDesktopCommands(), "command failed", command + QStringLiteral(": ") + describeCurrentException());
    });
  } catch (...) {
    diag(lcDesktopCommands(), "command failed", command + QStringLiteral(": ") + describeCurrentException());
  }
  return QtFuture::makeReadyFuture();
}

QFuture<void> handBackAdhans(StateContainer& container, std::chrono::milliseconds cap) {
  // A call made when the engine is already marked as stopped returns finished at once, even if an
  // earlier call is still waiting for its plan.
  if (!container.read(adhanEngineRunningProvider)) return QtFuture::makeReadyFuture();
  // Cleared before the plan is requested, so code that reads the flag during planning sees the
  // engine as not running.
  container.set(adhanEngineRunningProvider, false);
  auto promise = std::make_shared<QPromise<void>>();
  auto result = promise->future();
  promise->start();
  // Called by the settled plan, the catch below or the time limit. The first one finishes the
  // promise; later ones return before logging. An empty text means success.
  auto finish = [promise](const QString& failure) {
    if (promise->future().isFinished()) return;
    if (!failure.isEmpty()) diag(lcAdhan(), "hand-back plan failed", failure);
    promise->finish();
  };
  StateContainer* c = &container;
  try {
    const auto replan = container.read(replanRequestProvider);
    // With no replan function registered, the plan counts as done.
    QFuture<void> plan = replan ? replan() : QtFuture::makeReadyFuture();
    whenSettled(plan, c, finish);
  } catch (...) {
    finish(describeCurrentException());
    return result;
  }
  // If the plan settles first, this timer still fires later but finds the promise finished and
  // does nothing.
  QTimer::singleShot(cap, c, [finish, cap] { finish(QStringLiteral("no answer within %1 ms").arg(cap.count())); });
  return result;
}

QFuture<ExitAnswer> desktopExitRequested(StateContainer& container, std::chrono::milliseconds cap) {
  StateContainer* c = &container;
  // Every request that reaches here ends the process, whether or not closing the window only
  // hides it: without the hand-back, no adhan would sound until the next start.
  return handBackAdhans(container, cap).then(c, [] { return ExitAnswer::exit; }).onFailed(c, [] {
    // A failed hand-back gives the same answer as a successful one, so it cannot hold up the exit.
    return ExitAnswer::exit;
  });
}
