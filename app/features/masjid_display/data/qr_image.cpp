/*
 * Recognises a picked image by its content, settles the extension for its copy and writes the
 * bytes unchanged under a name built from a moment. copyIntoFolder() finishes these checks before
 * it opens the target, so a rejected file leaves the folder untouched. isOwnCopy() works the other
 * way round, telling from name and folder whether a path can be such a copy.
 */
#include "app/features/masjid_display/data/qr_image.h"

#include "app/features/masjid_display/data/board_schedule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace masjid_qr {

namespace {

std::runtime_error failure(const QString& what) { return std::runtime_error(what.toStdString()); }

QString detectedFormat(const QString& path) {
  QImageReader reader(path);
  // The name plays no part in this test: a JPEG called "qr.png" is reported as "jpeg".
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return {};
  return QString::fromLatin1(reader.format()).toLower();
}

}  // namespace

QString extensionFor(const QString& pickedPath) {
  const QString detected = detectedFormat(pickedPath);
  if (detected.isEmpty()) return {};
  // From the file's name, not the whole path: "a.b/qr" has no extension.
  const QString name = QFileInfo(pickedPath).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
  // Index 0 is a leading dot, so ".png" counts as having no extension and takes the detected
  // format.
  if (dot > 0) {
    const QString own = name.mid(dot + 1).toLower();
    if (plain.match(own).hasMatch()) return own;
  }
  return detected;
}

QString copyIntoFolder(const QString& pickedPath, const QString& folder, const QDateTime& moment) {
  if (!QFileInfo(pickedPath).isFile()) throw failure(QStringLiteral("not a file: %1").arg(pickedPath));
  const QString extension = extensionFor(pickedPath);
  if (extension.isEmpty()) throw failure(QStringLiteral("not an image: %1").arg(pickedPath));
  const std::optional<QString> name = masjidQrFileName(extension, moment);
  if (!name) throw failure(QStringLiteral("no file name for extension %1").arg(extension));

  QFile source(pickedPath);
  if (!source.open(QIODevice::ReadOnly)) {
    throw failure(QStringLiteral("could not read %1: %2").arg(pickedPath, source.errorString()));
  }
  const QString target = QDir(folder).filePath(*name);
  // Written beside the target and renamed into place at the end: a failure leaves nothing.
  QSaveFile copy(target);
  if (!copy.open(QIODevice::WriteOnly)) {
    throw failure(QStringLiteral("could not write %1: %2").arg(target, copy.errorString()));
  }
  constexpr qint64 kChunk = 1 << 16;
  while (!source.atEnd()) {
    const QByteArray bytes = source.read(kChunk);
    if (source.error() != QFileDevice::NoError) {
      copy.cancelWriting();
      throw failure(QStringLiteral("could not read %1: %2").arg(pickedPath, source.errorString()));
    }
    // A short write only ends the loop: QSaveFile remembers the error, and commit() then discards
    // the data and answers false.
    if (copy.write(bytes) != bytes.size()) break;
  }
  if (!copy.commit()) throw failure(QStringLiteral("could not write %1: %2").arg(target, copy.errorString()));
  return target;
}

bool isOwnCopy(const QString& path, const QString& folder) {
  static const QRegularExpression ownName(QStringLiteral("^masjid-qr-[0-9]+\\.[a-z0-9]+$"));
  const QFileInfo file(path);
  if (!ownName.match(file.fileName()).hasMatch()) return false;
  // Canonical paths resolve links and "..", but are empty for a folder that does not exist;
  // without the emptiness test two missing folders would count as equal.
  const QString dir = file.absoluteDir().canonicalPath();
  return !dir.isEmpty() && dir == QDir(folder).canonicalPath();
}

}  // namespace masjid_qr
