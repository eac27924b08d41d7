#pragma once

#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/features/masjid_display/data/board_schedule.h"

#include <QTimer>

#include <vector>

namespace masjid_settings::detail {

// One iqamah row: the minutes shown (the stored entry, else the default; a stored value outside
// 0 ... 60 as stored) and which buttons are enabled.
struct IqamahRow {
  QString prayer;
  qint64 minutes = 0;
  bool operator==(const IqamahRow&) const = default;
};
std::vector<IqamahRow> iqamahRows(const IqamahMinutesMap& stored);

// The user's map with `prayer` set to its shown value plus `delta` (kept within 0 ... 60 unless
// the shown value already lies outside); the other entries as they were.
IqamahMinutesMap stepped(const IqamahMinutesMap& stored, const QString& prayer, int delta);

// The text as stored: trimmed, none when blank.
std::optional<QString> storedText(const QString& typed);

}  // namespace masjid_settings::detail

// The masjid display's settings: the name and running text (saved 400 ms after the last
// keystroke, and at once when the screen ends), the five iqamah steppers, the QR image and the
// palette. Every change goes through the settings controller, so an open board follows it.
class MasjidSettingsModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The two fields: filled once from the settings when they have loaded, then what is typed.
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString runningText READ runningText WRITE setRunningText NOTIFY runningTextChanged)
  Q_PROPERTY(bool seeded READ seeded NOTIFY seededChanged)
  // prayer, minutes, canMinus, canPlus
  Q_PROPERTY(LiveListModel* iqamah READ iqamah CONSTANT)
  Q_PROPERTY(QString qrSource READ qrSource NOTIFY qrSourceChanged)  // a file URL while the image is there
  Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
  Q_PROPERTY(bool picking READ picking NOTIFY pickingChanged)

 public:
  explicit MasjidSettingsModel(QObject* parent = nullptr);
  MasjidSettingsModel(StateContainer* container, int saveDelayMs, QObject* parent = nullptr);
  // Writes a save still pending: what was typed just before leaving is kept.
  ~MasjidSettingsModel() override;

  QString name() const { return _name; }
  void setName(const QString& name);
  QString runningText() const { return _runningText; }
  void setRunningText(const QString& text);
  bool seeded() const { return _seeded; }
  LiveListModel* iqamah() const { return _rows.model(); }
  QString qrSource() const { return _qrSource; }
  bool dark() const { return _dark; }
  bool picking() const { return _picking; }
  bool savePending() const { return _saveTimer.isActive(); }

  // Minus (-1) or plus (+1) on a prayer's minutes.
  Q_INVOKABLE void step(const QString& prayer, int delta);
  Q_INVOKABLE void setDark(bool dark);
  // Asks for an image, copies it in and stores the copy; the previous copy goes.
  Q_INVOKABLE void pickQr();
  // Deletes our copy and forgets the path.
  Q_INVOKABLE void removeQr();
  Q_INVOKABLE void openDisplay();

 signals:
  void nameChanged();
  void runningTextChanged();
  void seededChanged();
  void qrSourceChanged();
  void darkChanged();
  void pickingChanged();
  // A pick or removal has finished (stored, or failed and logged).
  void qrSettled();

 private:
  void follow();
  void saveSoon();
  void saveNow();
  void setPicking(bool on);
  void storeQr(const QString& copy);

  QTimer _saveTimer;
  QString _name;
  QString _runningText;
  bool _seeded = false;
  bool _dark = true;
  bool _picking = false;
  QString _qrSource;
  std::optional<QString> _qrTestedPath;
  bool _qrTested = false;
  LiveList<masjid_settings::detail::IqamahRow> _rows;
};
