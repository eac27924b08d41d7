#pragma once

#include "app/core/state/state_container.h"

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <optional>

// Source references of quoted texts: resolving a reference to an in-application location, the
// reference texts of verses, hadiths and supplications, and the copy text of a quoted item.
// Language codes: "id" Indonesian, "ar" Arabic, anything else English.
namespace citation {

// The in-application location a reference text points to ("/surah/8?ayah=17",
// "/hadith/hadith.abu-dawud?title=Abu+Dawud#2357"), or an empty string when it names none.
QString resolveRoute(const QString& text);

// What a tap on a resolved reference opens: the location up to its first "#".
QString pushLocation(const QString& route);

// A reference as the interface shows it. In Arabic the hadith collections and the Qur'an are named
// in Arabic, the numbers take Arabic-Indic digits and the list separator is the Arabic comma
// ("BUKHARI 1549, MUSLIM 1184" reads "البخاري ١٥٤٩، مسلم ١١٨٤"); other words and the other
// languages keep the text as it stands. The reference itself (what resolveRoute reads) is unchanged.
QString shownReference(const QString& text, const QString& languageCode);

// A text encoded as a form query component: space becomes "+", everything outside
// A-Z a-z 0-9 - _ . ! ~ * ' ( ) is percent-encoded as UTF-8.
QString encodeQueryComponent(const QString& text);

// Copy text: Arabic, transliteration, translation and "— source[ · detail]", the non-blank ones
// joined by a blank line.
QString citeText(const QString& arabic, const QString& transliteration, const QString& translation,
                 const QString& sourceReference, const std::optional<QString>& detail = std::nullopt);

QString ayahReference(int ayah, const QString& languageCode, int surah, const QString& transliteratedName,
                      const QString& arabicName);

QString hadithReference(const QString& title, const QString& languageCode, const QString& number,
                        const QString& collectionId);

QString duaReference(const QString& languageCode, const std::optional<QString>& detail = std::nullopt);

}  // namespace citation

// The quoted text under the mouse pointer: the copy-text function of the hovered citation
// target, or nothing. `owner` tells targets apart (each target has its own number).
struct HoveredCitation {
  quint64 owner = 0;
  std::function<QString()> text;
  explicit operator bool() const { return owner != 0 && text != nullptr; }
};
extern Provider<HoveredCitation> hoveredCitationProvider;

// Hover publication of one citation target, kept apart from the view so it can be driven in
// tests: enter publishes this target's function, leave withdraws it only when it is still the one
// published, and release (the view goes) withdraws it after the current frame.
class CitationHoverSlot {
 public:
  explicit CitationHoverSlot(StateContainer* container);
  ~CitationHoverSlot();
  CitationHoverSlot(const CitationHoverSlot&) = delete;
  CitationHoverSlot& operator=(const CitationHoverSlot&) = delete;

  void setContainer(StateContainer* container) { _container = container; }
  void enter(std::function<QString()> text);
  void leave();
  quint64 owner() const { return _owner; }

 private:
  QPointer<StateContainer> _container;
  quint64 _owner;
};

// The citation functions for QML.
class Citations : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QString resolve(const QString& text) const { return citation::resolveRoute(text); }
  Q_INVOKABLE QString shown(const QString& text, const QString& languageCode) const {
    return citation::shownReference(text, languageCode);
  }
  Q_INVOKABLE QString pushLocation(const QString& route) const { return citation::pushLocation(route); }
  Q_INVOKABLE QString citeText(const QString& arabic, const QString& transliteration, const QString& translation,
                               const QString& sourceReference, const QString& detail = {}) const {
    return citation::citeText(arabic, transliteration, translation, sourceReference, detail);
  }
  Q_INVOKABLE QString ayahReference(int ayah, const QString& languageCode, int surah, const QString& name,
                                    const QString& arabicName) const {
    return citation::ayahReference(ayah, languageCode, surah, name, arabicName);
  }
  Q_INVOKABLE QString hadithReference(const QString& title, const QString& languageCode, const QVariant& number,
                                      const QString& collectionId) const {
    return citation::hadithReference(title, languageCode, number.toString(), collectionId);
  }
  Q_INVOKABLE QString duaReference(const QString& languageCode, const QString& detail = {}) const {
    return citation::duaReference(languageCode, detail);
  }

  // Opens a resolved chip's location (up to its "#") with the router's push, or with the
  // navigator a test installs.
  Q_INVOKABLE void open(const QString& route);
  static void setNavigator(std::function<void(const QString&)> push);
};

// A hover region around quoted content that tells the desktop copy command which text is under
// the pointer. `textFunction` is called only when the text is needed.
class CitationTarget : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QJSValue textFunction READ textFunction WRITE setTextFunction NOTIFY textFunctionChanged)
  Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
 public:
  explicit CitationTarget(QQuickItem* parent = nullptr);

  QJSValue textFunction() const { return _textFunction; }
  void setTextFunction(const QJSValue& fn);
  bool hovered() const { return _hovered; }

  // The pointer entered or left (also called by tests).
  Q_INVOKABLE void enter();
  Q_INVOKABLE void leave();

 signals:
  void textFunctionChanged();
  void hoveredChanged();

 protected:
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

 private:
  QJSValue _textFunction;
  CitationHoverSlot _slot;
  bool _hovered = false;
};
