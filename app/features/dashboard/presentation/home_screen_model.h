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
  Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
  Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY twoColumnsChanged)
  Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentWidthChanged)
  Q_PROPERTY(double sideMargin READ sideMargin NOTIFY sideMarginChanged)
  // Header.
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  Q_PROPERTY(QString greeting READ greeting NOTIFY greetingChanged)
  Q_PROPERTY(QString hijriKicker READ hijriKicker NOTIFY hijriKickerChanged)
  Q_PROPERTY(bool mosqueMode READ mosqueMode NOTIFY mosqueModeChanged)
  Q_PROPERTY(bool showNews READ showNews NOTIFY showNewsChanged)
  // Today's times: the next prayer and the time left ("Hm" and milliseconds); empty without a place.
  Q_PROPERTY(bool hasTimes READ hasTimes NOTIFY hasTimesChanged)
  Q_PROPERTY(QString nextPrayer READ nextPrayer NOTIFY nextPrayerChanged)
  Q_PROPERTY(QString nextTime READ nextTime NOTIFY nextTimeChanged)
  Q_PROPERTY(double remainingMs READ remainingMs NOTIFY remainingMsChanged)
  // The context strip: icon, text, route, and the daily reminder kind it offers ("" for none).
  Q_PROPERTY(QString stripIcon READ stripIcon NOTIFY stripIconChanged)
  Q_PROPERTY(QString stripText READ stripText NOTIFY stripTextChanged)
  Q_PROPERTY(QString stripRoute READ stripRoute NOTIFY stripRouteChanged)
  Q_PROPERTY(QString stripRemindKind READ stripRemindKind NOTIFY stripRemindKindChanged)
  // The verse of the day: "loading", "error" (verseError) or "ready".
  Q_PROPERTY(QString verseState READ verseState NOTIFY verseStateChanged)
  Q_PROPERTY(QString verseError READ verseError NOTIFY verseErrorChanged)
  Q_PROPERTY(QString verseArabic READ verseArabic NOTIFY verseArabicChanged)
  Q_PROPERTY(QString verseTranslation READ verseTranslation NOTIFY verseTranslationChanged)
  Q_PROPERTY(QString verseRef READ verseRef NOTIFY verseRefChanged)        // "2:255"
  Q_PROPERTY(QString verseLabel READ verseLabel NOTIFY verseLabelChanged)  // "Al-Baqarah 2:255"
  Q_PROPERTY(QString verseRoute READ verseRoute NOTIFY verseRouteChanged)  // "/surah/2?ayah=255"
  Q_PROPERTY(bool verseFavorite READ verseFavorite NOTIFY verseFavoriteChanged)
  // The continue-reading tile; hidden without a stored position.
  Q_PROPERTY(bool hasLastRead READ hasLastRead NOTIFY hasLastReadChanged)
  Q_PROPERTY(QString lastReadTitle READ lastReadTitle NOTIFY lastReadTitleChanged)  // "Al-Kahf · 10"
  Q_PROPERTY(int lastReadJuz READ lastReadJuz NOTIFY lastReadJuzChanged)
  Q_PROPERTY(QString lastReadWhen READ lastReadWhen NOTIFY lastReadWhenChanged)     // "1h ago"
  Q_PROPERTY(QString lastReadRoute READ lastReadRoute NOTIFY lastReadRouteChanged)  // "/surah/18?ayah=10&khatam=1"

 public:
  explicit HomeScreenModel(QObject* parent = nullptr);
  HomeScreenModel(StateContainer* container, QObject* parent);

  double availableWidth() const { return _availableWidth; }
  void setAvailableWidth(double width);
  bool twoColumns() const { return _twoColumns; }
  double contentWidth() const { return _contentWidth; }
  double sideMargin() const { return _sideMargin; }

  QString language() const { return _language; }
  QString greeting() const { return _greeting; }
  QString hijriKicker() const { return _hijriKicker; }
  bool mosqueMode() const { return _mosqueMode; }
  bool showNews() const { return _showNews; }
  bool hasTimes() const { return _hasTimes; }
  QString nextPrayer() const { return _nextPrayer; }
  QString nextTime() const { return _nextTime; }
  double remainingMs() const { return _remainingMs; }
  QString stripIcon() const { return _stripIcon; }
  QString stripText() const { return _stripText; }
  QString stripRoute() const { return _stripRoute; }
  QString stripRemindKind() const { return _stripRemindKind; }

  QString verseState() const { return _verseState; }
  QString verseError() const { return _verseError; }
  QString verseArabic() const { return _verseArabic; }
  QString verseTranslation() const { return _verseTranslation; }
  QString verseRef() const { return _verseRef; }
  QString verseLabel() const { return _verseLabel; }
  QString verseRoute() const { return _verseRoute; }
  bool verseFavorite() const { return _verseFavorite; }

  bool hasLastRead() const { return _hasLastRead; }
  QString lastReadTitle() const { return _lastReadTitle; }
  int lastReadJuz() const { return _lastReadJuz; }
  QString lastReadWhen() const { return _lastReadWhen; }
  QString lastReadRoute() const { return _lastReadRoute; }

  // Mosque mode switched over; on pauses the recitation (off resumes nothing). The bottom message
  // follows the write, unless the model is gone by then.
  Q_INVOKABLE void toggleMosqueMode();
  // Adds or removes the verse of the day from the favourites, then says which.
  Q_INVOKABLE void toggleVerseFavorite();
  // The share sheet's payload of the verse of the day in the home's language (empty while there is
  // no verse): ShareAyah.showShareAyahPicker(button, vm.verseSharePayload()).
  Q_INVOKABLE QVariantMap verseSharePayload() const;

 signals:
  void availableWidthChanged();
  void twoColumnsChanged();
  void contentWidthChanged();
  void sideMarginChanged();
  void languageChanged();
  void greetingChanged();
  void hijriKickerChanged();
  void mosqueModeChanged();
  void showNewsChanged();
  void hasTimesChanged();
  void nextPrayerChanged();
  void nextTimeChanged();
  void remainingMsChanged();
  void stripIconChanged();
  void stripTextChanged();
  void stripRouteChanged();
  void stripRemindKindChanged();
  void verseStateChanged();
  void verseErrorChanged();
  void verseArabicChanged();
  void verseTranslationChanged();
  void verseRefChanged();
  void verseLabelChanged();
  void verseRouteChanged();
  void verseFavoriteChanged();
  void hasLastReadChanged();
  void lastReadTitleChanged();
  void lastReadJuzChanged();
  void lastReadWhenChanged();
  void lastReadRouteChanged();

 private:
  void rebuild();
  void rebuildVerse();
  void showVerse(const Ayah& verse);
  void followFavorite();

  VmValue<double> _availableWidth{this, &HomeScreenModel::availableWidthChanged, 0};
  VmValue<bool> _twoColumns{this, &HomeScreenModel::twoColumnsChanged};
  VmValue<double> _contentWidth{this, &HomeScreenModel::contentWidthChanged, 0};
  VmValue<double> _sideMargin{this, &HomeScreenModel::sideMarginChanged, 0};
  VmValue<QString> _language{this, &HomeScreenModel::languageChanged};
  VmValue<QString> _greeting{this, &HomeScreenModel::greetingChanged};
  VmValue<QString> _hijriKicker{this, &HomeScreenModel::hijriKickerChanged};
  VmValue<bool> _mosqueMode{this, &HomeScreenModel::mosqueModeChanged};
  VmValue<bool> _showNews{this, &HomeScreenModel::showNewsChanged};
  VmValue<bool> _hasTimes{this, &HomeScreenModel::hasTimesChanged};
  VmValue<QString> _nextPrayer{this, &HomeScreenModel::nextPrayerChanged};
  VmValue<QString> _nextTime{this, &HomeScreenModel::nextTimeChanged};
  VmValue<double> _remainingMs{this, &HomeScreenModel::remainingMsChanged, 0};
  VmValue<QString> _stripIcon{this, &HomeScreenModel::stripIconChanged};
  VmValue<QString> _stripText{this, &HomeScreenModel::stripTextChanged};
  VmValue<QString> _stripRoute{this, &HomeScreenModel::stripRouteChanged};
  VmValue<QString> _stripRemindKind{this, &HomeScreenModel::stripRemindKindChanged};
  VmValue<QString> _verseState{this, &HomeScreenModel::verseStateChanged};
  VmValue<QString> _verseError{this, &HomeScreenModel::verseErrorChanged};
  VmValue<QString> _verseArabic{this, &HomeScreenModel::verseArabicChanged};
  VmValue<QString> _verseTranslation{this, &HomeScreenModel::verseTranslationChanged};
  VmValue<QString> _verseRef{this, &HomeScreenModel::verseRefChanged};
  VmValue<QString> _verseLabel{this, &HomeScreenModel::verseLabelChanged};
  VmValue<QString> _verseRoute{this, &HomeScreenModel::verseRouteChanged};
  VmValue<bool> _verseFavorite{this, &HomeScreenModel::verseFavoriteChanged};
  VmValue<bool> _hasLastRead{this, &HomeScreenModel::hasLastReadChanged};
  VmValue<QString> _lastReadTitle{this, &HomeScreenModel::lastReadTitleChanged};
  VmValue<int> _lastReadJuz{this, &HomeScreenModel::lastReadJuzChanged, 0};
  VmValue<QString> _lastReadWhen{this, &HomeScreenModel::lastReadWhenChanged};
  VmValue<QString> _lastReadRoute{this, &HomeScreenModel::lastReadRouteChanged};
  std::optional<Ayah> _verse;
  VmSink<Ayah> _verseIn{[this](const Ayah& verse) { showVerse(verse); }};
  QMetaObject::Connection _favoriteConnection;
  QString _favoriteRef;
};
