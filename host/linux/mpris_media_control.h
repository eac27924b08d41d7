#pragma once

#include <QDBusConnection>
#include <QStringList>

#include <chrono>

namespace tavrel::host {

// Pauses and resumes other programs' media players over MPRIS on the session bus (every bus name
// "org.mpris.MediaPlayer2.<player>"; its bus name is the id handed back to the application).
//
// Each call runs on one worker thread that the caller joins, so a player answering late never runs
// into the caller's event loop. All players are asked at once, each going on as soon as it has
// answered, under one deadline: however many players hang, vanish or answer nonsense, a call
// costs at most `bound`, such a player is left out of the answer, and the others are not held up. The program's own
// player names (and any name owned by the connection itself) are never touched: their answers would need the thread
// that is waiting.
class MprisMediaControl {
 public:
  struct Options {
    std::chrono::milliseconds bound{3000};
    // Names of this program's own players; "<name>.<instance>" counts as the same player.
    QStringList ownNames{QStringLiteral("org.mpris.MediaPlayer2.tavrel")};
  };

  static constexpr const char* kNamePrefix = "org.mpris.MediaPlayer2.";

  explicit MprisMediaControl(QDBusConnection bus) : MprisMediaControl(std::move(bus), Options{}) {}
  MprisMediaControl(QDBusConnection bus, Options options);

  // Pauses every player whose PlaybackStatus is "Playing" and answers the names of those that
  // accepted the pause, in the bus's order of names.
  QStringList pause();
  // Asks each player on the bus whose name is in `ids` to play. An empty list starts no worker.
  void resume(const QStringList& ids);

 private:
  QDBusConnection _bus;
  Options _options;
};

}  // namespace tavrel::host
