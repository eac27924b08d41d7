#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

#include <functional>

// The root message area: one short message at the bottom of the window, for C++ and QML, shown
// for a duration with an optional action; a new message replaces the one shown. The area itself
// (RootMessageArea.qml, placed once by App.qml) mounts the messenger while it exists.
//   QML: RootMessenger.show(L10n.t("copied"), 2000)
//        RootMessenger.show(L10n.t("deleted"), 4000, L10n.t("undo"), () => vm.undo())
//   C++: if (auto* m = rootMessengerKey.currentState()) m->show(text, 2000);
class RootMessenger : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool mounted READ mounted WRITE setMounted NOTIFY mountedChanged)
  Q_PROPERTY(bool shown READ shown NOTIFY messageChanged)
  Q_PROPERTY(QString text READ text NOTIFY messageChanged)
  Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY messageChanged)
  // Counts the messages shown, so the area can restart its animation for an equal text.
  Q_PROPERTY(int serial READ serial NOTIFY messageChanged)
 public:
  static RootMessenger* instance();
  static RootMessenger* create(QQmlEngine*, QJSEngine*);

  bool mounted() const { return _mounted; }
  void setMounted(bool on);
  bool shown() const { return _shown; }
  QString text() const { return _text; }
  QString actionLabel() const { return _actionLabel; }
  int serial() const { return _serial; }

  void show(const QString& text, int durationMs, const QString& actionLabel, std::function<void()> action);
  Q_INVOKABLE void show(const QString& text, int durationMs, const QString& actionLabel, const QJSValue& action);
  Q_INVOKABLE void show(const QString& text, int durationMs) {
    show(text, durationMs, QString(), std::function<void()>());
  }
  // The action button: runs the action, then hides the message.
  Q_INVOKABLE void runAction();
  Q_INVOKABLE void dismiss();

 signals:
  void mountedChanged();
  void messageChanged();

 private:
  explicit RootMessenger(QObject* parent);
  bool _mounted = false;
  bool _shown = false;
  QString _text;
  QString _actionLabel;
  std::function<void()> _action;
  int _serial = 0;
  QTimer _timer;
};

// The key of the root messenger: its state while the message area is mounted, else none.
struct RootMessengerKey {
  RootMessenger* currentState() const;
};
extern const RootMessengerKey rootMessengerKey;
