#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/content_packs/content_manifest.h"
#include "app/domain/content_packs/pack_repository.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>

// The library: the catalogue's packs grouped by kind under the filter chips, each pack a tile that
// shows its state and downloads, updates or removes it. A tile's state comes from the installed
// pack versions in memory, with the screen's own downloading and error states on top. A result
// that arrives after the screen closed changes nothing.
class LibraryScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString filter READ filter NOTIFY filterChanged)
  Q_PROPERTY(LiveListModel* filters READ filters CONSTANT)
  // Groups: kind, heading and the group's tiles (a list model of its own).
  Q_PROPERTY(LiveListModel* groups READ groups CONSTANT)
  // "loading", "error", "empty" or "ready".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)

 public:
  explicit LibraryScreenModel(QObject* parent = nullptr);
  LibraryScreenModel(StateContainer* container, QObject* parent);
  ~LibraryScreenModel() override;

  QString filter() const { return _filter; }
  LiveListModel* filters() const { return _filters.model(); }
  LiveListModel* groups() const { return _groups.model(); }
  QString status() const { return _status; }

  Q_INVOKABLE void setFilter(const QString& key);
  // Asks for the catalogue again (the stored copy within a day).
  Q_INVOKABLE void refresh();
  // A tap on a tile: downloads a pack that is not downloaded yet, updates one with an update.
  Q_INVOKABLE void download(const QString& packId);
  // Removes the pack (the screen asked first).
  Q_INVOKABLE void remove(const QString& packId);
  // The pack's title in the shown language, for the removal question.
  Q_INVOKABLE QString titleOf(const QString& packId) const;

  // The tile's state as shown now.
  PackState stateOf(const QString& packId) const;

  struct Tile {
    QString id;
    QString title;
    QString subtitle;
    QString icon;
    PackState state;
    QString accessibleName;
    friend bool operator==(const Tile&, const Tile&) = default;
  };
  struct Group {
    PackType type;
    QString heading;
    friend bool operator==(const Group&, const Group&) = default;
  };

 signals:
  void filterChanged();
  void statusChanged();
  // A short message for the bottom of the window (a failed download).
  void message(const QString& text);

 private:
  void rebuild();
  std::optional<PackEntry> entryOf(const QString& packId) const;
  void setOverride(const QString& packId, std::optional<PackState> state);

  VmValue<QString> _filter{this, &LibraryScreenModel::filterChanged, QStringLiteral("all")};
  VmValue<QString> _status{this, &LibraryScreenModel::statusChanged, QStringLiteral("loading")};
  struct Chip {
    QString key;
    QString label;
    bool selected = false;
    friend bool operator==(const Chip&, const Chip&) = default;
  };
  LiveList<Chip> _filters;
  LiveList<Group> _groups;
  std::array<std::unique_ptr<LiveList<Tile>>, 9> _tiles;  // one per kind
  VmSink<ContentManifest> _manifestIn;
  VmSink<std::optional<InstalledPackVersions>> _installedIn;
  std::optional<ContentManifest> _manifest;
  std::optional<InstalledPackVersions> _installed;
  std::map<QString, PackState> _overrides;  // downloading and error, by pack id
};
