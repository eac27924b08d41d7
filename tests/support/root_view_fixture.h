#pragma once
// The root view (App.qml) for tests that drive whole screens: a state container of its own whose
// folders lie in a temporary folder, the process's instance while the view is open, the module's
// types and the built assets, English texts.
//
//   RootViewFixture root;
//   QVERIFY(root.open({1200, 900}, [](StateContainer& c) { test_app::useClock(c, ...); }));
//   root.router().go("/hajj");
//   root.shown("hajj-tabs");
//   root.click(root.shown("retryButton"));     // its clicked(), then the stack or sheet settles
//   root.close();  // in cleanupTestCase

#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/util/assets.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

extern void qml_register_types_Tavrel();

class RootViewFixture {
 public:
  // Loads and shows the view at `size` as the active window; `setUp` overrides cells first.
  bool open(QSize size, const std::function<void(StateContainer&)>& setUp = {}) {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    _c = std::make_unique<StateContainer>();
    test_app::useFolders(*_c, _dir.path());
    if (setUp) setUp(*_c);
    StateContainer::setInstance(_c.get());
    _view = std::make_unique<QQuickView>();
    if (quick_test::showRootView(*_view, size) != QQuickView::Ready) return false;
    _view->requestActivate();
    return QTest::qWaitForWindowActive(_view.get());
  }

  void close() {
    if (!_view) return;
    _view->setSource(QUrl());
    QTest::qWait(50);
    _view.reset();
    StateContainer::setInstance(nullptr);
    _c.reset();
  }

  StateContainer& container() { return *_c; }
  QQuickView& view() { return *_view; }
  Router& router() { return *_c->read(routerProvider); }
  // The first shown item of that name (a popup's content included).
  QQuickItem* shown(const QString& name) { return quick_test::shownIn(_view->contentItem(), name); }
  // Clicks a button as a click would (its "clicked" signal), then lets a push or pop of the stack
  // or a sheet opening or closing run.
  void click(QQuickItem* button) {
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QTest::qWait(100);
  }

 private:
  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _c;
  std::unique_ptr<QQuickView> _view;
};
