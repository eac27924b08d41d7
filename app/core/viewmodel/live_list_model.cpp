#include "app/core/viewmodel/live_list_model.h"

#include "app/core/util/diag.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcViewModel, "tavrel.viewmodel")

size_t qHash(const LiveListModel::Key& key, size_t seed) noexcept {
  return std::visit([seed](const auto& k) { return ::qHash(k, seed); }, key);
}

namespace {

// Positions (into `values`) of one longest strictly increasing subsequence: the rows that keep
// their place while the others move around them.
std::vector<bool> longestIncreasing(const std::vector<int>& values) {
  std::vector<int> tails;  // tails[l] = index of the smallest tail of an increasing run of length l + 1
  std::vector<int> previous(values.size(), -1);
  for (int i = 0; i < int(values.size()); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[std::size_t(i)],
                                     [&values](int index, int v) { return values[std::size_t(index)] < v; });
    if (at != tails.begin()) previous[std::size_t(i)] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<bool> kept(values.size(), false);
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[std::size_t(i)]) kept[std::size_t(i)] = true;
  return kept;
}

}  // namespace

LiveListModel::LiveListModel(QList<QByteArray> roleNames, QObject* parent)
    : QAbstractListModel(parent), _roleNames(std::move(roleNames)) {}

int LiveListModel::indexOf(const Key& key) const {
  const auto it = std::find_if(_items.begin(), _items.end(), [&key](const Item& item) { return item.key == key; });
  return it == _items.end() ? -1 : int(it - _items.begin());
}

int LiveListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant LiveListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const int column = role - Qt::UserRole - 1;
  const QVariantList& values = _items[std::size_t(index.row())].values;
  return column >= 0 && column < values.size() ? values[column] : QVariant();
}

QHash<int, QByteArray> LiveListModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (int i = 0; i < _roleNames.size(); ++i) names.insert(Qt::UserRole + 1 + i, _roleNames[i]);
  return names;
}

// Moves one row so that it stands before the row now at `destination` (the row count: at the end).
void LiveListModel::moveRow(int from, int destination) {
  if (destination == from || destination == from + 1) return;
  beginMoveRows({}, from, from, {}, destination);
  Item item = std::move(_items[std::size_t(from)]);
  _items.erase(_items.begin() + from);
  _items.insert(_items.begin() + (from < destination ? destination - 1 : destination), std::move(item));
  endMoveRows();
}

void LiveListModel::setItems(std::vector<Item> next) {
  const int countBefore = count();
  const bool sameKeys = std::equal(_items.begin(), _items.end(), next.begin(), next.end(),
                                   [](const Item& a, const Item& b) { return a.key == b.key; });
  if (!sameKeys && !applyStructure(next)) return;

  // Rows whose values changed, with the roles that changed.
  for (int row = 0; row < int(next.size()); ++row) {
    Item& item = _items[std::size_t(row)];
    const QVariantList& fresh = next[std::size_t(row)].values;
    if (item.values == fresh) continue;
    QList<int> roles;
    for (int c = 0; c < fresh.size(); ++c) {
      if (c >= item.values.size() || item.values[c] != fresh[c]) roles.append(Qt::UserRole + 1 + c);
    }
    item.values = fresh;
    emit dataChanged(index(row), index(row), roles);
  }

  if (count() != countBefore) emit countChanged();
}

// Removes, moves and inserts rows until the keys stand as in `next`; new rows arrive with their
// values, rows that stay keep theirs. False (and nothing done) when a key appears twice.
bool LiveListModel::applyStructure(const std::vector<Item>& next) {
  QHash<Key, int> nextIndex;
  nextIndex.reserve(qsizetype(next.size()));
  for (int i = 0; i < int(next.size()); ++i) {
    if (nextIndex.contains(next[std::size_t(i)].key)) {
      diag(lcViewModel(), "list refused", QStringLiteral("a key appears twice"));
      return false;
    }
    nextIndex.insert(next[std::size_t(i)].key, i);
  }

  // 1. Rows that are gone, each run as one removal (from the end, so indices stay valid). The rows
  // left are those that stay; `target` is each one's place in the new list.
  std::vector<int> target(_items.size(), -1);
  for (std::size_t i = 0; i < _items.size(); ++i) target[i] = nextIndex.value(_items[i].key, -1);
  for (int last = count() - 1; last >= 0;) {
    if (target[std::size_t(last)] >= 0) {
      --last;
      continue;
    }
    int first = last;
    while (first > 0 && target[std::size_t(first - 1)] < 0) --first;
    beginRemoveRows({}, first, last);
    _items.erase(_items.begin() + first, _items.begin() + last + 1);
    target.erase(target.begin() + first, target.begin() + last + 1);
    endRemoveRows();
    last = first - 1;
  }

  // 2. Rows that stay: the longest run already in the new order keeps its place; every other row
  // moves once, to just after the row that precedes it in the new order.
  std::vector<bool> staying(next.size(), false);
  std::vector<bool> placed(next.size(), false);
  const std::vector<bool> kept = longestIncreasing(target);
  for (std::size_t i = 0; i < target.size(); ++i) {
    staying[std::size_t(target[i])] = true;
    placed[std::size_t(target[i])] = kept[i];
  }
  int previous = -1;
  for (int i = 0; i < int(next.size()); ++i) {
    if (!staying[std::size_t(i)]) continue;
    if (!placed[std::size_t(i)]) {
      moveRow(indexOf(next[std::size_t(i)].key), previous < 0 ? 0 : indexOf(next[std::size_t(previous)].key) + 1);
    }
    previous = i;
  }

  // 3. New rows, each run as one insertion; everything before the run is already in order.
  for (int first = 0; first < int(next.size());) {
    if (staying[std::size_t(first)]) {
      ++first;
      continue;
    }
    int end = first;
    while (end < int(next.size()) && !staying[std::size_t(end)]) ++end;
    beginInsertRows({}, first, end - 1);
    _items.insert(_items.begin() + first, next.begin() + first, next.begin() + end);
    endInsertRows();
    first = end;
  }
  return true;
}
