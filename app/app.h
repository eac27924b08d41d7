#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/core/viewmodel/vm_value.h"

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
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  Q_PROPERTY(bool rtl READ rtl NOTIFY rtlChanged)
  Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
  Q_PROPERTY(bool boldText READ boldText NOTIFY boldTextChanged)

 public:
  // Not default-constructible, so QML takes the one instance through create().
  explicit AppFrame(QObject* parent);
  static AppFrame* create(QQmlEngine*, QJSEngine*);
  static AppFrame* instance();

  QString language() const { return _language; }
  bool rtl() const { return _rtl; }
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
  void languageChanged();
  void rtlChanged();
  void textScaleChanged();
  void reduceMotionChanged();
  void boldTextChanged();

 private:
  VmValue<QString> _language{this, &AppFrame::languageChanged, QStringLiteral("en")};
  VmValue<bool> _rtl{this, &AppFrame::rtlChanged};
  VmValue<double> _textScale{this, &AppFrame::textScaleChanged, 1.0};
  VmValue<bool> _reduceMotion{this, &AppFrame::reduceMotionChanged};
  VmValue<bool> _boldText{this, &AppFrame::boldTextChanged};
};
