#pragma once

#include "app/core/settings/settings_repository.h"
#include "app/core/settings/settings_state.h"
#include "app/core/state/state_container.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

// The single owner of the running SettingsState: loads it once (migrations, then read), publishes
// it, and is the only way to change a setting while the program runs.
//
// mutate(change) publishes change(current) at once (stateChanged); the preferences file is written
// once the changes have been quiet for writeDelay (300 ms), by flush(), and when the controller
// stops (the state cell is disposed at exit), so a burst of changes costs one write and the last
// change is never lost. The future tells whether the state was stored; it finishes with that write.
// A change whose result has the same values as the current state publishes and writes nothing.
// A change that comes before the load has finished is shown at once on top of the previous (or
// default) state, kept, and applied again on top of the loaded state when the load completes, so it
// never overwrites the stored values of other fields.
class SettingsController : public QObject {
  Q_OBJECT
 public:
  enum class Status { loading, ready, failed };
  using Change = std::function<SettingsState(const SettingsState&)>;

  // previous: the state to show while loading (a reload keeps showing the old settings).
  explicit SettingsController(std::shared_ptr<SettingsRepository> repo, SettingsStatePtr previous = nullptr,
                              QObject* parent = nullptr);
  ~SettingsController() override;

  // Runs the migrations and reads the state; publishes it (with any earlier changes on top).
  // A failing migration write leaves the controller failed: the previous (or default) state stays
  // in view and changes are refused until the settings are loaded again.
  void load();
  // Ends pending work: a pending write is made at once; changes still waiting for the load
  // resolve as not stored.
  void stop();

  Status status() const { return _status; }
  bool isLoaded() const { return _status == Status::ready; }
  QString errorText() const { return _error; }

  // The state to show: the loaded or last changed one; while loading or failed the previous state,
  // else the constant default state.
  SettingsStatePtr state() const;
  // The state when there is one (loaded, changed, or the previous state); null otherwise.
  SettingsStatePtr value() const { return _state; }

  QFuture<bool> mutate(Change change);

  // Writes a pending change at once (a backup import or export calls it first). False when that
  // write failed; true when it succeeded or nothing was pending.
  bool flush();
  bool hasPendingWrite() const { return _writeTimer.isActive(); }

  // The preferences are being replaced behind the controller (a backup import): a pending change is
  // written now, and from then on nothing is stored, so no older state lands on the new
  // preferences. Later changes still publish; their futures answer false. Invalidate the cell
  // afterwards: a new controller reads the replaced preferences.
  void retire();
  bool isRetired() const { return _retired; }

  static constexpr int defaultWriteDelayMs = 300;
  void setWriteDelay(int ms) { _writeTimer.setInterval(ms); }

  const std::shared_ptr<SettingsRepository>& repository() const { return _repo; }

 signals:
  void stateChanged();
  void loaded();
  // After each write of the preferences file, with its outcome.
  void written(bool ok);

 private:
  enum class Published { changed, same, failed };
  Published publish(const Change& change, const SettingsState& base);
  QFuture<bool> nextWrite();  // finishes with the next write
  bool store();

  std::shared_ptr<SettingsRepository> _repo;
  SettingsStatePtr _state;
  Status _status = Status::loading;
  QString _error;
  struct Pending {
    Change change;
    std::shared_ptr<QPromise<bool>> promise;
  };
  std::vector<Pending> _pending;
  // Callers waiting for the next write.
  std::vector<std::shared_ptr<QPromise<bool>>> _waiting;
  QTimer _writeTimer;
  bool _lastWriteOk = true;
  bool _retired = false;
};

// The one controller of the process, loaded when first read. Invalidate it (after the preferences
// were rewritten, as by a backup import) to load the settings again.
extern Provider<std::shared_ptr<SettingsController>> settingsControllerProvider;

// The current settings as a cell: the controller's state, following every change; the default
// state while loading or failed. Cells that depend on the settings watch this one.
extern Provider<SettingsStatePtr> settingsStateProvider;
