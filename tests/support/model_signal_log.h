#pragma once

// Records what a list model announces, one short text per signal, for comparing with the changes a
// test expects: "insert 2-4", "remove 0-0", "move 5-5>0" (rows 5..5 now before the row that was at
// 0), "change 7-7:258" (rows and roles), "reset", "layout".

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// A list model's rows as maps of role name to value, for comparing with what a test expects.
inline QVariantList rowsOf(const QAbstractItemModel* model) {
  QVariantList rows;
  const QHash<int, QByteArray> roles = model->roleNames();
  for (int i = 0; i < model->rowCount(); ++i) {
    QVariantMap row;
    for (auto it = roles.begin(); it != roles.end(); ++it)
      row.insert(QString::fromUtf8(it.value()), model->data(model->index(i, 0), it.key()));
    rows << row;
  }
  return rows;
}

// One role of every row, as text.
inline QStringList columnOf(const QAbstractItemModel* model, const QByteArray& role) {
  QStringList out;
  const int r = model->roleNames().key(role, -1);
  for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i, 0), r).toString();
  return out;
}

class ModelSignalLog : public QObject {
 public:
  explicit ModelSignalLog(QAbstractItemModel* model) : QObject(model) {
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
      add(QStringLiteral("insert %1-%2").arg(first).arg(last));
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
      add(QStringLiteral("remove %1-%2").arg(first).arg(last));
    });
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int row) {
              add(QStringLiteral("move %1-%2>%3").arg(first).arg(last).arg(row));
            });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
              QStringList r;
              for (int role : roles) r << QString::number(role);
              add(QStringLiteral("change %1-%2:%3").arg(from.row()).arg(to.row()).arg(r.join(u',')));
            });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { add(QStringLiteral("reset")); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { add(QStringLiteral("layout")); });
  }

  QStringList take() {
    QStringList taken;
    taken.swap(_lines);
    return taken;
  }

 private:
  void add(const QString& line) { _lines << line; }
  QStringList _lines;
};
