#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/content_packs/content_manifest.h"
#include "app/domain/content_packs/pack_repository.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// The hadith collections: the catalogue's hadith packs narrowed by the search, each a tile that
// downloads, opens or removes its collection. A tile reads its pack's state when it first shows and
// again after its own download or removal; a failure shows on the tile alone. A result that
// arrives after the screen closed changes nothing.
class HadithScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  // "loading", "error", "empty" or "ready".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(LiveListModel* tiles READ tiles CONSTANT)
  // The data set named under the list.
  Q_PROPERTY(QString sourceName READ sourceName CONSTANT)

 public:
  explicit HadithScreenModel(QObject* parent = nullptr);
  HadithScreenModel(StateContainer* container, QObject* parent);
  ~HadithScreenModel() override;

  QString query() const { return _query; }
  void setQuery(const QString& query);
  QString status() const { return _status; }
  LiveListModel* tiles() const { return _tiles.model(); }
  QString sourceName() const;

  // A tap on a tile: opens an installed collection, else downloads it (nothing while it downloads).
  Q_INVOKABLE void tap(const QString& packId);
  Q_INVOKABLE void open(const QString& packId);
  Q_INVOKABLE void download(const QString& packId);
  // Removes the collection without asking.
  Q_INVOKABLE void remove(const QString& packId);

  struct TileState {
    std::optional<PackState> state;  // none until the repository answers
    bool busy = false;
    double progress = 0;
    std::optional<QString> error;
  };
  const TileState* tileState(const QString& packId) const;

  struct Tile {
    QString id;
    QString title;
    QString sizeLine;
    QString trailing;
    bool busy = false;
    double progress = 0;
    QString percent;
    QString errorText;
    QString accessibleName;
    friend bool operator==(const Tile&, const Tile&) = default;
  };

 signals:
  void queryChanged();
  void statusChanged();

 private:
  void rebuild();
  // Asks the repository for the pack's state; `then` runs once it is in (before the redraw).
  void refresh(const QString& packId, std::function<void()> then = {});
  std::optional<PackEntry> entryOf(const QString& packId) const;

  QString _query;
  VmValue<QString> _status{this, &HadithScreenModel::statusChanged, QStringLiteral("loading")};
  LiveList<Tile> _tiles;
  VmSink<ContentManifest> _manifestIn;
  std::optional<ContentManifest> _manifest;
  std::map<QString, TileState> _states;
};
