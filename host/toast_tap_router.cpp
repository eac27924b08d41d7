/*
 * Sorts toast taps into the launch tap and later taps. While the launch is awaited, the first tap
 * becomes the launch answer and does not reach the tap handler; later ones go to the handler, or
 * are kept until one is set.
 */
#include "host/host_toasts.h"

namespace tavrel::host {

namespace {
std::optional<QString> payloadOf(const QString& argument) {
  return argument.isEmpty() ? std::nullopt : std::optional<QString>(argument);
}
}  // namespace

void ToastTapRouter::activated(const QString& argument) {
  if (_awaitingLaunch) {
    _awaitingLaunch = false;
    _launch = HostToasts::LaunchTap{payloadOf(argument)};
    answerLaunch();
  } else if (_onTap) {
    _onTap(payloadOf(argument));
  } else {
    _keptTaps << payloadOf(argument);
  }
}

void ToastTapRouter::setTapHandler(HostToasts::TapHandler handler) {
  _onTap = std::move(handler);
  if (!_onTap) return;
  const auto kept = std::exchange(_keptTaps, {});
  for (const auto& payload : kept) _onTap(payload);
}

void ToastTapRouter::launchTap(HostToasts::LaunchAnswer answer) {
  // Questions queue up until the launch tap arrives or the wait ends.
  _launchAnswers << std::move(answer);
  if (!_awaitingLaunch) answerLaunch();
}

void ToastTapRouter::launchWaitOver() {
  if (!_awaitingLaunch) return;
  _awaitingLaunch = false;
  _launch = HostToasts::LaunchTap{};
  answerLaunch();
}

void ToastTapRouter::answerLaunch() {
  const auto answers = std::exchange(_launchAnswers, {});
  // No value means the process was not started for a tap; an empty LaunchTap means the wait ran
  // out.
  for (const auto& answer : answers) answer(_startedForTap ? _launch : std::nullopt);
}

}  // namespace tavrel::host
