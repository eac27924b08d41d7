#pragma once

#include "app/core/state/state_container.h"
#include "app/features/whats_new/data/release_notes.h"

#include <QFuture>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

// The what's-new dialog: shown once after an update (maybeShowWhatsNew, run by the start-up tasks)
// and on demand from the about screen (showWhatsNew).

// What the dialog shows of `notes` in the language `l`: { version, subtitle, items: [{ icon, title,
// body }], videoId ("" for none), thumbnail (a file URL) }.
QVariantMap whatsNewContent(const ReleaseNotes& notes, const AppLocalizations& l);

// Shows the dialog over the window of `context`; finishes once it has closed, whichever way. A
// context without a window finishes at once without showing anything.
QFuture<void> _showModal(QQuickItem* context, const ReleaseNotes& notes);

// The notes of the running version (the newest notes when it has none), shown without reading or
// writing "s.whatsNewSeenVersion".
QFuture<void> showWhatsNew(QQuickItem* context);

// Once per start: the notes of the running version when they were not settled yet and the user
// has data, then "s.whatsNewSeenVersion" = the running version, stored only after the dialog
// closed. A context gone before the dialog could open stores nothing (the next start tries again).
// `context` is read when the dialog is about to open (null: gone).
QFuture<void> maybeShowWhatsNew(StateContainer& container, std::function<QQuickItem*()> context,
                                const QString& runningVersion = whats_new::runningVersionName());

// The release video's watch page in the browser.
void openReleaseVideo(const QString& videoId);

// QML: WhatsNew.showWhatsNew(item), WhatsNew.openReleaseVideo(id).
class WhatsNew : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  static WhatsNew* create(QQmlEngine*, QJSEngine*);
  Q_INVOKABLE void showWhatsNew(QQuickItem* context) const;
  Q_INVOKABLE void openReleaseVideo(const QString& videoId) const;

 private:
  explicit WhatsNew(QObject* parent = nullptr) : QObject(parent) {}
};
