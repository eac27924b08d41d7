// The yardstick of bench_startup: the smallest Qt Quick program of the same window size (one
// rectangle and one text), started the same way, telling its first frame the way tavrel does.
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickView>

Q_LOGGING_CATEGORY(lcMinimal, "tavrel.app", QtInfoMsg)

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1200, 800);
  QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view, [] { qCDebug(lcMinimal).noquote() << "[app] first frame"; },
      Qt::SingleShotConnection);
  view.setSource(QUrl(QStringLiteral("qrc:/minimal/Minimal.qml")));
  if (view.status() != QQuickView::Ready) return 1;
  view.show();
  return app.exec();
}
