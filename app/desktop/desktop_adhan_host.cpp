/*
 * Plays the adhan recording and carries out the notices, card and media pauses that go with it,
 * reading its collaborators from the state container at the time of each call. Starting playback
 * first stops the current recording, then loads a new player and returns a future that resolves
 * when that recording ends. Completion, error, stop and time bound meet in one finish function
 * that acts once. The current player, its stop function and the playing flag are shared state and
 * change together, on a start, a stop or an end. The providers expose one host object under
 * several interfaces.
 */
#include "app/desktop/desktop_adhan_host.h"

#include "app/core/media/system_audio_player.h"
#include "app/core/notify/notify_log.h"
#include "app/core/routing/router.h"
#include "app/core/util/assets.h"
#include "app/core/util/diag.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/quran_audio/quran_audio_controller.h"

#include <QPromise>
#include <QTimer>

namespace {

const char* kRecording = "sounds/adzan_makkah_full.mp3";

// A player is deleted from the event loop: its own signals may still be on their way.
std::shared_ptr<AudioPlayer> sharedPlayer(std::unique_ptr<AudioPlayer> player) {
  return std::shared_ptr<AudioPlayer>(player.release(), [](AudioPlayer* p) {
    if (p) p->deleteLater();
  });
}

}  // namespace

DesktopAdhanHost::DesktopAdhanHost(StateContainer& container, PlayerFactory players, QObject* parent)
    : AdhanPlayback(parent), _container(&container), _players(std::move(players)) {}

QFuture<void> DesktopAdhanHost::notify(const QString& title, const QString& body, bool sound, bool adhan) {
  return _container->read(adhanNotifierProvider)
      ->showNotice(title, body, {.sound = sound, .adhanSound = adhan, .payload = QStringLiteral("/shalat")});
}

QFuture<void> DesktopAdhanHost::showCard(const EngineEvent& event, AdhanCardStyle style) {
  return _container->read(adhanCardPresenterProvider)(event, style);
}

QFuture<QStringList> DesktopAdhanHost::pauseMedia() {
  return _container->read(mediaPauseGatewayProvider)->pauseOthers();
}

QFuture<void> DesktopAdhanHost::resumeMedia(const QStringList& ids) {
  return _container->read(mediaPauseGatewayProvider)->resume(ids);
}

QFuture<bool> DesktopAdhanHost::pauseRecitation() {
  auto controller = _container->read(quranAudioControllerProvider);
  // False tells the caller that nothing was playing, so this call paused nothing.
  if (!controller->playback().playing) return QtFuture::makeReadyFuture(false);
  return controller->pause().then(this, [] { return true; });
}

QFuture<void> DesktopAdhanHost::resumeRecitation() {
  // The controller's own future is not awaited; the one returned is finished at once.
  _container->read(quranAudioControllerProvider)->resume();
  return QtFuture::makeReadyFuture();
}

bool DesktopAdhanHost::presenting() {
  const QString path = _container->read(routerProvider)->path();
  return path == u"/masjid-display" || path == u"/quran/present";
}

QFuture<bool> DesktopAdhanHost::playAdhanAudio() {
  return stopAdhanAudio().then(this, [this] { return startRecording(); }).unwrap();
}

QFuture<bool> DesktopAdhanHost::startRecording() {
  auto player = sharedPlayer(_players());
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  // Shared because the signal handlers, the timer and the load continuations each hold their own
  // copy of finish.
  auto done = std::make_shared<bool>(false);
  auto bound = std::make_shared<QTimer>();
  bound->setSingleShot(true);

  // Ends this recording once: the end, a failure, a stop or the bound, whichever comes first.
  auto finish = [this, player, promise, done, bound](const std::optional<QString>& error) {
    // Whichever ending comes first wins; a later one finds the flag set and cannot resolve the
    // promise a second time.
    if (*done) return;
    *done = true;
    bound->stop();
    // The shared state is cleared only while this recording is still the current one. After a
    // stop, or once a newer recording has started, it belongs to someone else and must stay as it
    // is.
    if (_player == player) {
      _player.reset();
      _stop = nullptr;
      setPlaying(false);
    }
    // Cut before stop(), so signals raised by stopping do not come back to this host.
    QObject::disconnect(player.get(), nullptr, this, nullptr);
    try {
      player->stop();
    } catch (...) {
    }
    if (error) diag(lcAdhan(), "audio failed", *error);
    // A natural end, a stop and the time bound all give true; only a player error or a failed load
    // gives false.
    promise->addResult(!error);
    promise->finish();
  };

  // Set before loading begins, so a stop that arrives during the load already has something to
  // end.
  _player = player;
  _stop = [finish] { finish(std::nullopt); };
  setPlaying(true);

  connect(player.get(), &AudioPlayer::completed, this, [finish] { finish(std::nullopt); });
  connect(player.get(), &AudioPlayer::errorOccurred, this, [finish](const QString& error) { finish(error); });
  // The bound writes a log entry but finishes without an error, so the caller still gets true. It
  // is armed only after a successful load.
  connect(bound.get(), &QTimer::timeout, this, [finish] {
    diag(lcAdhan(), "audio failed", QStringLiteral("the recording did not end in time"));
    finish(std::nullopt);
  });

  const MediaItem item{QStringLiteral("adhan"), QStringLiteral("Adhan"), QStringLiteral("Tavrel"), QString()};
  player->load(assetUrl(QString::fromLatin1(kRecording)), item)
      .then(this,
            [this, player, bound, done](QFuture<void> loaded) {
              // Taking the future itself lets a failed load rethrow here, which skips playback and
              // carries the exception to the next continuation.
              loaded.waitForFinished();  // throws the load's failure
              // A stop during the load has already finished this recording; without this check it
              // would start to sound afterwards.
              if (*done) return;
              player->setVolume(1.0);
              const auto length =
                  player->duration() > std::chrono::milliseconds::zero() ? player->duration() : kUnknownLength;
              // A recording of 180000 ms with the default margin is bounded at 210000 ms; one of
              // unknown length at 300000 + 30000 = 330000 ms.
              bound->start(length + _endMargin);
              player->play();
            })
      .then(this, [finish](QFuture<void> started) {
        try {
          started.waitForFinished();
        } catch (const AudioLoadInterrupted&) {
          finish(std::nullopt);  // a stop came first
        } catch (...) {
          finish(describeCurrentException());
        }
      });
  return promise->future();
}

QFuture<void> DesktopAdhanHost::stopAdhanAudio() {
  // The stop function is moved out and the members are cleared before it runs, so finish sees that
  // its player is no longer current and leaves them alone. The local copy keeps the player alive
  // until finish has stopped it.
  auto stop = std::move(_stop);
  _stop = nullptr;
  _player.reset();
  setPlaying(false);
  if (stop) stop();
  return QtFuture::makeReadyFuture();
}

void DesktopAdhanHost::setPlaying(bool on) {
  // Listeners hear only real changes. Replacing a playing recording still signals twice, first off
  // and then on.
  if (_playing == on) return;
  _playing = on;
  emit playingChanged();
}

Provider<DesktopAdhanHost::PlayerFactory> adhanPlayerFactoryProvider(
    "adhanPlayerFactory", [](Ref<DesktopAdhanHost::PlayerFactory>&) -> DesktopAdhanHost::PlayerFactory {
      return [] { return std::make_unique<SystemAudioPlayer>(); };
    });

Provider<std::shared_ptr<DesktopAdhanHost>> desktopAdhanHostProvider(
    "desktopAdhanHost", [](Ref<std::shared_ptr<DesktopAdhanHost>>& ref) {
      StateContainer* c = &ref.container();
      // The factory is read each time a player is needed, not when the host is built.
      return std::make_shared<DesktopAdhanHost>(*c, [c] { return c->read(adhanPlayerFactoryProvider)(); });
    });

Provider<std::shared_ptr<AdhanPlayback>> adhanPlaybackProvider("adhanPlayback",
                                                               [](Ref<std::shared_ptr<AdhanPlayback>>& ref) {
                                                                 return std::shared_ptr<AdhanPlayback>(
                                                                     ref.watch(desktopAdhanHostProvider));
                                                               });

Provider<AdhanHostPtr> adhanHostProvider("adhanHost", [](Ref<AdhanHostPtr>& ref) {
  return AdhanHostPtr(ref.watch(desktopAdhanHostProvider));
});
