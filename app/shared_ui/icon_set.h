#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The icons of the interface: Google's Material Icons, drawn from the two shipped icon fonts
// (filled and outlined) by name ("search", "arrow_back", "menu_book", ...). A name maps to one
// code point that both fonts share; the table ships beside the fonts
// (assets/fonts/MaterialIcons-codepoints.txt). QML draws them with `Icon`.
namespace icons {

// The character of a named icon, or an empty string for a name the set does not have (logged
// once per name).
QString glyph(const QString& name);
// True for an icon that points along the reading direction (arrows, back, next, send, undo):
// right-to-left layouts show it mirrored.
bool isDirectional(const QString& name);
// The icon font of the style at a pixel size; registers the shipped icon fonts on first use.
QFont font(bool filled, qreal pixelSize);
// The name → code point table read from the shipped file; empty when it cannot be read.
const QHash<QString, char32_t>& codepoints();

}  // namespace icons

// QML's view of the icon set (used by Icon.qml).
class Icons : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QString glyph(const QString& name) const { return icons::glyph(name); }
  Q_INVOKABLE bool isDirectional(const QString& name) const { return icons::isDirectional(name); }
  Q_INVOKABLE QFont font(bool filled, qreal pixelSize) const { return icons::font(filled, pixelSize); }
};
