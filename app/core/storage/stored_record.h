#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QObject>
#include <QPromise>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A record kept as the JSON text of one stored key (a row of stored_keys.h), published to its
// readers on every change: the reminder choices, and any record a screen keeps beside the
// settings. StoredRecordBase is the part without the record's type: the key and the signal.
class StoredRecordBase : public QObject {
  Q_OBJECT
 public:
  StoredRecordBase(std::shared_ptr<PrefsStore> prefs, QString key, const QLoggingCategory& category,
                   QObject* parent = nullptr)
      : QObject(parent), _prefs(std::move(prefs)), _key(std::move(key)), _category(category) {}

  bool isLoaded() const { return _loaded; }
  const QString& key() const { return _key; }

 signals:
  // After every new value (not for a change that gives the same record).
  void changed();

 protected:
  std::shared_ptr<PrefsStore> _prefs;
  QString _key;
  const QLoggingCategory& _category;
  bool _loaded = false;
};

// The record (Record: encoded, decode, operator==), read once from its key by build() and changed
// only through change().
//
// change() publishes at once and then writes the JSON text; its future tells whether the write
// succeeded (the published value stays either way). A change requested before build() has read
// the stored value is shown on top of the defaults and applied again on top of the stored value
// when it is read, so it never saves the defaults over the user's other choices.
template <typename Record>
class StoredRecord : public StoredRecordBase {
 public:
  using Change = std::function<Record(const Record&)>;
  using StoredRecordBase::StoredRecordBase;
  ~StoredRecord() override { stop(); }

  // The current record; the defaults (with any early changes) until build().
  const Record& value() const { return _value; }

  // Reads the stored text: none gives the defaults, text that is not JSON gives the defaults and
  // one line "[area] unreadable saved value, using defaults: <error>". Then applies and stores
  // the changes that came earlier.
  void build() {
    if (_loaded) return;
    Record stored;
    try {
      if (const auto text = stored_io::read<QString>(*_prefs, _key)) stored = Record::decode(*text);
    } catch (const std::exception& e) {
      diag(_category, "unreadable saved value, using defaults", e);
    }
    _loaded = true;
    auto pending = std::move(_pending);
    _pending.clear();
    Record next = stored;
    for (const auto& p : pending) next = p.change(next);
    const bool ok = pending.empty() || write(next);
    publish(std::move(next));
    for (const auto& p : pending) finish(p.promise, ok);
  }

  // Reads the stored value again (after the preferences were rewritten behind the notifier, as by
  // a backup import) and publishes it when it differs. Nothing before build().
  void reload() {
    if (!_loaded) return;
    Record stored;
    try {
      if (const auto text = stored_io::read<QString>(*_prefs, _key)) stored = Record::decode(*text);
    } catch (const std::exception& e) {
      diag(_category, "unreadable saved value, using defaults", e);
    }
    publish(std::move(stored));
  }

  // Changes still waiting for build() resolve as not stored.
  void stop() {
    auto pending = std::move(_pending);
    _pending.clear();
    for (const auto& p : pending) finish(p.promise, false);
  }

 protected:
  QFuture<bool> change(const Change& change) {
    Record next = change(_value);
    if (!_loaded) {
      publish(next);
      auto promise = std::make_shared<QPromise<bool>>();
      promise->start();
      _pending.push_back({change, promise});
      return promise->future();
    }
    publish(next);
    return QtFuture::makeReadyFuture(write(next));
  }

 private:
  struct Pending {
    Change change;
    std::shared_ptr<QPromise<bool>> promise;
  };

  void publish(Record next) {
    if (next == _value) return;
    _value = std::move(next);
    emit changed();
  }
  bool write(const Record& record) { return stored_io::write(*_prefs, _key, record.encoded()); }
  static void finish(const std::shared_ptr<QPromise<bool>>& promise, bool ok) {
    promise->addResult(ok);
    promise->finish();
  }

  Record _value;
  std::vector<Pending> _pending;
};

// The notifier cell: a notifier over the shared preferences, its stored value read when it is
// created; made again when the preferences cell changes, so a rewritten file is read again.
template <typename Notifier>
std::shared_ptr<Notifier> buildStoredRecord(Ref<std::shared_ptr<Notifier>>& ref) {
  auto notifier = std::make_shared<Notifier>(ref.watch(sharedPrefsProvider));
  ref.onDispose([notifier] { notifier->stop(); });
  notifier->build();
  return notifier;
}

// The value cell of a notifier cell: the notifier's record now and after every change. Invalidating
// it reads the preference again.
template <typename Notifier>
auto followStoredRecord(Ref<std::remove_cvref_t<decltype(std::declval<Notifier>().value())>>& ref,
                        const Provider<std::shared_ptr<Notifier>>& notifierProvider) {
  Notifier* notifier = ref.watch(notifierProvider).get();
  notifier->reload();
  const auto connection = QObject::connect(notifier, &StoredRecordBase::changed, notifier,
                                           [notifier, set = ref.setter()] { set(notifier->value()); });
  ref.onDispose([connection] { QObject::disconnect(connection); });
  return notifier->value();
}
