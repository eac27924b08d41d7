/*
 * Turns method calls into messenger bytes and back. invokeMethod encodes the call and wraps the
 * caller's callback in a decoder; on the receiving side the lambda installed by
 * setMethodCallHandler decodes the call and hands the handler a MethodResult, whose answer returns
 * through that callback. The messenger is a plain pointer, so it must outlive the channel's use.
 */
#include "host_api/method_channel.h"

#include <QLoggingCategory>

namespace tavrel::host_api {

QString MethodReply::errorText() const {
  return errorMessage.isEmpty() ? errorCode : errorCode + QStringLiteral(": ") + errorMessage;
}

Q_LOGGING_CATEGORY(lcChannel, "tavrel.channel")

MethodResult::MethodResult(QString channel, QString method, Messenger::Reply reply)
    : _channel(std::move(channel)), _method(std::move(method)), _reply(std::move(reply)) {}

// A handler may keep its result and answer later; one that drops it ends up here, so the caller
// still hears back.
MethodResult::~MethodResult() {
  if (!_answered) {
    qCWarning(lcChannel).noquote() << "[channel] no answer:" << _channel + u'.' + _method;
    answer(QByteArray());
  }
}

bool MethodResult::success(const Value& value) { return answer(codec::encodeSuccess(value)); }

bool MethodResult::error(const QString& code, const QString& message, const Value& details) {
  return answer(codec::encodeError(code, message, details));
}

bool MethodResult::notImplemented() { return answer(QByteArray()); }

bool MethodResult::answer(const QByteArray& bytes) {
  if (_answered) {
    qCWarning(lcChannel).noquote() << "[channel] second answer refused:" << _channel + u'.' + _method;
    return false;
  }
  // Set before the reply runs, so an answer attempted from inside the reply callback is refused
  // too.
  _answered = true;
  if (_reply) _reply(bytes);
  return true;
}

MethodChannel::MethodChannel(Messenger* messenger, QString name, Direction direction)
    : _messenger(messenger), _name(std::move(name)), _direction(direction) {}

void MethodChannel::setMethodCallHandler(Handler handler) {
  if (!handler) {
    _messenger->setHandler(_name, {}, _direction);
    return;
  }
  // The lambda captures the name and the handler, not this channel, so the registration stays in
  // the messenger after the MethodChannel is gone.
  _messenger->setHandler(
      _name,
      [name = _name, handler = std::move(handler)](const QByteArray& message, Messenger::Reply reply) {
        const auto call = codec::decodeCall(message);
        if (!call) {
          qCWarning(lcChannel).noquote() << "[channel] undecodable call on" << name;
          reply(codec::encodeError(QStringLiteral("malformed"), QStringLiteral("the call could not be decoded")));
          return;
        }
        handler(*call, std::make_unique<MethodResult>(name, call->method, std::move(reply)));
      },
      _direction);
}

void MethodChannel::invokeMethod(const QString& method, const Value& argument, ReplyCallback onReply) const {
  Messenger::Reply reply;
  if (onReply) {
    reply = [onReply = std::move(onReply)](const QByteArray& bytes) {
      const auto env = codec::decodeEnvelope(bytes);
      MethodReply r;
      // The cast relies on both Kind enums keeping the same names in the same order.
      r.kind = static_cast<MethodReply::Kind>(env.kind);
      r.value = env.value;
      r.errorCode = env.errorCode;
      r.errorMessage = env.errorMessage;
      onReply(r);
    };
  }
  _messenger->send(_name, codec::encodeCall({method, argument}), std::move(reply), _direction);
}

}  // namespace tavrel::host_api
