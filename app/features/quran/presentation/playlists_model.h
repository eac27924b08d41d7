#pragma once

#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/playlists_store.h"

#include <QJSValue>
#include <QStringList>
#include <QVariantMap>

// The playlists for the playlist screens and the add-to-playlist sheets. Verses go back and forth
// as their text forms ("2:255"); texts that are not verses are left out. Every operation answers a
// Promise that settles when the change is written; the list shows the change at once.
//
//   PlaylistsModel { id: store }
//   ListView { model: store.playlists; delegate: Text { text: model.name + " " + model.count } }
//   store.toggle(id, "2:255").then(added => ...)
class PlaylistsModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // id, name, items (list of verse texts), count, repeatEach
  Q_PROPERTY(LiveListModel* playlists READ playlists CONSTANT)
  // One playlist followed by its id (the playlist screen's): found or not, its name, its verse texts
  // in play order and its repeat count, each kept current as the list changes.
  Q_PROPERTY(QString currentId READ currentId WRITE setCurrentId NOTIFY currentIdChanged)
  Q_PROPERTY(bool currentFound READ currentFound NOTIFY currentFoundChanged)
  Q_PROPERTY(QString currentName READ currentName NOTIFY currentNameChanged)
  Q_PROPERTY(QStringList currentItems READ currentItems NOTIFY currentItemsChanged)
  Q_PROPERTY(int currentRepeatEach READ currentRepeatEach NOTIFY currentRepeatEachChanged)

 public:
  explicit PlaylistsModel(QObject* parent = nullptr);
  PlaylistsModel(StateContainer* container, QObject* parent);

  LiveListModel* playlists() const { return _playlists.model(); }
  QString currentId() const { return _currentId; }
  void setCurrentId(const QString& id);
  bool currentFound() const { return _currentFound; }
  QString currentName() const { return _currentName; }
  QStringList currentItems() const { return _currentItems; }
  int currentRepeatEach() const { return _currentRepeatEach; }

  Q_INVOKABLE QJSValue create(const QString& name, const QString& first = {}, const QStringList& items = {});  // → id
  Q_INVOKABLE QJSValue toggle(const QString& id, const QString& verse);       // → bool
  Q_INVOKABLE QJSValue addAll(const QString& id, const QStringList& verses);  // → the added verses
  Q_INVOKABLE QJSValue removeRefs(const QString& id, const QStringList& verses);
  Q_INVOKABLE QJSValue removeAt(const QString& id, int index);
  Q_INVOKABLE QJSValue reorder(const QString& id, int oldIndex, int newIndex);
  Q_INVOKABLE QJSValue setRepeatEach(const QString& id, int n);
  Q_INVOKABLE QJSValue rename(const QString& id, const QString& name);
  Q_INVOKABLE QJSValue delete_(const QString& id);

  static QStringList verseTexts(const std::vector<VerseRef>& refs);
  static std::vector<VerseRef> versesOf(const QStringList& texts);

 signals:
  void currentIdChanged();
  void currentFoundChanged();
  void currentNameChanged();
  void currentItemsChanged();
  void currentRepeatEachChanged();

 private:
  std::shared_ptr<PlaylistsNotifier> notifier() const;
  void show(const PlaylistsState& state);
  void showCurrent();

  VmValue<QString> _currentId{this, &PlaylistsModel::currentIdChanged};
  VmValue<bool> _currentFound{this, &PlaylistsModel::currentFoundChanged};
  VmValue<QString> _currentName{this, &PlaylistsModel::currentNameChanged};
  VmValue<QStringList> _currentItems{this, &PlaylistsModel::currentItemsChanged};
  VmValue<int> _currentRepeatEach{this, &PlaylistsModel::currentRepeatEachChanged, 1};
  VmSink<PlaylistsState> _stateIn{[this](const PlaylistsState& state) { show(state); }};

  LiveList<Playlist> _playlists{this,
                                [](const Playlist& p) { return LiveListModel::Key(p.id); },
                                {{"id", [](const Playlist& p) { return QVariant(p.id); }},
                                 {"name", [](const Playlist& p) { return QVariant(p.name); }},
                                 {"items", [](const Playlist& p) { return QVariant(verseTexts(p.items)); }},
                                 {"count", [](const Playlist& p) { return QVariant(int(p.items.size())); }},
                                 {"repeatEach", [](const Playlist& p) { return QVariant(p.repeatEach); }}}};
};
