#include "app/features/whats_new/presentation/whats_new.h"

#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/assets.h"
#include "app/core/util/diag.h"
#include "app/core/util/outside_pages.h"

#include <QPromise>
#include <QQmlComponent>
#include <QQuickWindow>

#include <memory>

Q_LOGGING_CATEGORY(lcWhatsNew, "tavrel.whats-new", QtInfoMsg)

namespace {
const QString& kSeenKey = stored::whatsNewSeenVersion.key;
const QUrl kDialog(QStringLiteral("qrc:/Tavrel/features/whats_new/presentation/WhatsNewDialog.qml"));

// Finishes the dialog's future when the dialog reports `closed`. A dialog destroyed without
// closing (the program ends while it is open) leaves the future cancelled, so nothing follows.
class CloseRelay : public QObject {
  Q_OBJECT
 public:
  CloseRelay(QObject* dialog, std::shared_ptr<QPromise<void>> promise)
      : QObject(dialog), _promise(std::move(promise)) {}
 public slots:
  void closed() {
    if (!_promise) return;
    _promise->finish();
    _promise.reset();
    parent()->deleteLater();
  }

 private:
  std::shared_ptr<QPromise<void>> _promise;
};
}  // namespace

QVariantMap whatsNewContent(const ReleaseNotes& notes, const AppLocalizations& l) {
  QVariantList items;
  for (const ReleaseItem& item : notes.items) {
    items.append(QVariantMap{{QStringLiteral("icon"), item.icon},
                             {QStringLiteral("title"), item.title(l)},
                             {QStringLiteral("body"), item.body(l)}});
  }
  const QString language = l.languageCode();
  return {{QStringLiteral("version"), notes.version},
          {QStringLiteral("subtitle"), l.whatsNewSubtitle(notes.version)},
          {QStringLiteral("items"), items},
          {QStringLiteral("videoId"), notes.videoFor(language).value_or(QString())},
          {QStringLiteral("thumbnail"), assetUrl(notes.thumbnailFor(language))}};
}

QFuture<void> _showModal(QQuickItem* context, const ReleaseNotes& notes) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  QQuickWindow* window = context ? context->window() : nullptr;
  if (!engine || !window) return QtFuture::makeReadyFuture();
  QQmlComponent component(engine, kDialog, QQmlComponent::PreferSynchronous);
  QObject* dialog = component.createWithInitialProperties(
      {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
       {QStringLiteral("content"), whatsNewContent(notes, AppLocalizations::of(context))}},
      qmlContext(context));
  if (!dialog) {
    diag(lcWhatsNew(), "dialog failed", component.errorString());
    return QtFuture::makeReadyFuture();
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  dialog->setParent(window->contentItem());  // goes with the window: a dialog open at exit never closed
  auto* relay = new CloseRelay(dialog, promise);
  QObject::connect(dialog, SIGNAL(closed()), relay, SLOT(closed()));
  QMetaObject::invokeMethod(dialog, "open");
  return promise->future();
}

QFuture<void> showWhatsNew(QQuickItem* context) {
  const ReleaseNotes* notes = releaseNotesFor(whats_new::runningVersionName());
  return _showModal(context, notes ? *notes : latestReleaseNotes());
}

QFuture<void> maybeShowWhatsNew(StateContainer& container, std::function<QQuickItem*()> context,
                                const QString& runningVersion) {
  const std::shared_ptr<PrefsStore> prefs = container.read(sharedPrefsProvider);
  if (!prefs) return QtFuture::makeReadyFuture();
  const QString running = runningVersion;
  auto store = [prefs, running] {
    if (!StoredValue(*prefs, stored::whatsNewSeenVersion).set(running))
      diag(lcWhatsNew(), "storing the seen version failed", running);
  };
  switch (whats_new::decide(*prefs, running)) {
    case whats_new::Decision::nothing: return QtFuture::makeReadyFuture();
    case whats_new::Decision::storeSilently: store(); return QtFuture::makeReadyFuture();
    case whats_new::Decision::show: break;
  }
  QQuickItem* item = context ? context() : nullptr;
  if (!item || !item->window()) return QtFuture::makeReadyFuture();  // gone: the next start tries again
  return _showModal(item, *releaseNotesFor(running)).then(item, [store] { store(); });
}

void openReleaseVideo(const QString& videoId) { openOutsidePage(releaseVideoUrl(videoId)); }

WhatsNew* WhatsNew::create(QQmlEngine*, QJSEngine*) { return new WhatsNew(); }

void WhatsNew::showWhatsNew(QQuickItem* context) const { ::showWhatsNew(context); }

void WhatsNew::openReleaseVideo(const QString& videoId) const { ::openReleaseVideo(videoId); }

#include "whats_new.moc"
