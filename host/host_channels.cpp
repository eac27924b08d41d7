/*
 * Connects the application's method channels to the host platform: a call arrives with a result
 * object, is matched by its method name, runs on the platform and is answered through that result.
 * Notices go the other way, through separate channel objects that share a name with the receiving
 * ones. The constructor installs the handlers and the destructor takes them out, so the platform
 * must outlive this object. The notification channels exist only where the platform offers toasts.
 */
#include "host/host_channels.h"

#include "host/host_toasts.h"

namespace tavrel::host {

using host_api::MethodChannel;
using host_api::MethodResult;
using host_api::Value;

HostChannels::HostChannels(host_api::Messenger* messenger, HostPlatform* platform)
    : _platform(platform),
      _device(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/device"))),
      _desktop(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/desktop"))),
      _desktopNotices(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/desktop"),
                                                      MethodChannel::Direction::toApplication)) {
  // The handlers capture `this`, so they may stay installed only as long as this object lives; the
  // destructor replaces them with empty ones.
  _device->setMethodCallHandler(
      [this](const auto& call, std::unique_ptr<MethodResult> result) { handleDeviceCall(call, std::move(result)); });
  _desktop->setMethodCallHandler(
      [this](const auto& call, std::unique_ptr<MethodResult> result) { handleDesktopCall(call, std::move(result)); });
  // Without toasts both notification pointers stay null and no handler is set for that name.
  if (_platform->toasts()) {
    const QString name = QString::fromLatin1(kNotificationsChannel);
    _notifications = std::make_unique<MethodChannel>(messenger, name);
    _notificationTaps = std::make_unique<MethodChannel>(messenger, name, MethodChannel::Direction::toApplication);
    _notifications->setMethodCallHandler([this](const auto& call, std::unique_ptr<MethodResult> result) {
      handleNotificationCall(call, std::move(result));
    });
  }
  _platform->setPowerHandler([this](HostPlatform::PowerEvent event, std::function<void()> answered) {
    // `answered` is called from the reply to willSleep, so the platform hears back only after the
    // application has responded. Waking has nothing to wait for, and `answered` is not used there.
    if (event == HostPlatform::PowerEvent::willSleep) {
      // Any answer, even "not implemented" from an application without a handler, lets go.
      _desktopNotices->invokeMethod(QStringLiteral("willSleep"), {},
                                    [answered = std::move(answered)](const host_api::MethodReply&) { answered(); });
    } else {
      _desktopNotices->invokeMethod(QStringLiteral("didWake"));
    }
  });
}

HostChannels::~HostChannels() {
  // The application's handler of the host's notices stays its own; only ours go.
  _platform->setPowerHandler({});
  _device->setMethodCallHandler({});
  _desktop->setMethodCallHandler({});
  // Null when the platform had no toasts at construction.
  if (_notifications) _notifications->setMethodCallHandler({});
}

void HostChannels::invokeDesktopMethod(const QString& method) { _desktopNotices->invokeMethod(method); }

void HostChannels::handleDeviceCall(const host_api::codec::MethodCall& call, std::unique_ptr<MethodResult> result) {
  if (call.method == u"timeZone") {
    // An unknown zone is still a success, carrying a null value, so the caller has to check for
    // null rather than for an error.
    const auto id = _platform->timeZoneId();
    result->success(id ? Value(*id) : Value());
  } else if (call.method == u"keepScreenOn") {
    // Only a true boolean keeps the screen on; false, null and any other type release it.
    _platform->keepScreenOn(call.argument.isBool() && call.argument.toBool());
    result->success();
  } else if (call.method == u"launchedAtLogin") {
    // The application tells a login start from its "--hidden" argument.
    result->success(false);
  } else {
    result->notImplemented();
  }
}

void HostChannels::handleDesktopCall(const host_api::codec::MethodCall& call, std::unique_ptr<MethodResult> result) {
  if (call.method == u"pauseMedia") {
    Value::List ids;
    // The ids go back as a list of strings, the same form resumeMedia reads; when nothing was
    // paused the answer is an empty list.
    for (const QString& id : _platform->pauseMedia()) ids.emplace_back(id);
    result->success(Value(std::move(ids)));
  } else if (call.method == u"resumeMedia") {
    // The strings of a list argument, in order; anything else in it, or any other argument, is
    // passed over.
    QStringList ids;
    // For example, the list ["a", 5, "b"] resumes "a" and "b".
    if (call.argument.isList()) {
      for (const Value& v : call.argument.toList()) {
        if (v.isString()) ids << v.toString();
      }
    }
    // With no ids left the platform is not called, yet the caller still gets a success.
    if (!ids.isEmpty()) _platform->resumeMedia(ids);
    result->success();
  } else {
    result->notImplemented();
  }
}

namespace {

// A toast from the map of "show" and "schedule": id, title, body, payload (text or absent), audio
// source and silence (no source: the system's default sound). None when the id is not a number.
std::optional<HostToasts::Toast> toastFrom(const Value& v) {
  // The id is the one required field, as showing, scheduling and cancelling all go by it.
  if (!v.isMap() || !v[u"id"].isInt()) return std::nullopt;
  HostToasts::Toast toast;
  toast.id = static_cast<int>(v[u"id"].toInt());
  toast.title = v[u"title"].toString();
  toast.body = v[u"body"].toString();
  // Set only for a string, so an absent payload stays distinct from an empty one.
  if (v[u"payload"].isString()) toast.payload = v[u"payload"].toString();
  // The silence flag counts only together with a source; without one, `audio` stays unset even if
  // the flag is true.
  if (v[u"audioSource"].isString())
    toast.audio = HostToasts::Audio{v[u"audioSource"].toString(), v[u"audioSilent"].toBool()};
  return toast;
}

// Keeps "no text" as a null value instead of turning it into an empty string.
Value optionalText(const std::optional<QString>& text) { return text ? Value(*text) : Value(); }

// The system's error text as the call's answer.
void answer(MethodResult& result, const QString& error, const Value& value = {}) {
  // An empty error string means success. On failure `value` is dropped and the text is sent under
  // the code "toast".
  if (error.isEmpty()) {
    result.success(value);
  } else {
    result.error(QStringLiteral("toast"), error);
  }
}

}  // namespace

void HostChannels::handleNotificationCall(const host_api::codec::MethodCall& call,
                                          std::unique_ptr<MethodResult> result) {
  // Not checked for null: this handler is installed only if the constructor found toasts, so the
  // platform must go on returning them afterwards.
  HostToasts* toasts = _platform->toasts();
  const Value& arg = call.argument;
  if (call.method == u"initialise") {
    const HostToasts::Identity identity{arg[u"appName"].toString(), arg[u"appUserModelId"].toString(),
                                        arg[u"toastActivatorId"].toString(), arg[u"iconPath"].toString()};
    // The callback outlives this call: each later tap is sent to the application as "tapped", with
    // a null payload if the toast had none.
    answer(*result, toasts->initialise(identity, [this](const std::optional<QString>& payload) {
      _notificationTaps->invokeMethod(QStringLiteral("tapped"),
                                      Value(Value::Map{{QStringLiteral("payload"), optionalText(payload)}}));
    }));
  } else if (call.method == u"show" || call.method == u"schedule") {
    // Both methods share this parsing; the moment `at` is not part of the toast and is checked
    // below for "schedule" alone.
    const auto toast = toastFrom(arg);
    if (!toast) {
      result->error(QStringLiteral("argument"), QStringLiteral("a toast needs a numeric id"));
    } else if (call.method == u"show") {
      answer(*result, toasts->show(*toast));
    } else if (!arg[u"at"].isInt()) {
      result->error(QStringLiteral("argument"), QStringLiteral("a scheduled toast needs its moment"));
    } else {
      answer(*result, toasts->schedule(*toast, arg[u"at"].toInt()));
    }
  } else if (call.method == u"cancel") {
    if (!arg.isInt()) {
      result->error(QStringLiteral("argument"), QStringLiteral("cancel needs a numeric id"));
    } else {
      answer(*result, toasts->cancel(static_cast<int>(arg.toInt())));
    }
  } else if (call.method == u"pendingIds") {
    // Filled by the call below, whose return value is the error text; if that is not empty, the
    // list built from the ids is not sent.
    QList<int> ids;
    const QString error = toasts->pendingIds(ids);
    Value::List list;
    for (int id : ids) list.emplace_back(id);
    answer(*result, error, Value(std::move(list)));
  } else if (call.method == u"launchDetails") {
    // The answer may come after this function has returned, so the callback must keep the result
    // alive. Shared ownership does that and also leaves the lambda copyable, which a captured
    // unique_ptr would not.
    std::shared_ptr<MethodResult> pending(std::move(result));
    // Two cases stay apart here: no launching tap answers null, while a tap on a toast without a
    // payload answers a map whose payload is null.
    toasts->launchTap([pending](const std::optional<HostToasts::LaunchTap>& tap) {
      pending->success(tap ? Value(Value::Map{{QStringLiteral("payload"), optionalText(tap->payload)}}) : Value());
    });
  } else {
    result->notImplemented();
  }
}

}  // namespace tavrel::host
