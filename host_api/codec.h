#pragma once

#include "host_api/value.h"

#include <QByteArray>

#include <optional>

namespace tavrel::host_api {

// The binary encoding of channel messages. Every value is a one-byte tag followed by its payload;
// lengths and counts are unsigned LEB128. Decoding checks every bound and the nesting depth, so a
// malformed message gives nothing rather than reading past its end.
namespace codec {

QByteArray encode(const Value& value);
std::optional<Value> decode(const QByteArray& bytes);

// A method call: the method name followed by its one argument.
struct MethodCall {
  QString method;
  Value argument;
};
QByteArray encodeCall(const MethodCall& call);
std::optional<MethodCall> decodeCall(const QByteArray& bytes);

// A reply envelope. The empty message is the not-implemented reply.
struct Envelope {
  enum class Kind { Success, Error, NotImplemented };
  Kind kind = Kind::NotImplemented;
  Value value;  // success value, or error details
  QString errorCode;
  QString errorMessage;
};
QByteArray encodeSuccess(const Value& value);
QByteArray encodeError(const QString& code, const QString& message, const Value& details = {});
// Undecodable bytes read as an error envelope with the code "malformed".
Envelope decodeEnvelope(const QByteArray& bytes);

}  // namespace codec
}  // namespace tavrel::host_api
