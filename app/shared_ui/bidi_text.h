#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Numbers with their units ("295°", "12 km", "3:05") inside right-to-left text: without help the
// bidirectional algorithm may move a unit or a sign to the other side of the number. Wrapping
// the piece in LEFT-TO-RIGHT ISOLATE (U+2066) … POP DIRECTIONAL ISOLATE (U+2069) keeps it one
// left-to-right run that the surrounding text treats as a single neutral character.
namespace bidi {

QString isolateLtr(const QString& text);

}  // namespace bidi

// QML: Bidi.isolate("295°") wherever a screen composes a number with its unit.
class Bidi : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QString isolate(const QString& text) const { return bidi::isolateLtr(text); }
};
