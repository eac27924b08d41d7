/*
 * Runs export and import as chains of futures whose continuations are bound to the model, so they
 * run on its thread and not after it is destroyed. exportNow and pickNow set _running, and finish
 * clears it. A successful pick leaves it set, with the checked document in _picked, until
 * importNow takes that document and either drops or imports it.
 */
#include "app/features/backup/presentation/backup_screen_model.h"

#include "app/core/util/diag.h"
#include "app/core/viewmodel/js_promise.h"
#include "app/features/backup/data/backup_picker.h"
#include "app/features/backup/data/backup_share.h"
#include "app/features/backup/presentation/backup_screen_texts.h"

#include <QPointer>

using namespace backup_texts;

namespace {
template <typename T>
QFuture<T> ready(T value) {
  return QtFuture::makeReadyFuture(std::move(value));
}
QVariantMap errorAnswer(const QString& text) { return {{QStringLiteral("error"), text}}; }
}  // namespace

BackupScreenModel::BackupScreenModel(QObject* parent) : ViewModel(parent) {}

BackupScreenModel::BackupScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {}

// container() belongs to the base class, which is still intact while this body runs.
BackupScreenModel::~BackupScreenModel() { clearBackupExports(container()); }

// Shared by all three operations; the progress reset matters only after an import, as export and
// pick never move it.
void BackupScreenModel::finish() {
  _running = false;
  _busy.set(false);
  _progress.set(-1.0);
}

QFuture<QString> BackupScreenModel::exportNow(std::optional<QRect> origin) {
  if (_running) return ready(QString());
  _running = true;
  _busy.set(true);
  const std::shared_ptr<BackupActions> actions = read(backupActionsProvider);
  const BackupSharer share = read(backupSharerProvider);
  // The share step takes a plain value, so a failed export skips it and arrives at the last step,
  // which takes the future itself. unwrap makes that step wait for the share and not just for its
  // start.
  return actions->export_()
      .then(this, [share, origin](const ExportResult& file) { return share(file.bytes, file.name, origin); })
      .unwrap()
      .then(this, [this](QFuture<void> shared) {
        finish();
        try {
          // The future is finished by now, so this does not block; it is called to rethrow a
          // stored failure.
          shared.waitForFinished();
          return QString();
        } catch (...) {
          diag(lcBackup(), "export failed", describeCurrentException());
          return AppLocalizations::of(this).t(u"backupExportFailed");
        }
      });
}

QFuture<QVariant> BackupScreenModel::pickNow() {
  if (_running) return ready(QVariant());
  _running = true;
  _picked.reset();
  QFuture<std::optional<QByteArray>> picked;
  try {
    // An exception thrown while starting the picker becomes a failed future, so the last step
    // below handles it and clears _running like any other failure.
    picked = read(backupPickerProvider)();
  } catch (...) {
    picked = QtFuture::makeExceptionalFuture<std::optional<QByteArray>>(std::current_exception());
  }
  // The file is decoded and checked once, off the interface thread; the import writes what was read.
  return picked
      .then(this,
            [this](const std::optional<QByteArray>& bytes) {
              if (!bytes) return QtFuture::makeReadyFuture(std::optional<CheckedBackup>());
              // Wraps the result in an optional, giving this branch the same type as the one where
              // nothing was picked.
              return read(backupActionsProvider)->check(*bytes).then(QtFuture::Launch::Sync, [](CheckedBackup c) {
                return std::optional<CheckedBackup>(std::move(c));
              });
            })
      .unwrap()
      .then(this, [this](QFuture<std::optional<CheckedBackup>> done) -> QVariant {
        const AppLocalizations l = AppLocalizations::of(this);
        try {
          const std::optional<CheckedBackup> checked = done.result();
          if (!checked) {
            finish();
            return {};
          }
          _picked = checked->parsed;  // the operation goes on until the confirmation is answered
          return QVariantMap{{QStringLiteral("from"), backupFromLine(checked->summary, l)},
                             {QStringLiteral("lines"), countLines(checked->summary, l)}};
        } catch (const BackupException& e) {
          // A refused file gets a text by its kind; the catch below logs other failures and shows
          // the general message.
          finish();
          return errorAnswer(_errorText(e.error(), l));
        } catch (...) {
          diag(lcBackup(), "could not open the file", describeCurrentException());
          finish();
          return errorAnswer(l.t(u"backupInvalid"));
        }
      });
}

QFuture<QVariant> BackupScreenModel::importNow(bool restore) {
  // The test is on _picked, since _running has been true from the pick onwards.
  if (!_picked) return ready(QVariant());
  // Moving empties _picked, so a second confirmation finds nothing and cannot start the import
  // twice.
  std::shared_ptr<const BackupService::Parsed> parsed = std::move(_picked);
  if (!restore) {
    finish();
    return ready(QVariant());
  }
  _busy.set(true);
  _progress.set(0.0);
  QFuture<ImportResult> imported;
  try {
    // The callback may be called after the model is destroyed, which turns the QPointer null. The
    // _busy test drops a report that comes after finish, which would otherwise overwrite the -1.
    QPointer<BackupScreenModel> self(this);
    imported = read(backupActionsProvider)->importChecked(std::move(parsed), [self](double fraction) {
      if (self && self->_busy) self->_progress.set(fraction);
    });
  } catch (...) {
    imported = QtFuture::makeExceptionalFuture<ImportResult>(std::current_exception());
  }
  // Taking the future and not its value makes this step run after a failure too, so `busy` is
  // cleared either way.
  return imported.then(this, [this](QFuture<ImportResult> done) -> QVariant {
    finish();
    const AppLocalizations l = AppLocalizations::of(this);
    try {
      const ImportResult result = done.result();
      return QVariantMap{{QStringLiteral("title"), l.t(u"backupRestoredTitle")},
                         {QStringLiteral("text"), resultText(result, l)}};
    } catch (const BackupException& e) {
      return errorAnswer(_errorText(e.error(), l));
    } catch (...) {
      // The file was checked already: what fails now is writing it (a full disk, a database error),
      // and the import changed nothing.
      diag(lcBackup(), "import failed", describeCurrentException());
      return errorAnswer(l.t(u"backupWriteFailed"));
    }
  });
}

namespace {
QJSValue variantToJs(QJSEngine& engine, const QVariant& value) {
  // An invalid QVariant is turned into an explicit null, the answer QML is promised when there is
  // nothing to show.
  return value.isValid() ? engine.toScriptValue(value) : QJSValue(QJSValue::NullValue);
}
}  // namespace

QJSValue BackupScreenModel::exportBackup(const QRectF& origin) {
  // A rectangle without area means no anchor. Others are rounded outwards to whole pixels: x 10.4
  // with width 20 spans 10.4 to 30.4 and becomes x 10 with width 21.
  const std::optional<QRect> rect = origin.isValid() ? std::optional<QRect>(origin.toAlignedRect()) : std::nullopt;
  return jsPromise(this, exportNow(rect), lcBackup(), "export failed",
                   [](QJSEngine&, const QString& message) { return QJSValue(message); });
}

QJSValue BackupScreenModel::pickBackup() {
  return jsPromise(this, pickNow(), lcBackup(), "could not open the file", variantToJs);
}

QJSValue BackupScreenModel::confirmImport(bool restore) {
  return jsPromise(this, importNow(restore), lcBackup(), "import failed", variantToJs);
}
