#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The shipped content (Qur'an text, gazetteer, fonts, sounds) lives in "data/assets" beside the
// program. Features name an asset by its path inside that folder, written either plainly
// ("quran/uthmani.txt"), with the "assets/" prefix their documents use
// ("assets/quran/uthmani.txt") or as an asset URL ("asset:///assets/sounds/x.mp3"); all three
// resolve to the same file.

// The asset folder: the override when one is set, else "<program folder>/data/assets".
QString assetsDir();
// Points the asset folder elsewhere (tests); an empty path restores the default.
void setAssetsDir(const QString& dir);

// The absolute path of an asset, or an empty string when the name is empty, absolute or leads
// outside the asset folder (".." segments).
QString assetPath(const QString& relative);
// The same as a file URL (for media players and QML), or an empty URL.
QUrl assetUrl(const QString& relative);

// Reads a whole asset. On failure returns nothing and, when asked, the reason in *error.
std::optional<QByteArray> readAsset(const QString& relative, QString* error = nullptr);

// The font files shipped in "fonts/", in the order they are registered.
QStringList appFontFiles();
// Registers every shipped font with QFontDatabase (needs the GUI application). Returns the
// families that were added; a file that is missing or rejected is logged and skipped.
QStringList registerAppFonts();
