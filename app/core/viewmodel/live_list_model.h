#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <variant>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcViewModel)

// A list model for QML over a list of rows that each carry a unique key. A new list is applied as
// the changes it makes: rows removed, moved, inserted and changed, each run of rows as one model
// signal, so delegates of the rows that stay keep their state (scroll position, an open swipe, a
// focused field). It never resets; a list with a repeated key is refused with a diagnostic line.
// View models hold one through LiveList<Row>, which turns typed rows into role values.
class LiveListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by view models")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using Key = std::variant<qint64, QString>;
  struct Item {
    Key key;
    QVariantList values;  // one per role, in the order of the role names
  };

  explicit LiveListModel(QList<QByteArray> roleNames, QObject* parent = nullptr);

  // Applies the difference between the current rows and `items`.
  void setItems(std::vector<Item> items);

  int count() const { return int(_items.size()); }
  const Key& keyAt(int row) const { return _items.at(std::size_t(row)).key; }
  int indexOf(const Key& key) const;  // -1 when absent

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  bool applyStructure(const std::vector<Item>& next);
  void moveRow(int from, int destination);

  QList<QByteArray> _roleNames;
  std::vector<Item> _items;
};

size_t qHash(const LiveListModel::Key& key, size_t seed = 0) noexcept;

// The typed side: how a row gives its key and its role values.
//
//   LiveList<Bookmark> _items{this, [](const Bookmark& b) { return b.id; },
//                             {{"ref", [](const Bookmark& b) { return b.ref; }},
//                              {"note", [](const Bookmark& b) { return b.note.value_or(QString()); }}}};
//   Q_PROPERTY(LiveListModel* items READ items CONSTANT)
//   LiveListModel* items() const { return _items.model(); }
template <typename Row>
class LiveList {
 public:
  using KeyOf = std::function<LiveListModel::Key(const Row&)>;
  struct Role {
    QByteArray name;
    std::function<QVariant(const Row&)> value;
  };

  LiveList(QObject* owner, KeyOf key, std::vector<Role> roles) : _key(std::move(key)), _roles(std::move(roles)) {
    QList<QByteArray> names;
    for (const Role& r : _roles) names.append(r.name);
    _model = new LiveListModel(std::move(names), owner);
  }
  LiveList(const LiveList&) = delete;
  LiveList& operator=(const LiveList&) = delete;

  LiveListModel* model() const { return _model; }

  void set(const std::vector<Row>& rows) {
    std::vector<LiveListModel::Item> items;
    items.reserve(rows.size());
    for (const Row& row : rows) items.push_back(item(row));
    _model->setItems(std::move(items));
  }

  // One row as the model keeps it. A list that shows subsets of a fixed set of rows (a search)
  // makes each item once and applies subsets with `model()->setItems`: rows that stay then compare
  // by identity instead of value by value.
  LiveListModel::Item item(const Row& row) const {
    LiveListModel::Item out{_key(row), {}};
    out.values.reserve(qsizetype(_roles.size()));
    for (const Role& r : _roles) out.values.append(r.value(row));
    return out;
  }

 private:
  KeyOf _key;
  std::vector<Role> _roles;
  LiveListModel* _model;  // owned by the owner
};
