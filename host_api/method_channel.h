#pragma once

#include "host_api/codec.h"
#include "host_api/messenger.h"

#include <functional>
#include <memory>

namespace tavrel::host_api {

// The answer of a method call as the caller sees it.
struct MethodReply {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  Value value;  // the success value, or the error's details
  QString errorCode;
  QString errorMessage;

  bool isSuccess() const { return kind == Kind::Success; }
  bool isError() const { return kind == Kind::Error; }
  bool isNotImplemented() const { return kind == Kind::NotImplemented; }
  // An error as one line of text: the code, then ": " and the message when there is one.
  QString errorText() const;
};

// The handler's side of one call: it must be answered exactly once. A second answer is refused
// (and logged); a result dropped without an answer sends the not-implemented reply.
class MethodResult {
 public:
  MethodResult(QString channel, QString method, Messenger::Reply reply);
  ~MethodResult();
  MethodResult(const MethodResult&) = delete;
  MethodResult& operator=(const MethodResult&) = delete;

  bool success(const Value& value = {});
  bool error(const QString& code, const QString& message = {}, const Value& details = {});
  bool notImplemented();
  bool answered() const { return _answered; }

 private:
  bool answer(const QByteArray& bytes);

  QString _channel;
  QString _method;
  Messenger::Reply _reply;
  bool _answered = false;
};

// A named channel of method calls over a messenger, for the calls going one way: by default the
// application's calls to the host (the host handles, the application invokes); with
// `Direction::toApplication` the host's calls to the application (the application handles the
// notices that the host invokes).
class MethodChannel {
 public:
  using Handler = std::function<void(const codec::MethodCall& call, std::unique_ptr<MethodResult> result)>;
  using ReplyCallback = std::function<void(const MethodReply& reply)>;
  using Direction = Messenger::Direction;

  MethodChannel(Messenger* messenger, QString name, Direction direction = Direction::toHost);

  const QString& name() const { return _name; }
  void setMethodCallHandler(Handler handler);
  // Calls a method; `onReply` (may be empty) receives the answer.
  void invokeMethod(const QString& method, const Value& argument = {}, ReplyCallback onReply = {}) const;

 private:
  Messenger* _messenger;
  QString _name;
  Direction _direction;
};

}  // namespace tavrel::host_api
