/*
 * Mirrors the masjid settings for a screen and writes the user's changes back. Data runs in a
 * circle: an action calls mutate() on the settings controller, and the changed settings state
 * brings follow(), which refreshes the rows, the palette and the image source. The name and
 * running text are the exception: they live here while typed and reach the settings through a
 * restartable timer. A picked image is copied first, then its path is stored, and after that the
 * previous copy is deleted; `_picking` blocks a second pick until that chain ends.
 */
#include "app/features/masjid_display/presentation/masjid_settings_model.h"

#include "app/core/device/file_picker.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/features/masjid_display/data/qr_image.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcMasjidSettings, "tavrel.masjid")

namespace masjid_settings::detail {

namespace {
constexpr int kSaveDelayMs = 400;
constexpr qint64 kMaxMinutes = 60;
// The order here is the order of the rows, and each string is both the row's key and its key in
// the minutes maps.
const char* const kPrayers[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};

// A stored entry wins over the default even when it is 0 or out of range: a stored 75 is shown as
// 75.
qint64 shown(const IqamahMinutesMap& stored, const QString& prayer) {
  return stored.value(prayer, defaultIqamahMinutes().value(prayer));
}
}  // namespace

std::vector<IqamahRow> iqamahRows(const IqamahMinutesMap& stored) {
  std::vector<IqamahRow> rows;
  for (const char* p : kPrayers) {
    const QString prayer = QString::fromLatin1(p);
    rows.push_back({prayer, shown(stored, prayer)});
  }
  return rows;
}

IqamahMinutesMap stepped(const IqamahMinutesMap& stored, const QString& prayer, int delta) {
  IqamahMinutesMap next = stored;
  if (!defaultIqamahMinutes().contains(prayer)) return next;
  // Steps count from the shown value, so a prayer without an entry starts at its default. A stored
  // 75 refuses plus but goes down to 74; a stored -3 refuses minus but goes up to -2.
  const qint64 value = shown(stored, prayer);
  // The buttons: minus while above 0, plus while below 60.
  if ((delta < 0 && value <= 0) || (delta > 0 && value >= kMaxMinutes) || delta == 0) return next;
  // Just the sign of `delta` counts: +5 on 10 stores 11.
  next.insert(prayer, value + (delta < 0 ? -1 : 1));
  return next;
}

std::optional<QString> storedText(const QString& typed) {
  const QString trimmed = typed.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

}  // namespace masjid_settings::detail

using namespace masjid_settings::detail;

MasjidSettingsModel::MasjidSettingsModel(QObject* parent)
    : MasjidSettingsModel(StateContainer::instance(), kSaveDelayMs, parent) {}

// The limits in canMinus and canPlus must match those in stepped(), or a button would look enabled
// and do nothing.
MasjidSettingsModel::MasjidSettingsModel(StateContainer* container, int saveDelayMs, QObject* parent)
    : ViewModel(container, parent),
      _rows(this, [](const IqamahRow& r) { return r.prayer; },
            {{"prayer", [](const IqamahRow& r) { return r.prayer; }},
             {"minutes", [](const IqamahRow& r) { return r.minutes; }},
             {"canMinus", [](const IqamahRow& r) { return r.minutes > 0; }},
             {"canPlus", [](const IqamahRow& r) { return r.minutes < kMaxMinutes; }}}) {
  _saveTimer.setSingleShot(true);
  _saveTimer.setInterval(saveDelayMs);
  connect(&_saveTimer, &QTimer::timeout, this, &MasjidSettingsModel::saveNow);
  onChange([this] { follow(); }, settingsStateProvider);
}

// A running timer is the mark of unsaved text. saveNow() captures both texts by value, so the
// mutation holds no reference to this object.
MasjidSettingsModel::~MasjidSettingsModel() {
  if (_saveTimer.isActive()) {
    _saveTimer.stop();
    saveNow();
  }
}

void MasjidSettingsModel::follow() {
  const SettingsStatePtr& s = read(settingsStateProvider);
  const auto controller = read(settingsControllerProvider);
  // Seeding waits for the load so that defaults don't fill the fields, and happens once so that a
  // later state can't overwrite typing: "Al " is saved as "Al" while the field keeps its space.
  // The members are set directly because the setters would schedule a save.
  if (!_seeded && controller && controller->isLoaded()) {
    _seeded = true;
    _name = s->masjidName.value_or(QString());
    _runningText = s->masjidRunningText.value_or(QString());
    emit nameChanged();
    emit runningTextChanged();
    emit seededChanged();
  }
  _rows.set(iqamahRows(s->iqamahMinutes));
  if (_dark != s->masjidDark) {
    _dark = s->masjidDark;
    emit darkChanged();
  }
  // follow() runs on settings changes of other kinds too, so the disk is asked again just when the
  // path differs. `_qrTested` lets the first call through even with no path stored, which equals
  // the initial `_qrTestedPath`.
  if (!_qrTested || _qrTestedPath != s->masjidQrPath) {
    _qrTested = true;
    _qrTestedPath = s->masjidQrPath;
    const bool exists = s->masjidQrPath && QFileInfo(*s->masjidQrPath).isFile();
    const QString source = exists ? QUrl::fromLocalFile(*s->masjidQrPath).toString() : QString();
    if (source != _qrSource) {
      _qrSource = source;
      emit qrSourceChanged();
    }
  }
}

void MasjidSettingsModel::setName(const QString& name) {
  if (name == _name) return;
  _name = name;
  emit nameChanged();
  saveSoon();
}

void MasjidSettingsModel::setRunningText(const QString& text) {
  if (text == _runningText) return;
  _runningText = text;
  emit runningTextChanged();
  saveSoon();
}

// Starting a running timer restarts it: with 400 ms, keys at 0, 200 and 500 ms give one save at
// 900 ms.
void MasjidSettingsModel::saveSoon() { _saveTimer.start(); }

// Both fields together, trimmed, a blank one removed.
void MasjidSettingsModel::saveNow() {
  read(settingsControllerProvider)
      ->mutate([name = storedText(_name), text = storedText(_runningText)](const SettingsState& s) {
        return s.copyWith({.masjidName = name, .masjidRunningText = text});
      });
}

void MasjidSettingsModel::step(const QString& prayer, int delta) {
  const IqamahMinutesMap next = stepped(read(settingsStateProvider)->iqamahMinutes, prayer, delta);
  // A refused step comes back as an equal map, and nothing is written.
  if (next == read(settingsStateProvider)->iqamahMinutes) return;
  read(settingsControllerProvider)->mutate([next](const SettingsState& s) {
    return s.copyWith({.iqamahMinutes = next});
  });
}

void MasjidSettingsModel::setDark(bool dark) {
  // `_dark` is left alone here; follow() updates it and signals once the settings state has
  // changed.
  read(settingsControllerProvider)->mutate([dark](const SettingsState& s) { return s.copyWith({.masjidDark = dark}); });
}

void MasjidSettingsModel::setPicking(bool on) {
  if (on == _picking) return;
  _picking = on;
  emit pickingChanged();
}

void MasjidSettingsModel::pickQr() {
  if (_picking) return;
  const auto picker = read(filePickerGatewayProvider);
  if (!picker) return;
  setPicking(true);
  picker->pickFiles(PickFilter::image)
      .then(this,
            [this](const QList<PickedFile>& files) {
              // A cancelled pick arrives as an empty list and ends here without a log entry, as do
              // several files or one without a path.
              if (files.size() != 1 || files.constFirst().path.isEmpty()) {
                setPicking(false);
                emit qrSettled();
                return;
              }
              QString copy;
              try {
                copy = masjid_qr::copyIntoFolder(files.constFirst().path, read(appSupportDirProvider),
                                                 readClock(read(clockProvider)));
              } catch (const std::exception& e) {
                // The settings and the old image stay as they were.
                diag(lcMasjidSettings(), "could not take the QR image", e);
                setPicking(false);
                emit qrSettled();
                return;
              }
              storeQr(copy);
            })
      .onFailed(this, [this](const std::exception& e) {
        diag(lcMasjidSettings(), "could not pick the QR image", e);
        setPicking(false);
        emit qrSettled();
      });
}

void MasjidSettingsModel::storeQr(const QString& copy) {
  // Read before mutate(), because afterwards the state may already hold the new path. `_picking`
  // stays on until the write has finished.
  const std::optional<QString> previous = read(settingsStateProvider)->masjidQrPath;
  const QString folder = read(appSupportDirProvider);
  read(settingsControllerProvider)
      ->mutate([copy](const SettingsState& s) { return s.copyWith({.masjidQrPath = copy}); })
      .then(this, [this, previous, copy, folder](bool stored) {
        // The old copy goes only once the new path is on disk: were the write lost, the next
        // start would read the old path.
        if (stored && previous && *previous != copy && masjid_qr::isOwnCopy(*previous, folder)) {
          QFile::remove(*previous);
        }
        setPicking(false);
        emit qrSettled();
      });
}

void MasjidSettingsModel::removeQr() {
  const std::optional<QString> path = read(settingsStateProvider)->masjidQrPath;
  // Only our own copy is deleted; a failed deletion changes nothing else.
  if (path && masjid_qr::isOwnCopy(*path, read(appSupportDirProvider))) QFile::remove(*path);
  // The file is gone before the path is. Should the path survive a failed write, the isFile() test
  // in follow() gives an empty source for it at the next start.
  read(settingsControllerProvider)
      ->mutate([](const SettingsState& s) { return s.copyWith({.masjidQrPath = nullptr}); })
      .then(this, [this](bool) { emit qrSettled(); });
}

void MasjidSettingsModel::openDisplay() {
  if (const auto router = read(routerProvider)) router->push(QStringLiteral("/masjid-display"));
}
