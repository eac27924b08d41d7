// The value codec of the channels between host and application: every message is outside data.
#include "host_api/codec.h"
#include "tests/fuzz/fuzz_support.h"

using namespace tavrel::host_api;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input = fuzz::bytes(data, size);
  if (const auto value = codec::decode(input)) {
    // What decodes encodes again, and that encoding decodes to the same bytes once more.
    const QByteArray once = codec::encode(*value);
    const auto again = codec::decode(once);
    fuzz::check(again.has_value(), "re-encoded value decodes");
    fuzz::check(codec::encode(*again) == once, "encoding is stable");
  }
  if (const auto call = codec::decodeCall(input)) {
    const auto again = codec::decodeCall(codec::encodeCall(*call));
    fuzz::check(again && again->method == call->method, "method call round trip");
  }
  const codec::Envelope envelope = codec::decodeEnvelope(input);
  (void)envelope;
  return 0;
}
