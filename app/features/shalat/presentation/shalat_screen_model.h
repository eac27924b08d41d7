#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/prayer/prayer_day_view.h"
#include "app/domain/shalat/prayer_status_cells.h"
#include "app/features/shalat/data/shalat_topics.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <array>

class AppLocalizations;

// The prayer tab. Today: the day's six times at the saved place with the next one marked and the
// past ones muted, the mosque-mode switch, and today's five prayers as status cells that cycle the
// log on a tap; the marks follow the minute and the day, the cells today's log. The guide's four
// tabs: the topics of each category in the content language, filtered by the search text.
class ShalatScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(QString placeLabel READ placeLabel NOTIFY placeLabelChanged)
  Q_PROPERTY(LiveListModel* times READ times CONSTANT)
  Q_PROPERTY(bool mosqueMode READ mosqueMode NOTIFY mosqueModeChanged)
  Q_PROPERTY(bool progressReady READ progressReady NOTIFY progressReadyChanged)
  Q_PROPERTY(QString progressLine READ progressLine NOTIFY progressLineChanged)
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(LiveListModel* essentials READ essentials CONSTANT)
  Q_PROPERTY(LiveListModel* companion READ companion CONSTANT)
  Q_PROPERTY(LiveListModel* sunnah READ sunnah CONSTANT)
  Q_PROPERTY(LiveListModel* special READ special CONSTANT)

 public:
  explicit ShalatScreenModel(QObject* parent = nullptr);
  ShalatScreenModel(StateContainer* container, QObject* parent);

  bool hasPlace() const { return _hasPlace; }
  QString placeLabel() const { return _placeLabel; }
  LiveListModel* times() const { return _times.model(); }
  bool mosqueMode() const { return _mosqueMode; }
  bool progressReady() const { return _progressReady; }
  QString progressLine() const { return _progressLine; }
  LiveListModel* cells() const { return _cells.model(); }
  QString query() const { return _query; }
  void setQuery(const QString& query);
  LiveListModel* essentials() const { return _tabs[0].model(); }
  LiveListModel* companion() const { return _tabs[1].model(); }
  LiveListModel* sunnah() const { return _tabs[2].model(); }
  LiveListModel* special() const { return _tabs[3].model(); }

  // The next status of a prayer of today (not logged, prayed, on time, in congregation, missed,
  // and round again), due or not; then the review hook. Not awaited; a failure is one line.
  Q_INVOKABLE void cycle(const QString& prayer);
  // Stores mosque mode; switching it on pauses the recitation once stored.
  Q_INVOKABLE void setMosqueMode(bool on);

  // A progress cell: the status glyph over the short name.
  struct Cell {
    PrayerStatusCell state;
    QString shortName;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  // A topic row of a guide tab, in the content language.
  struct TopicRow {
    QString id;
    QString title;
    QString subtitle;
    friend bool operator==(const TopicRow&, const TopicRow&) = default;
  };

 signals:
  void hasPlaceChanged();
  void placeLabelChanged();
  void mosqueModeChanged();
  void progressReadyChanged();
  void progressLineChanged();
  void queryChanged();

 private:
  void rebuildTimes();
  void rebuildProgress();
  void rebuildTopics();

  VmValue<bool> _hasPlace{this, &ShalatScreenModel::hasPlaceChanged};
  VmValue<QString> _placeLabel{this, &ShalatScreenModel::placeLabelChanged};
  VmValue<bool> _mosqueMode{this, &ShalatScreenModel::mosqueModeChanged};
  VmValue<bool> _progressReady{this, &ShalatScreenModel::progressReadyChanged};
  VmValue<QString> _progressLine{this, &ShalatScreenModel::progressLineChanged};
  LiveList<ShownPrayerRow> _times = shownPrayerRowList(this);
  LiveList<Cell> _cells;
  VmValue<QString> _query{this, &ShalatScreenModel::queryChanged};
  ShalatTopics _topics;
  VmSink<ShalatTopics> _topicsLoaded{[this](const ShalatTopics& topics) {
    _topics = topics;
    rebuildTopics();
  }};
  std::array<LiveList<TopicRow>, 4> _tabs;
};

namespace shalat_detail {
// The name under a progress cell: the first four letters of the prayer's name for Fajr, Dhuhr and
// Maghrib, the whole name for Asr and Isha, in capitals ("FAJR", "DHUH", "ASR", "MAGH", "ISHA").
// Arabic, which has no capitals and whose words do not shorten by cutting, keeps the whole name.
QString shortName(const AppLocalizations& l, const QString& prayer);
// The language of the guide's content: the locale setting unless "system", else the interface
// language ("id" and "ar" pick those texts, every other code English).
QString contentLanguage(const QString& localeSetting);
}  // namespace shalat_detail
