#pragma once

#include <functional>
#include <utility>

// The value behind one view-model property. set() stores a new value and emits the property's
// NOTIFY signal only when the value differs from the one held (operator==), so QML bindings do not
// run again for an equal value.
//
//   Q_PROPERTY(QString title READ title NOTIFY titleChanged)
//   QString title() const { return _title; }
//   VmValue<QString> _title{this, &MyScreenModel::titleChanged};
template <typename T>
class VmValue {
 public:
  template <typename Owner>
  VmValue(Owner* owner, void (Owner::*notify)(), T initial = T{})
      : _notify([owner, notify] { (owner->*notify)(); }), _value(std::move(initial)) {}
  VmValue(const VmValue&) = delete;
  VmValue& operator=(const VmValue&) = delete;

  const T& get() const { return _value; }
  operator const T&() const { return _value; }

  // True when the value changed (and the signal was emitted).
  bool set(T value) {
    if (_value == value) return false;
    _value = std::move(value);
    _notify();
    return true;
  }

 private:
  std::function<void()> _notify;
  T _value;
};

// A `follow` target that hands each new value on to a function: one source that feeds several
// properties, each a VmValue with its own signal.
//
//   VmValue<int> _count{this, &M::countChanged};
//   VmValue<bool> _empty{this, &M::emptyChanged};
//   VmSink<std::vector<Row>> _rowsIn{[this](const std::vector<Row>& rows) {
//     _count.set(int(rows.size()));
//     _empty.set(rows.empty());
//   }};
template <typename T>
class VmSink {
 public:
  explicit VmSink(std::function<void(const T&)> apply) : _apply(std::move(apply)) {}
  VmSink(const VmSink&) = delete;
  VmSink& operator=(const VmSink&) = delete;

  void set(const T& value) { _apply(value); }

 private:
  std::function<void(const T&)> _apply;
};
