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
// other kinds are not shown. Each group's rows keep the search's order (newest first). One keyed
// list holds every shown row, group after group, so a list view builds only the rows in sight
// (thousands of favourites); each row carries its group's title and whether it opens or closes it.
//   FavoritesModel { id: vm; query: field.text }
//   ListView { model: vm.items }   // kind, ref, label, icon, reflection, route, group, title, first, last
//   vm.setReflection(kind, ref, text).then(() => RootMessenger.show(...))
class FavoritesModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(LiveListModel* items READ items CONSTANT)
  // How many favourites the search found, shown or not.
  Q_PROPERTY(int found READ found NOTIFY foundChanged)

 public:
  explicit FavoritesModel(QObject* parent = nullptr);
  FavoritesModel(StateContainer* container, QObject* parent);

  QString query() const { return _query; }
  void setQuery(const QString& query);
  LiveListModel* items() const { return _items.model(); }
  int found() const { return _found; }

  Q_INVOKABLE void remove(const QString& kind, const QString& ref);
  // Stores the trimmed text as the reflection (blank removes it); the promise settles when written.
  Q_INVOKABLE QJSValue setReflection(const QString& kind, const QString& ref, const QString& text);

  struct Row {
    QString kind, ref, label, icon, reflection, route;
    QString group, title;              // the group shown in and its section title
    bool first = false, last = false;  // the group's first and last row
    bool operator==(const Row&) const = default;
  };

 signals:
  void queryChanged();
  void foundChanged();

 private:
  void follow();
  void regroup(const std::vector<Bookmark>& found);

  std::vector<Bookmark> _lastFound;

  VmValue<QString> _query{this, &FavoritesModel::queryChanged};
  VmValue<int> _found{this, &FavoritesModel::foundChanged};
  VmSink<std::vector<Bookmark>> _results{[this](const std::vector<Bookmark>& found) { regroup(found); }};
  LiveList<Row> _items;
};

namespace favorites_detail {
// The group a kind is shown in ("quran-ayah" in "quran"), or "" when it is not shown.
QString groupOf(const QString& kind);
// A group's section label: the texts quran, hadith and dua in upper case, favoritesHistories
// ("HISTORIES") for "history".
QString sectionTitle(const QString& group, const AppLocalizations& texts);
// A row's label in an interface language: a surah's name and meaning (its Arabic name alone in
// Arabic), an ayah's surah name and reference, else the note or the ref as it is.
QString label(const Bookmark& favorite, const QString& language = QStringLiteral("en"));
// The icon of a kind.
QString icon(const QString& kind);
// Where a click leads, or "" for nowhere: surahs 1..114 only, a du'a category form-encoded.
QString openRoute(const QString& kind, const QString& ref);
}  // namespace favorites_detail
