#pragma once

// A small tmpfs mounted on a temporary folder for the test's lifetime, to try writes on a full or
// read-only disk. Mounting needs the right to mount (root, or a user namespace); where it is
// missing, mounted() is false and whyNot() says why, so the test can skip with that text:
//
//   SmallTmpfs disk(64 * 1024);
//   if (!disk.mounted()) QSKIP(qPrintable(disk.whyNot()));
//   ... write under disk.path(), disk.fill(), disk.remountReadOnly() ...

#include <QString>
#include <QTemporaryDir>

class SmallTmpfs {
 public:
  explicit SmallTmpfs(qint64 bytes);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return _mounted; }
  const QString& whyNot() const { return _whyNot; }
  QString path() const { return _dir.path(); }
  QString filePath(const QString& name) const { return _dir.filePath(name); }

  // Writes a filler file until the disk has no room left; true when the disk is then full.
  bool fill();
  // Removes the filler file again.
  void unfill();
  bool remountReadOnly();

 private:
  QTemporaryDir _dir;
  qint64 _bytes;
  bool _mounted = false;
  QString _whyNot;
};
