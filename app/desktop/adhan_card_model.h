#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/core/viewmodel/view_model.h"

#include <QDateTime>
#include <QFuture>
#include <QVariantMap>

#include <memory>
#include <optional>

class AdhanPlayback;

// The adhan card's route query, read tolerantly: an unknown prayer is "dhuhr"; "at" and "prayerAt"
// that are not whole numbers or lie outside the date-time range count as missing ("at": the epoch,
// "prayerAt": "at"); an unknown style is `window`; "from" that is not an in-app path (no leading
// "/", or "//" or "..") is none (closing goes to "/home"); only "1" (or true) hides.
struct AdhanCardArgs {
  QString prayer = QStringLiteral("dhuhr");
  QDateTime at;
  QDateTime prayerAt;
  AdhanCardStyle style = AdhanCardStyle::window;
  std::optional<QString> from;
  bool hide = false;

  static AdhanCardArgs fromQuery(const QVariantMap& query);
  friend bool operator==(const AdhanCardArgs&, const AdhanCardArgs&) = default;
};

// The adhan card's view model: the texts of the card in the screen's language, whether the
// recording plays, and the card's actions. Prayed logs the prayer on the day of its time (only
// when it has no status yet), Snooze schedules the reminder 997 five minutes later, Close stops the
// recording, ends always-on-top or full screen, returns to "from" and hides a window that was
// hidden before. Close runs once.
class AdhanCardModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap query READ query WRITE setQuery NOTIFY textsChanged)
  Q_PROPERTY(QString title READ title NOTIFY textsChanged)
  Q_PROPERTY(QString time READ time NOTIFY textsChanged)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY textsChanged)
  Q_PROPERTY(QString dua READ dua CONSTANT)
  Q_PROPERTY(QString translation READ translation NOTIFY textsChanged)
  Q_PROPERTY(QString source READ source NOTIFY textsChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

 public:
  explicit AdhanCardModel(QObject* parent = nullptr);
  AdhanCardModel(StateContainer* container, const QString& language, QObject* parent = nullptr);

  QVariantMap query() const { return _query; }
  void setQuery(const QVariantMap& query);
  const AdhanCardArgs& args() const { return _args; }

  QString title() const { return _title(); }
  QString time() const;
  QString dateLine() const;
  QString dua() const;
  QString translation() const;
  QString source() const;
  bool playing() const;

  Q_INVOKABLE void stop();
  Q_INVOKABLE void prayed() { _prayed(); }
  Q_INVOKABLE void snooze() { _snooze(); }
  Q_INVOKABLE void close() { _close(); }

  QString _title() const;
  QFuture<void> _prayed();
  QFuture<void> _snooze();
  QFuture<void> _close();

 signals:
  void textsChanged();
  void playingChanged();

 private:
  QString language() const;
  bool onDisplay() const;

  QVariantMap _query;
  AdhanCardArgs _args;
  std::optional<QString> _language;  // tests; else the screen's
  std::shared_ptr<AdhanPlayback> _playback;
  bool _closing = false;
};
