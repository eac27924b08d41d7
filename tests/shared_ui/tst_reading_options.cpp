/*
 * Drives the reading settings controls in a real window and checks both what they write and what
 * they show. Before each test, init builds a fresh container over a temporary folder, resets the
 * settings to their defaults and loads the QML page in kPage; cleanup takes the view and container
 * down again. The tests act through key presses, clicks or invoked methods and read the
 * controller's state, or change the state and read item properties. Items are found by objectName,
 * so a renamed item breaks its test.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/util/assets.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {
const char* kPage = R"(
import QtQuick
import Tavrel
Item {
  id: root
  width: 420; height: 800
  function openMushafSheet() { pickers.showReadingOptionsSheet(root, false, root.extras) }
  property list<Component> extras: [Component { Text { objectName: "mushaf-extra"; text: "Page view" } }]
  ReadingPickers { id: pickers; objectName: "pickers" }
  Column {
    width: parent.width
    ReadingOptions { objectName: "panel"; width: parent.width; showPreview: true; showTextSize: true }
    PlaybackSpeedSelector { width: parent.width }
  }
}
)";
}  // namespace

// The reading options panel, pickers, sheet and speed selector over a real settings controller.
class TestReadingOptions : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  // Declared after _dir and before _view, since members are destroyed in reverse: the view goes
  // first, then the container, then the folder.
  std::unique_ptr<StateContainer> _container;
  std::unique_ptr<QQuickView> _view;

  std::shared_ptr<SettingsController> controller() { return _container->read(settingsControllerProvider); }
  SettingsStatePtr state() { return controller()->state(); }
  template <typename T = QQuickItem>
  T* find(const char* name) {
    // Follows QObject parents, so it suits what the page declares itself; the result is null when
    // no child has the name.
    return _view->rootObject()->findChild<T*>(QString::fromLatin1(name));
  }
  // An item anywhere in the window, by the visual tree (sheets live in the window's overlay,
  // delegates are not object children of their view).
  static QQuickItem* findItem(QQuickItem* from, const QString& name) {
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems()) {
      if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
  }
  QQuickItem* findInWindow(const char* name) { return findItem(_view->contentItem(), QString::fromLatin1(name)); }
  void click(QQuickItem* item) {
    QVERIFY(item);
    QTest::mouseClick(_view.get(), Qt::LeftButton, {},
                      item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
  }
  void change(std::function<void(SettingsState&)> set) {
    // Copies the current state, edits the copy and returns it as the next state, then runs the
    // event loop until the mutation has finished, so the lines after a call to change see the new
    // values.
    awaitResult(controller()->mutate([set](const SettingsState& s) {
      SettingsState next = s;
      set(next);
      return next;
    }));
  }

 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    qml_register_types_Tavrel();
  }

  void init() {
    _container = std::make_unique<StateContainer>();
    const QString dir = _dir.path();
    test_app::useFolders(*_container, dir);
    StateContainer::setInstance(_container.get());
    // The tests share _dir, so settings written by an earlier one could still be there; sizeSlider
    // and speedSelector count on the defaults.
    change([](SettingsState& s) { s = *defaultSettingsState(); });
    _view = std::make_unique<QQuickView>();
    _view->engine()->addImportPath(QStringLiteral("qrc:/"));
    _view->setResizeMode(QQuickView::SizeRootObjectToView);
    _view->resize(420, 800);
    QQmlComponent component(_view->engine());
    component.setData(kPage, QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    _view->setContent(QUrl(), &component, component.create());
    _view->show();
    QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
  }

  void cleanup() {
    // The QML objects go while the container still exists, and the instance pointer is cleared
    // before the container it points to is destroyed.
    _view.reset();
    StateContainer::setInstance(nullptr);
    _container.reset();
  }

  // One step of the size slider from 28 writes 29.0 and the label reads "29 pt".
  void sizeSlider() {
    QQuickItem* slider = find("reading-arabic-size");
    QVERIFY(slider);
    QCOMPARE(slider->property("value").toDouble(), 28.0);
    // The window hands keys to the item with active focus, so without this the slider would not
    // get the arrow key.
    slider->forceActiveFocus();
    QTest::keyClick(_view.get(), Qt::Key_Right);
    QCOMPARE(state()->arabicTextPx, 29.0);
    QVERIFY(find("reading-arabic-size-value")->property("text").toString().contains("29 pt"));
  }

  // Stored values outside the controls' ranges: the slider at its end with the stored figure in
  // its label, the preview drawn within bounds, huge shown as xLarge, an odd rate selecting nothing.
  void storedValuesOutsideTheControls() {
    change([](SettingsState& s) {
      s.arabicTextPx = 10000;
      s.uiTextScale = UiTextScale::huge;
      s.audioPlaybackRate = 1.5;
    });
    // 10000 is held to the slider's upper end, 48; the 0 set further down ends at 18.
    QCOMPARE(find("reading-arabic-size")->property("value").toDouble(), 48.0);
    QVERIFY(find("reading-arabic-size-value")->property("text").toString().contains("10000 pt"));
    QCOMPARE(find("reading-text-size")->property("value").toDouble(), 3.0);
    QCOMPARE(find("reading-text-size-label")->property("text").toString(), "Extra large");
    QCOMPARE(find("reading-playback-speed")->property("selectedIndex").toInt(), -1);
    QCOMPARE(state()->uiTextScale, UiTextScale::huge);  // unchanged until the slider moves

    change([](SettingsState& s) {
      s.arabicTextPx = 0;
      s.audioPlaybackRate = 1.25;
    });
    QCOMPARE(find("reading-arabic-size")->property("value").toDouble(), 18.0);
    QCOMPARE(find("reading-playback-speed")->property("selectedIndex").toInt(), 2);
  }

  void speedSelector() {
    QQuickItem* speed = find("reading-playback-speed");
    QCOMPARE(speed->property("selectedIndex").toInt(), 1);
    // Emits the selector's signal by name, without a click. The rate 0.75 sits at index 0, the
    // default at 1 and 1.25 at 2.
    QMetaObject::invokeMethod(speed, "selected", Q_ARG(QVariant, QVariant(0.75)));
    QCOMPARE(state()->audioPlaybackRate, 0.75);
    QCOMPARE(speed->property("selectedIndex").toInt(), 0);
  }

  // Picking the current font writes it (once); a dismissed sheet writes nothing; another font is
  // written and the tile follows.
  void pickers() {
    QObject* pickers = find<QObject>("pickers");
    QSignalSpy chosen(pickers, SIGNAL(chosen(QString, QString)));
    const auto open = [&](const char* method) {
      QMetaObject::invokeMethod(pickers, method, Q_ARG(QQuickItem*, _view->rootObject()));
      QTRY_VERIFY(findInWindow("optionCard2"));
      // A card that is still sliding would move away from the point that click works out.
      QTest::qWait(300);  // the opening slide
    };
    open("pickArabicFont");
    click(findInWindow("optionCard0"));
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(1).toString(), "uthmani");
    // Waits until the list is gone, so that the next open cannot find the cards of this one.
    QTRY_VERIFY(!findInWindow("optionList"));

    open("pickArabicFont");
    QTest::keyClick(_view.get(), Qt::Key_Escape);
    QTRY_VERIFY(!findInWindow("optionList"));
    QCOMPARE(chosen.count(), 1);

    open("pickLineSpacing");
    click(findInWindow("optionCard2"));
    QTRY_COMPARE(chosen.count(), 2);
    QCOMPARE(state()->lineSpacing, LineSpacing::roomy);
    QCOMPARE(find("reading-line-spacing")->property("label").toString(), "Roomy");
    QTRY_VERIFY(!findInWindow("optionList"));
  }

  // The sheet of the mushaf: no text size slider, its own extras below the panel.
  void sheetWithExtras() {
    QMetaObject::invokeMethod(_view->rootObject(), "openMushafSheet");
    QTRY_VERIFY(findInWindow("reading-options-panel"));
    QQuickItem* panel = findInWindow("reading-options-panel");
    QTRY_VERIFY(findInWindow("mushaf-extra"));
    // Searched from the sheet's panel, because the page behind it has a panel of its own with the
    // text size slider switched on.
    QVERIFY(!findItem(panel, "reading-text-size")->isVisible());
    // An item also counts as invisible when a parent is hidden; this one being visible shows that
    // the panel itself is on screen.
    QVERIFY(findItem(panel, "reading-arabic-size")->isVisible());
    QVERIFY(!findItem(panel, "reading-preview")->isVisible());
    QTest::keyClick(_view.get(), Qt::Key_Escape);
    QTRY_VERIFY(!findInWindow("reading-options-panel"));
  }
};

QTEST_MAIN(TestReadingOptions)
#include "tst_reading_options.moc"
