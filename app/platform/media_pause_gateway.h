#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavrel::host_api {
class Messenger;
}

// The application's side of the media calls on "app.tavrel/desktop": the host pauses the other
// programs' playing media ("pauseMedia", answering the ids of what it paused) and resumes exactly
// those ("resumeMedia"). A host without the handler, a failing call or an answer of the wrong type
// gives an empty list; nothing is then resumed.
class MediaPauseGateway {
 public:
  static constexpr const char* kChannel = "app.tavrel/desktop";
  using MessengerFn = std::function<tavrel::host_api::Messenger*()>;

  // The messenger is looked up at each call; null behaves as a host without the channel.
  explicit MediaPauseGateway(MessengerFn messenger);

  // The ids of the media sessions that played and are now paused. A failure is one line
  // "[media] could not pause: ..." and an empty list.
  QFuture<QStringList> pauseOthers() const;
  // Sends nothing for an empty list. A failure is one line "[media] could not resume: ...".
  QFuture<void> resume(const QStringList& ids) const;
  // Desktop systems need no permission to control other programs' media: true.
  QFuture<bool> askPermission() const;

 private:
  MessengerFn _messenger;
};

// The one gateway, over the messenger the host handed to the application.
extern Provider<std::shared_ptr<MediaPauseGateway>> mediaPauseGatewayProvider;
