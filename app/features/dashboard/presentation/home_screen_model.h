#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/features/dashboard/data/context_strip.h"
#include "app/features/dashboard/data/home_rules.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

// The home dashboard's view model: what one build of the screen works on. It watches the settings,
// the verse of the day, today's Hijri date, the Hijri service and the last read position, and the
// minute tick (so the countdown, the strip's night rule and "5m ago" move while the window stays
// open) and the interface language. Cards with cells of their own (the prayer log, the khatam
// figures, the update check) have their own view models.
//
//   HomeScreenModel { id: vm; availableWidth: page.width }
//   Column { x: vm.sideMargin; width: vm.contentWidth }
class HomeScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // Layout for the width the list has.
  Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
  Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY layoutChanged)
  Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged)
  Q_PROPERTY(double sideMargin READ sideMargin NOTIFY layoutChanged)
  // Header.
  Q_PROPERTY(QString language READ language NOTIFY changed)
  Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
  Q_PROPERTY(QString hijriKicker READ hijriKicker NOTIFY changed)
  Q_PROPERTY(bool mosqueMode READ mosqueMode NOTIFY changed)
  Q_PROPERTY(bool showNews READ showNews NOTIFY changed)
  // Today's times: the next prayer and the time left ("Hm" and milliseconds); empty without a place.
  Q_PROPERTY(bool hasTimes READ hasTimes NOTIFY changed)
  Q_PROPERTY(QString nextPrayer READ nextPrayer NOTIFY changed)
  Q_PROPERTY(QString nextTime READ nextTime NOTIFY changed)
  Q_PROPERTY(double remainingMs READ remainingMs NOTIFY changed)
  // The context strip: icon, text, route, and the daily reminder kind it offers ("" for none).
  Q_PROPERTY(QString stripIcon READ stripIcon NOTIFY changed)
  Q_PROPERTY(QString stripText READ stripText NOTIFY changed)
  Q_PROPERTY(QString stripRoute READ stripRoute NOTIFY changed)
  Q_PROPERTY(QString stripRemindKind READ stripRemindKind NOTIFY changed)
  // The verse of the day: "loading", "error" (verseError) or "ready".
  Q_PROPERTY(QString verseState READ verseState NOTIFY verseChanged)
  Q_PROPERTY(QString verseError READ verseError NOTIFY verseChanged)
  Q_PROPERTY(QString verseArabic READ verseArabic NOTIFY verseChanged)
  Q_PROPERTY(QString verseTranslation READ verseTranslation NOTIFY verseChanged)
  Q_PROPERTY(QString verseRef READ verseRef NOTIFY verseChanged)      // "2:255"
  Q_PROPERTY(QString verseLabel READ verseLabel NOTIFY verseChanged)  // "Al-Baqarah 2:255"
  Q_PROPERTY(QString verseRoute READ verseRoute NOTIFY verseChanged)  // "/surah/2?ayah=255"
  Q_PROPERTY(bool verseFavorite READ verseFavorite NOTIFY verseChanged)
  // The continue-reading tile; hidden without a stored position.
  Q_PROPERTY(bool hasLastRead READ hasLastRead NOTIFY lastReadChanged)
  Q_PROPERTY(QString lastReadTitle READ lastReadTitle NOTIFY lastReadChanged)  // "Al-Kahf · 10"
  Q_PROPERTY(int lastReadJuz READ lastReadJuz NOTIFY lastReadChanged)
  Q_PROPERTY(QString lastReadWhen READ lastReadWhen NOTIFY lastReadChanged)    // "1h ago"
  Q_PROPERTY(QString lastReadRoute READ lastReadRoute NOTIFY lastReadChanged)  // "/surah/18?ayah=10&khatam=1"

 public:
  explicit HomeScreenModel(QObject* parent = nullptr);
  HomeScreenModel(StateContainer* container, QObject* parent);

  double availableWidth() const { return _width; }
  void setAvailableWidth(double width);
  bool twoColumns() const { return _layout.twoColumns; }
  double contentWidth() const { return _layout.contentWidth; }
  double sideMargin() const { return _layout.sideMargin; }

  QString language() const { return _language; }
  QString greeting() const { return _greeting; }
  QString hijriKicker() const { return _hijriKicker; }
  bool mosqueMode() const { return _mosqueMode; }
  bool showNews() const { return _showNews; }
  bool hasTimes() const { return _hasTimes; }
  QString nextPrayer() const { return _nextPrayer; }
  QString nextTime() const { return _nextTime; }
  double remainingMs() const { return _remainingMs; }
  QString stripIcon() const { return _strip.get().icon; }
  QString stripText() const { return _strip.get().text; }
  QString stripRoute() const { return _strip.get().route; }
  QString stripRemindKind() const;

  QString verseState() const { return _verseState; }
  QString verseError() const { return _verseError; }
  QString verseArabic() const { return _verse.get() ? _verse.get()->arabic : QString(); }
  QString verseTranslation() const { return _verseTranslation; }
  QString verseRef() const;
  QString verseLabel() const;
  QString verseRoute() const;
  bool verseFavorite() const { return _verseFavorite; }

  bool hasLastRead() const { return _lastRead.get().has_value(); }
  QString lastReadTitle() const;
  int lastReadJuz() const;
  QString lastReadWhen() const { return _lastReadWhen; }
  QString lastReadRoute() const;

  // Mosque mode switched over; on pauses the recitation (off resumes nothing). The bottom message
  // follows the write, unless the model is gone by then.
  Q_INVOKABLE void toggleMosqueMode();
  // Adds or removes the verse of the day from the favourites, then says which.
  Q_INVOKABLE void toggleVerseFavorite();
  // The share sheet's payload of the verse of the day in the home's language (empty while there is
  // no verse): ShareAyah.showShareAyahPicker(button, vm.verseSharePayload()).
  Q_INVOKABLE QVariantMap verseSharePayload() const;

 signals:
  void layoutChanged();
  void changed();
  void verseChanged();
  void lastReadChanged();

 private:
  void rebuild();
  void rebuildVerse();
  void followFavorite();

  double _width = 0;
  HomeLayout _layout = homeLayout(0);
  VmValue<QString> _language{this, &HomeScreenModel::changed};
  VmValue<QString> _greeting{this, &HomeScreenModel::changed};
  VmValue<QString> _hijriKicker{this, &HomeScreenModel::changed};
  VmValue<bool> _mosqueMode{this, &HomeScreenModel::changed};
  VmValue<bool> _showNews{this, &HomeScreenModel::changed};
  VmValue<bool> _hasTimes{this, &HomeScreenModel::changed};
  VmValue<QString> _nextPrayer{this, &HomeScreenModel::changed};
  VmValue<QString> _nextTime{this, &HomeScreenModel::changed};
  VmValue<double> _remainingMs{this, &HomeScreenModel::changed};
  VmValue<ContextStrip> _strip{this, &HomeScreenModel::changed};

  VmValue<std::optional<Ayah>> _verse{this, &HomeScreenModel::verseChanged};
  VmValue<QString> _verseState{this, &HomeScreenModel::verseChanged};
  VmValue<QString> _verseError{this, &HomeScreenModel::verseChanged};
  VmValue<QString> _verseTranslation{this, &HomeScreenModel::verseChanged};
  VmValue<bool> _verseFavorite{this, &HomeScreenModel::verseChanged};
  QMetaObject::Connection _favoriteConnection;
  QString _favoriteRef;

  VmValue<std::optional<LastRead>> _lastRead{this, &HomeScreenModel::lastReadChanged};
  VmValue<QString> _lastReadWhen{this, &HomeScreenModel::lastReadChanged};
};
