/*
 * Grabs keys on the X root window over a private xcb connection and reports their presses by
 * binding id. bind() turns a Qt key into a keysym and that into a keycode, asks the server for the
 * lock-key variants of the grab, and enters the key in _grabs once the server has granted them.
 * From then on the socket notifier calls readEvents(), which matches key events against _grabs and
 * emits pressed(). If the constructor cannot connect, _connection stays null and bind() reports a
 * failure.
 */
#include "plugins/x11_hot_keys.h"

#include <QSocketNotifier>
#include <QStringList>

#include <xcb/xcb.h>
// xkb.h names a structure member "explicit", a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <deque>

namespace tavrel::plugins {

namespace {

constexpr uint32_t kNumLockKeysym = 0xff7f;
constexpr uint8_t kBadAccess = 10;

// The keysym of a Qt key (letters as lower case); 0 for keys this backend does not grab.
uint32_t keysymFor(int key) {
  // Works because Qt numbers its letters consecutively: Key_C is 2 past Key_A, so it gives 0x61 +
  // 2 = 0x63, the keysym of a lower-case c.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 0x61 + uint32_t(key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x30 + uint32_t(key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return 0xffbe + uint32_t(key - Qt::Key_F1);
  if (key == Qt::Key_Space) return 0x20;
  return 0;
}

// Qt modifiers without a line here are dropped. Ctrl+Alt becomes 0x4 | 0x8 = 0xc.
uint16_t maskFor(int modifiers) {
  uint16_t mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & Qt::ControlModifier) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & Qt::AltModifier) mask |= XCB_MOD_MASK_1;
  if (modifiers & Qt::MetaModifier) mask |= XCB_MOD_MASK_4;
  return mask;
}

// xcb hands out replies, errors and events as malloc'ed blocks owned by the caller, so they need
// free() and not delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

X11HotKeys::X11HotKeys(const QByteArray& display, QObject* parent) : HotKeyBackend(parent) {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
  if (!c || xcb_connection_has_error(c)) {
    // xcb_connect returns an object even when connecting fails, and that object must still be
    // released.
    if (c) xcb_disconnect(c);
    return;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  // The display name selects the screen. rem counts the screens left, so it reaches 0 when the
  // number lies beyond the list.
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) {
    xcb_disconnect(c);
    return;
  }
  // Set only after the root screen is found, so a non-null _connection implies a usable _root.
  _connection = c;
  _root = it.data->root;
  // Held keys then repeat as presses alone, without a release before each.
  XcbReply<xcb_xkb_use_extension_reply_t> xkb(
      xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
  if (xkb && xkb->supported) {
    XcbReply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
        c,
        xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                 XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
        nullptr));
    // The flag is taken from the server's answer, not from the request, because readEvents() looks
    // for release and press pairs when it is off.
    _detectableRepeat = flags && (flags->value & XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT);
  }
  _notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
  connect(_notifier.get(), &QSocketNotifier::activated, this, &X11HotKeys::readEvents);
}

X11HotKeys::~X11HotKeys() {
  if (!_connection) return;
  for (const Grab& g : std::as_const(_grabs)) ungrab(g);
  // Ungrab requests sit in xcb's buffer until flushed. The notifier then goes before the
  // disconnect, which closes the descriptor it watches.
  xcb_flush(_connection);
  _notifier.reset();
  xcb_disconnect(_connection);
}

uint8_t X11HotKeys::keycodeFor(uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(_connection);
  const uint8_t first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  XcbReply<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
      _connection, xcb_get_keyboard_mapping(_connection, first, uint8_t(count)), nullptr));
  if (!reply) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
  const int perCode = reply->keysyms_per_keycode;
  // The reply is a flat table with perCode keysyms for each keycode. With first = 8 and perCode =
  // 7, a match at index 210 is row 30, keycode 38. The lowest matching keycode wins, whichever
  // column holds the keysym; 0 can mean "not found" because X keycodes start at 8.
  for (int code = 0; code < count; ++code) {
    for (int k = 0; k < perCode; ++k) {
      if (syms[code * perCode + k] == keysym) return uint8_t(first + code);
    }
  }
  return 0;
}

uint16_t X11HotKeys::numLockMask() {
  const uint8_t numLock = keycodeFor(kNumLockKeysym);
  XcbReply<xcb_get_modifier_mapping_reply_t> reply(
      xcb_get_modifier_mapping_reply(_connection, xcb_get_modifier_mapping(_connection), nullptr));
  // Unused places in the modifier table hold 0, so a NumLock keycode of 0 must not be searched
  // for.
  if (reply && numLock) {
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int per = reply->keycodes_per_modifier;
    for (int mod = 0; mod < 8; ++mod) {
      for (int k = 0; k < per; ++k) {
        // The table has one row per modifier bit, from Shift (0) to Mod5 (7). NumLock found in row
        // 4 gives 1 << 4 = 0x10, which is Mod2.
        if (codes[mod * per + k] == numLock) return uint16_t(1u << mod);
      }
    }
  }
  return XCB_MOD_MASK_2;
}

void X11HotKeys::ungrab(const Grab& grab) {
  // Uses the mask saved with the grab, so the same four variants are released even if the
  // keyboard's modifier mapping has changed since.
  const uint16_t numLock = grab.numLock;
  for (uint16_t extra : {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK), numLock, uint16_t(XCB_MOD_MASK_LOCK | numLock)}) {
    xcb_ungrab_key(_connection, grab.keycode, _root, uint16_t(grab.modifiers | extra));
  }
}

void X11HotKeys::bind(const HotKeyBinding& key, Done done) {
  if (!_connection) {
    done(QStringLiteral("no X11 display"));
    return;
  }
  // An id that is already bound succeeds without a look at the key, so giving it another key takes
  // an unbind() first.
  if (_grabs.contains(key.id)) {
    done(QString());
    return;
  }
  const uint32_t keysym = keysymFor(key.key);
  const uint8_t keycode = keysym ? keycodeFor(keysym) : 0;
  if (!keycode) {
    done(QStringLiteral("the key is not on this keyboard"));
    return;
  }
  const uint16_t numLock = numLockMask();
  // Kept for readEvents(), which must disregard the same lock bit when it compares modifiers.
  _numLock = numLock;
  const Grab grab{keycode, maskFor(key.modifiers), numLock};
  std::vector<xcb_void_cookie_t> cookies;
  for (uint16_t extra : {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK), numLock, uint16_t(XCB_MOD_MASK_LOCK | numLock)}) {
    // All four requests go out before the first answer is awaited. For Ctrl with NumLock on Mod2
    // the masks are 0x4, 0x6, 0x14 and 0x16.
    cookies.push_back(xcb_grab_key_checked(_connection, 1, _root, uint16_t(grab.modifiers | extra), keycode,
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  }
  QString failure;
  for (const xcb_void_cookie_t& cookie : cookies) {
    // Waits for the server's answer to this request; null means granted. The loop goes on after a
    // failure so that every answer is collected, while the first failure supplies the message.
    XcbReply<xcb_generic_error_t> error(xcb_request_check(_connection, cookie));
    if (error && failure.isEmpty()) {
      failure = error->error_code == kBadAccess
                    ? QStringLiteral("the key is grabbed by another program")
                    : QStringLiteral("the X server refused the grab (error %1)").arg(error->error_code);
    }
  }
  if (!failure.isEmpty()) {
    // Give back the variants that were granted; the other program keeps its own.
    ungrab(grab);
    xcb_flush(_connection);
    done(failure);
    return;
  }
  // Stored before the events are read, so a press that arrived during the wait finds its grab. Its
  // pressed() can then come before done().
  _grabs.insert(key.id, grab);
  // Events read while waiting for the answers are queued in the connection: read them now.
  readEvents();
  done(QString());
}

void X11HotKeys::unbind(const QString& id, Done done) {
  const auto it = _grabs.find(id);
  // An unknown id counts as success, so unbinding twice does no harm.
  if (it == _grabs.end() || !_connection) {
    done(QString());
    return;
  }
  ungrab(*it);
  _grabs.erase(it);
  xcb_flush(_connection);
  done(QString());
}

void X11HotKeys::readEvents() {
  if (!_connection) return;
  // The queue is emptied before anything is handled, because judging a release needs a look at the
  // event after it.
  std::deque<XcbReply<xcb_generic_event_t>> events;
  while (xcb_generic_event_t* e = xcb_poll_for_event(_connection)) events.emplace_back(e);
  const uint16_t ignored = uint16_t(XCB_MOD_MASK_LOCK | _numLock);
  QStringList pressedIds;
  for (std::size_t i = 0; i < events.size(); ++i) {
    // The top bit only marks events sent by a client with SendEvent; without it the event type can
    // be compared.
    const uint8_t type = events[i]->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) continue;
    // Press and release events share one layout, so this cast serves both.
    const auto* ev = reinterpret_cast<const xcb_key_press_event_t*>(events[i].get());
    for (auto it = _grabs.begin(); it != _grabs.end(); ++it) {
      if (it->keycode != ev->detail) continue;
      if (type == XCB_KEY_RELEASE) {
        // Without detectable repeats, auto-repeat comes as a release and a press at the same
        // moment with the same modifiers: the key stays down.
        const bool repeat = !_detectableRepeat && i + 1 < events.size() &&
                            (events[i + 1]->response_type & 0x7f) == XCB_KEY_PRESS &&
                            reinterpret_cast<const xcb_key_press_event_t*>(events[i + 1].get())->detail == ev->detail &&
                            reinterpret_cast<const xcb_key_press_event_t*>(events[i + 1].get())->time == ev->time &&
                            reinterpret_cast<const xcb_key_press_event_t*>(events[i + 1].get())->state == ev->state;
        // A release is matched by keycode alone: letting go of Ctrl before the letter must still
        // clear down, or the next press would be ignored.
        if (!repeat) it->down = false;
        continue;
      }
      // The low eight bits of state are modifiers, the higher ones pointer buttons. For a Ctrl
      // grab with NumLock on, state 0x14 without the ignored 0x12 leaves 0x4, which matches. A key
      // that is still down is a repeat.
      if ((ev->state & 0xff & ~ignored) != it->modifiers || it->down) continue;
      it->down = true;
      pressedIds << it.key();
    }
  }
  // After the loop: a handler may unbind.
  for (const QString& id : pressedIds) emit pressed(id);
}

}  // namespace tavrel::plugins
