#pragma once

#include "app/core/storage/db_rows.h"
#include "app/core/viewmodel/view_model.h"
#include "app/l10n/app_localizations.h"

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <vector>

// Everything marked as a favourite ("/favorites"), searched by reflection, note or ref and
// grouped by kind in a fixed order: "quran" (surahs and ayahs), "hadith", "dua", "history";
// other kinds are not shown. Each group's rows keep the search's order (newest first).
//   FavoritesModel { id: vm; query: field.text }
//   Repeater { model: vm.sections }          // group, title
//   Repeater { model: vm.rows(group) }        // kind, ref, label, icon, reflection, route
//   vm.setReflection(kind, ref, text).then(() => RootMessenger.show(...))
class FavoritesModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(LiveListModel* sections READ sections CONSTANT)
  // How many favourites the search found, shown or not.
  Q_PROPERTY(int found READ found NOTIFY foundChanged)

 public:
  explicit FavoritesModel(QObject* parent = nullptr);
  FavoritesModel(StateContainer* container, QObject* parent);

  QString query() const { return _query; }
  void setQuery(const QString& query);
  LiveListModel* sections() const { return _sections.model(); }
  int found() const { return _found; }

  // The rows of a group ("quran", "hadith", "dua", "history"); null for any other name.
  Q_INVOKABLE LiveListModel* rows(const QString& group) const;
  Q_INVOKABLE void remove(const QString& kind, const QString& ref);
  // Stores the trimmed text as the reflection (blank removes it); the promise settles when written.
  Q_INVOKABLE QJSValue setReflection(const QString& kind, const QString& ref, const QString& text);

  struct Section {
    QString group, title;
    bool operator==(const Section&) const = default;
  };
  struct Row {
    QString kind, ref, label, icon, reflection, route;
    bool operator==(const Row&) const = default;
  };

 signals:
  void queryChanged();
  void foundChanged();

 private:
  void follow();
  void regroup(const std::vector<Bookmark>& found);

  VmValue<QString> _query{this, &FavoritesModel::queryChanged};
  VmValue<int> _found{this, &FavoritesModel::foundChanged};
  VmSink<std::vector<Bookmark>> _results{[this](const std::vector<Bookmark>& found) { regroup(found); }};
  LiveList<Section> _sections;
  LiveList<Row> _quran, _hadith, _dua, _history;
};

namespace favorites_detail {
// The group a kind is shown in ("quran-ayah" in "quran"), or "" when it is not shown.
QString groupOf(const QString& kind);
// A group's section label: the texts quran, hadith and dua in upper case, "HISTORIES".
QString sectionTitle(const QString& group, const AppLocalizations& texts);
// A row's label: a surah's name and meaning, an ayah's surah name and reference, else the note or
// the ref as it is.
QString label(const Bookmark& favorite);
// The icon of a kind.
QString icon(const QString& kind);
// Where a click leads, or "" for nowhere: surahs 1..114 only, a du'a category form-encoded.
QString openRoute(const QString& kind, const QString& ref);
}  // namespace favorites_detail
