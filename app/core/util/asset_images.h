#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

// Bundled pictures for QML without Qt's image plug-ins. Qt Quick reads an image file by asking
// every installed image plug-in whether it reads it, unless a plug-in is named by the file's
// suffix: a PNG loads them all (GIF, ICO, JPEG, SVG and the libraries they need). Through
// "image://asset/<name>" a bundled picture is read in the format its suffix names (see
// host_api::readImageFile), scaled to the Image's source size.
//
//   Image { source: vm.logoUrl; sourceSize.width: 208; sourceSize.height: 208 }
//   QUrl Model::logoUrl() const { return assetImageUrl(qmlEngine(this), "branding/logo_sq.png"); }
//
// The URL of the bundled picture `relative` for an Image of `engine`, whose "asset" image provider
// is installed first when it has none. Without an engine: the file's URL (`assetUrl`).
QUrl assetImageUrl(QQmlEngine* engine, const QString& relative);
