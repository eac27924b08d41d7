#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

class Router;
class NotificationTapSource;

// What the home shell decides: which of the five tabs owns a location, whether the tabs show,
// whether the content takes the full width, and what a back request does when no screen is left
// to pop (Home tab first; on Home a hint, then leaving within two seconds).
class HomeShell : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HomeShellLogic)
  Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY locationChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY locationChanged)
  Q_PROPERTY(bool showTabs READ showTabs NOTIFY locationChanged)
  Q_PROPERTY(bool fullWidth READ fullWidth NOTIFY locationChanged)
  Q_PROPERTY(bool onSupport READ onSupport NOTIFY locationChanged)
  Q_PROPERTY(int wideFrom READ wideFrom CONSTANT)
  Q_PROPERTY(int readableWidth READ readableWidth CONSTANT)

 public:
  enum class WillPop { goHome, showHint, leave };
  Q_ENUM(WillPop)

  static constexpr int kWideFrom = 600;
  static constexpr int kReadableWidth = 760;
  static constexpr qint64 kExitWindowMs = 2000;

  explicit HomeShell(QObject* parent = nullptr);
  ~HomeShell() override;

  static int tabIndexFor(const QString& location);
  static QString tabRoute(int index);
  // The content width for an available width: unchanged up to the readable width, else capped.
  static double readableContentWidth(double available);

  QString location() const { return _location; }
  void setLocation(const QString& location);
  int currentIndex() const { return tabIndexFor(_location); }
  bool showTabs() const;
  bool fullWidth() const;
  bool onSupport() const { return _location == u"/support"; }
  int wideFrom() const { return kWideFrom; }
  int readableWidth() const { return kReadableWidth; }

  // The decision for a back request that popped nothing, at `now`.
  WillPop onWillPop(const QDateTime& now);
  void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }
  void setRouter(Router* router) { _router = router; }
  // Routes notification taps while the shell exists; a tap kept from before is routed at once.
  void listenForTaps(const std::shared_ptr<NotificationTapSource>& source);

  Q_INVOKABLE void goTab(int index);
  // A back request from a key, a mouse button or the window: pops a screen when one is stacked,
  // otherwise acts on onWillPop.
  Q_INVOKABLE void requestBack();

 signals:
  void locationChanged();
  void exitHintRequested();
  void leaveRequested();

 private:
  Router* router() const;

  QString _location;
  std::optional<QDateTime> _lastBackPressAt;
  std::function<QDateTime()> _clock;
  Router* _router = nullptr;
  std::shared_ptr<NotificationTapSource> _taps;
};
