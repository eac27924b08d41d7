#pragma once

#include "app/core/settings/settings_enums.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

class StateContainer;

// The root view's decisions: language and direction, text scale and the accessibility overrides
// that every screen follows. QML reads them from the singleton `AppFrame`; colours and theme mode
// are the `Theme` singleton's.

inline constexpr double kMinTextScale = 0.8;
inline constexpr double kMaxTextScale = 2.0;

// The user factor of a text size choice.
double uiTextScaleFactor(UiTextScale scale);
// The platform's factor (the size it gives a 14-pixel font, over 14) times the user factor,
// clamped to 0.8..2.0.
double appTextScaler(double platformFactor, double userFactor);
// "system" resolves the platform's preferred languages against en, id, ar (the first supported
// one wins, English when none is); any other setting names the language, unsupported ones English.
QString resolveLanguage(const QString& setting, const QStringList& systemLanguages);

class AppFrame : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString language READ language NOTIFY changed)
  Q_PROPERTY(bool rtl READ rtl NOTIFY changed)
  Q_PROPERTY(double textScale READ textScale NOTIFY changed)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
  Q_PROPERTY(bool boldText READ boldText NOTIFY changed)

 public:
  // Not default-constructible, so QML takes the one instance through create().
  explicit AppFrame(QObject* parent);
  static AppFrame* create(QQmlEngine*, QJSEngine*);
  static AppFrame* instance();

  QString language() const { return _language; }
  bool rtl() const { return _language == u"ar"; }
  double textScale() const { return _textScale; }
  bool reduceMotion() const { return _reduceMotion; }
  bool boldText() const { return _boldText; }

  struct Inputs {
    QString locale = QStringLiteral("system");
    UiTextScale uiTextScale = UiTextScale::normal;
    bool reduceMotion = false;
    bool boldBody = false;
    bool platformBold = false;
    double platformTextFactor = 1.0;
    QStringList systemLanguages;
  };
  // Recomputes everything from the settings and the platform (preview options win).
  void apply(const Inputs& inputs);

  // Follows the settings of a container from now on (language, text size, accessibility).
  void followSettings(StateContainer& container);

  // Leaves the application: hidden to the tray when one exists, otherwise quit.
  Q_INVOKABLE void leaveApplication();

 signals:
  void changed();

 private:
  QString _language = QStringLiteral("en");
  double _textScale = 1.0;
  bool _reduceMotion = false;
  bool _boldText = false;
};
