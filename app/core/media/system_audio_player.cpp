/*
 * Puts off making the real player until the first load() and forwards calls and signals to it from
 * then on. Before that, rate and volume are remembered and handed over when the player is made,
 * while play, pause, stop and seek do nothing. backend() runs the maker at most once; if that
 * gives no player, the reason stays in _failure and later loads fail with it too.
 */
#include "app/core/media/system_audio_player.h"

#include "app/core/util/app_module.h"
#include "app/core/util/diag.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcAudioModule, "tavrel.media", QtInfoMsg)

namespace {
// The module's entry point: a new player owned by the caller.
using MakePlayer = AudioPlayer* (*)();
constexpr const char* kEntryPoint = "tavrel_media_make_player";
}  // namespace

// Looks up the module's entry function by name and wraps the raw pointer it returns, which the
// caller then owns. The cast is unchecked, so the module's function must keep exactly the
// MakePlayer signature.
std::unique_ptr<AudioPlayer> SystemAudioPlayer::loadModulePlayer(QString* error) {
  const auto make = reinterpret_cast<MakePlayer>(appModuleEntry(QStringLiteral("media.so"), kEntryPoint, error));
  if (!make) return nullptr;
  return std::unique_ptr<AudioPlayer>(make());
}

// The lambda only runs later, from backend(), when _failure has been constructed and can take the
// error text.
SystemAudioPlayer::SystemAudioPlayer(QObject* parent)
    : SystemAudioPlayer([this] { return loadModulePlayer(&_failure); }, parent) {}

SystemAudioPlayer::SystemAudioPlayer(Backend backend, QObject* parent)
    : AudioPlayer(parent), _makeBackend(std::move(backend)) {}

SystemAudioPlayer::~SystemAudioPlayer() = default;

AudioPlayer* SystemAudioPlayer::backend() {
  if (_player || !_makeBackend) return _player.get();
  // Emptying _makeBackend before the call makes this a single attempt: after a failure the next
  // load() finds neither player nor maker and returns null at the top.
  const Backend make = std::exchange(_makeBackend, nullptr);
  _player = make();
  if (!_player) {
    // Fills in a reason when the maker gave none, as a custom Backend returning null would.
    if (_failure.isEmpty()) _failure = QStringLiteral("no audio player");
    diag(lcAudioModule(), "audio unavailable", _failure);
    return nullptr;
  }
  // Hands over what was set earlier: after setRate(1.5) the first item already plays at 1.5.
  _player->setRate(_rate);
  _player->setVolume(_volume);
  // Relayed signal to signal, so listeners connected to this object before the first load need not
  // reconnect.
  connect(_player.get(), &AudioPlayer::playingChanged, this, &AudioPlayer::playingChanged);
  connect(_player.get(), &AudioPlayer::completed, this, &AudioPlayer::completed);
  connect(_player.get(), &AudioPlayer::positionChanged, this, &AudioPlayer::positionChanged);
  connect(_player.get(), &AudioPlayer::durationChanged, this, &AudioPlayer::durationChanged);
  connect(_player.get(), &AudioPlayer::errorOccurred, this, &AudioPlayer::errorOccurred);
  return _player.get();
}

QFuture<void> SystemAudioPlayer::load(const QUrl& source, const MediaItem& item) {
  if (AudioPlayer* p = backend()) return p->load(source, item);
  // The failure travels in the future, so callers handle it like any other failed load.
  return QtFuture::makeExceptionalFuture(std::make_exception_ptr(AudioPlayerError(_failure)));
}

void SystemAudioPlayer::play() {
  if (_player) _player->play();
}

void SystemAudioPlayer::pause() {
  if (_player) _player->pause();
}

void SystemAudioPlayer::stop() {
  if (_player) _player->stop();
}

void SystemAudioPlayer::seek(std::chrono::milliseconds position) {
  if (_player) _player->seek(position);
}

void SystemAudioPlayer::setRate(double rate) {
  // Kept even without a player, since backend() applies it later and rate() answers from it until
  // then.
  _rate = rate;
  if (_player) _player->setRate(rate);
}

void SystemAudioPlayer::setVolume(double volume) {
  _volume = std::clamp(volume, 0.0, 1.0);
  if (_player) _player->setVolume(volume);
}

bool SystemAudioPlayer::isPlaying() const { return _player && _player->isPlaying(); }

bool SystemAudioPlayer::isCompleted() const { return _player && _player->isCompleted(); }

std::chrono::milliseconds SystemAudioPlayer::position() const {
  return _player ? _player->position() : std::chrono::milliseconds(0);
}

std::chrono::milliseconds SystemAudioPlayer::duration() const {
  return _player ? _player->duration() : std::chrono::milliseconds(0);
}

double SystemAudioPlayer::volume() const { return _player ? _player->volume() : _volume; }

double SystemAudioPlayer::rate() const { return _player ? _player->rate() : _rate; }

MediaItem SystemAudioPlayer::mediaItem() const { return _player ? _player->mediaItem() : MediaItem{}; }
