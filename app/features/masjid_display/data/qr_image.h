#pragma once

#include <QDateTime>
#include <QString>

// The masjid display's QR image: a copy of the picked file in the application support folder,
// named "masjid-qr-<ms since the epoch>.<ext>", so the board never depends on where the user keeps
// the original.
namespace masjid_qr {

// The extension of the copy: the picked file name's own ("QR.PNG" -> "png"; only letters and
// digits, at most 8), else the image format read from the file's content ("jpeg"); empty when no
// image reader knows the file.
QString extensionFor(const QString& pickedPath);

// Copies `pickedPath` into `folder` under its QR name for `moment` and answers the copy's path.
// Throws std::runtime_error when the file is no image this program can read or the copy fails; a
// failed copy leaves no partial file behind.
QString copyIntoFolder(const QString& pickedPath, const QString& folder, const QDateTime& moment);

// Whether `path` is one of our copies: a "masjid-qr-<digits>.<ext>" file directly in `folder`.
// Only those are ever deleted; any other stored path is just forgotten.
bool isOwnCopy(const QString& path, const QString& folder);

}  // namespace masjid_qr
