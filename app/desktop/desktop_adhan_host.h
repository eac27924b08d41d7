#pragma once

#include "app/core/media/audio_player.h"
#include "app/core/state/state_container.h"
#include "app/desktop/adhan_controller.h"
#include "app/platform/media_pause_gateway.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

// Whether the in-app adhan recording plays, and a way to stop it (the adhan card's Stop button;
// the review prompting stays quiet while it plays).
class AdhanPlayback : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual bool playing() const = 0;
  virtual QFuture<void> stopAdhanAudio() = 0;

 signals:
  void playingChanged();
};

// The desktop's AdhanHost: plays the adhan recording (one at a time: a new one ends the one
// before), pauses and resumes the program's recitation, asks the host program to pause and resume
// other media, shows notices (id 998, tap opens "/shalat") and brings up the adhan card.
//
// A recording ends when its player reports the end, an error, a stop, or when it has not ended
// within its length and a margin (a player that never reports would otherwise keep other media
// paused for ever).
class DesktopAdhanHost final : public AdhanPlayback, public AdhanHost {
  Q_OBJECT
 public:
  using PlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;
  static constexpr std::chrono::milliseconds kEndMargin{30000};
  // The wait while the player does not know the recording's length yet.
  static constexpr std::chrono::milliseconds kUnknownLength{300000};

  DesktopAdhanHost(StateContainer& container, PlayerFactory players, QObject* parent = nullptr);

  QFuture<void> notify(const QString& title, const QString& body, bool sound, bool adhan = false) override;
  QFuture<void> showCard(const EngineEvent& event, AdhanCardStyle style) override;
  QFuture<QStringList> pauseMedia() override;
  QFuture<void> resumeMedia(const QStringList& ids) override;
  QFuture<bool> pauseRecitation() override;
  QFuture<void> resumeRecitation() override;
  bool presenting() override;
  QFuture<bool> playAdhanAudio() override;
  QFuture<void> stopAdhanAudio() override;
  bool playing() const override { return _playing; }
  // Tests: the margin after the recording's length.
  void setEndMargin(std::chrono::milliseconds margin) { _endMargin = margin; }

 private:
  QFuture<bool> startRecording();
  void setPlaying(bool on);

  StateContainer* _container;
  PlayerFactory _players;
  std::shared_ptr<AudioPlayer> _player;
  std::function<void()> _stop;  // ends the recording that plays
  bool _playing = false;
  std::chrono::milliseconds _endMargin = kEndMargin;
};

// Makes the adhan's players; tests hand a fake.
extern Provider<DesktopAdhanHost::PlayerFactory> adhanPlayerFactoryProvider;
// The one host; no inputs, never rebuilt.
extern Provider<std::shared_ptr<DesktopAdhanHost>> desktopAdhanHostProvider;
// The same object as AdhanPlayback.
extern Provider<std::shared_ptr<AdhanPlayback>> adhanPlaybackProvider;

// Brings up the adhan card for an event (held here so the host and tests can replace it).
using AdhanCardPresenter = std::function<QFuture<void>(const EngineEvent& event, AdhanCardStyle style)>;
extern Provider<AdhanCardPresenter> adhanCardPresenterProvider;

// The adhan card's location for an event: "/adhan" with prayer, at, prayerAt (ms since the epoch),
// style, from ("/home" when none) and hide=1 when the window was hidden.
QString adhanCardLocation(const EngineEvent& event, AdhanCardStyle style, const std::optional<QString>& from,
                          bool hide);
// Brings the card up: leaves a compact window, shows and focuses the window, always on top (or
// full screen) and goes to the card, which remembers where to return and whether to hide again.
QFuture<void> presentAdhanCard(StateContainer& container, const EngineEvent& event, AdhanCardStyle style);
