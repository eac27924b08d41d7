#include "app/features/backup/data/backup_import.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/import_marker.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/future_chain.h"
#include "app/core/util/json_strict_parse.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/domain/notifications/news_notifications.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/playlists_store.h"
#include "app/features/backup/data/backup_format.h"
#include "app/features/backup/data/backup_picker.h"
#include "app/features/backup/data/backup_validation.h"

#include <QFileInfo>
#include <QPromise>
#include <QSet>
#include <QTimer>

#include <set>
#include <stdexcept>
#include <unordered_map>

using namespace std::chrono_literals;

namespace {

// --- rows

// An index on the columns a bookmark of the file is matched by, for the length of the import's
// transaction only (bookmarks have no look-up index): without it each row's delete reads the whole
// table. Dropped before the commit; on a
// failure the rollback takes it away with everything else.
void createMatchIndex(DbSession& s, const char* name, const TableInfo& table, const char* columns) {
  s.connection().execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                             .arg(QLatin1String(name), quotedName(table.name), QLatin1String(columns)));
}
void dropMatchIndex(DbSession& s, const char* name) {
  s.connection().execute(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(name));
}

PartialRow withoutId(PartialRow row) {
  std::erase_if(row.values, [](const auto& column) { return column.first == QLatin1String("id"); });
  return row;
}

// A statement prepared once and run for each row with that row's values bound: the two large
// tables would otherwise spend most of their time building and compiling the same SQL again.
class RowStatement {
 public:
  RowStatement(DbSession& s, const TableInfo& table, const QString& sql)
      : _s(s), _table(table), _statement(s.connection().prepare(sql)) {}
  void run(const std::vector<SqlValue>& values) {
    _statement.bindAll(values);
    while (_statement.step()) {
    }
    _statement.reset();
    _s.noteWritten(_table);
  }

 private:
  DbSession& _s;
  const TableInfo& _table;
  SqliteStatement _statement;
};

QString deleteWhereSql(const TableInfo& table, const QString& first, const QString& second) {
  return QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?;")
      .arg(quotedName(table.name), quotedName(first), quotedName(second));
}

QString insertSql(const TableInfo& table, const QStringList& columns) {
  QStringList names;
  for (const QString& c : columns) names << quotedName(c);
  QStringList marks(columns.size(), QStringLiteral("?"));
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
      .arg(quotedName(table.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Counts the rows written on the database's worker and reports the fraction written on the
// thread of `context`, once per hundredth of the rows and at the last one.
class RowProgress {
 public:
  RowProgress(qsizetype total, QObject* context, ImportProgress report)
      : _total(total),
        _step(std::max<qsizetype>(1, total / 100)),
        _next(_step),
        _context(context),
        _report(std::move(report)) {}
  void row() {
    if (!_report) return;
    ++_done;
    if (_done < _next && _done != _total) return;
    _next = _done + _step;
    QMetaObject::invokeMethod(
        _context, [report = _report, fraction = double(_done) / double(_total)] { report(fraction); },
        Qt::QueuedConnection);
  }

 private:
  qsizetype _total;
  qsizetype _step;
  qsizetype _next;
  qsizetype _done = 0;
  QObject* _context;
  ImportProgress _report;
};

// Each row: every stored bookmark of the same kind and ref goes, the file's is added under a new id.
void writeBookmarks(DbSession& s, const QList<Bookmark>& rows, RowProgress& progress) {
  if (rows.isEmpty()) return;
  const TableInfo& t = db_tables::bookmarks();
  createMatchIndex(s, "backup_import_bookmarks", t, "kind, ref");
  {
    RowStatement remove(s, t, deleteWhereSql(t, QStringLiteral("kind"), QStringLiteral("ref")));
    RowStatement insert(s, t, insertSql(t, {"kind", "ref", "note", "reflection", "created_at"}));
    for (const Bookmark& b : rows) {
      remove.run({b.kind, b.ref});
      insert.run({b.kind, b.ref, toSql(b.note), toSql(b.reflection), toSql(b.createdAt)});
      progress.row();
    }
  }
  dropMatchIndex(s, "backup_import_bookmarks");
}

// Each row: the stored entries of that date and prayer go, the file's is added under a new id. The
// log's look-up index on "date" finds them.
void writePrayerLog(DbSession& s, const QList<PrayerLogData>& rows, RowProgress& progress) {
  const TableInfo& t = db_tables::prayerLog();
  RowStatement remove(s, t, deleteWhereSql(t, QStringLiteral("date"), QStringLiteral("prayer")));
  RowStatement insert(s, t, insertSql(t, {"date", "prayer", "status"}));
  for (const PrayerLogData& r : rows) {
    remove.run({r.date, r.prayer});
    insert.run({r.date, r.prayer, r.status});
    progress.row();
  }
}

void writeKhatams(DbSession& s, const QList<KhatamCompletion>& rows, RowProgress& progress) {
  const TableInfo& t = db_tables::khatamCompletions();
  for (const KhatamCompletion& r : rows) {
    progress.row();
    PartialRow started;
    started.set(QStringLiteral("started_at"), toSql(r.startedAt));
    if (s.update(t, sql::equals(QStringLiteral("completed_at"), toSql(r.completedAt)), started) > 0) continue;
    PartialRow row;
    row.set(QStringLiteral("completed_at"), toSql(r.completedAt));
    row.set(QStringLiteral("started_at"), toSql(r.startedAt));
    s.insert(t, row);
  }
}

void writeReminders(DbSession& s, const QList<CustomReminder>& rows, RowProgress& progress) {
  const TableInfo& t = db_tables::customReminders();
  for (const CustomReminder& r : rows) {
    progress.row();
    const PartialRow whole = rowToPartialRow(r);
    if (const auto same = s.selectSingle({&t, sql::equals(QStringLiteral("created_at"), toSql(r.createdAt)), {}, 1})) {
      const SqlValue* id = same->find(QStringLiteral("id"));
      if (!id) throw SqlError(0, QStringLiteral("custom_reminders row without id"));
      s.update(t, sql::equals(QStringLiteral("id"), *id), withoutId(whole));
    } else if (s.count(t, sql::equals(QStringLiteral("id"), r.id)) > 0) {
      s.insert(t, withoutId(whole));  // the id is another reminder's: a new one
    } else {
      s.insert(t, whole);
    }
  }
}

void writeRows(DbSession& s, const BackupService::Parsed& p, RowProgress& progress) {
  writeBookmarks(s, p.bookmarkRows, progress);
  writePrayerLog(s, p.prayerLogRows, progress);
  for (const QuranLastReadData& r : p.lastReadRows) {
    s.insertOrUpdate(db_tables::quranLastRead(), r.toPartialRow());
    progress.row();
  }
  for (const SurahRead& r : p.surahReadRows) {
    s.insertOrUpdate(db_tables::surahReads(), r.toPartialRow());
    progress.row();
  }
  writeKhatams(s, p.khatamRows, progress);
  writeReminders(s, p.reminderRows, progress);
}

// --- preferences

[[noreturn]] void refused(const QString& key) {
  throw std::runtime_error((QLatin1String(kPrefsWriteRefused) + key).toStdString());
}

bool hasKey(const BackupPrefs& prefs, const QString& key) {
  return std::any_of(prefs.begin(), prefs.end(), [&key](const auto& entry) { return entry.first == key; });
}

}  // namespace

qsizetype ImportResult::total() const {
  qsizetype n = prefs;
  for (const auto& [table, rows] : counts) n += rows;
  return n;
}

QString backup_detail::mergePlaylists(const std::optional<QString>& stored, const QString& incoming) {
  const auto parse = [](const QString& text) -> Json {
    const QByteArray utf8 = text.toUtf8();
    auto json = parseJsonStrict(std::string_view(utf8.constData(), size_t(utf8.size())));
    return json && json->is_array() ? std::move(*json) : Json::array();
  };
  const auto idOf = [](const Json& element) -> std::optional<std::string> {
    if (!element.is_object()) return std::nullopt;
    const auto it = element.find("id");
    if (it == element.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };

  // The incoming playlists by id, in order; a later one with a known id takes the earlier's place.
  std::vector<std::pair<std::string, Json>> index;
  std::unordered_map<std::string, size_t> at;
  for (Json& element : parse(incoming)) {
    const auto id = idOf(element);
    if (!id) continue;
    if (const auto found = at.find(*id); found != at.end()) {
      index[found->second].second = std::move(element);
    } else {
      at.emplace(*id, index.size());
      index.emplace_back(*id, std::move(element));
    }
  }

  Json merged = stored ? parse(*stored) : Json::array();
  std::set<std::string> storedIds;
  for (Json& element : merged) {
    const auto id = idOf(element);
    if (!id) continue;
    storedIds.insert(*id);
    if (const auto found = at.find(*id); found != at.end()) element = index[found->second].second;
  }
  for (auto& [id, element] : index) {
    if (!storedIds.count(id)) merged.push_back(std::move(element));
  }
  return QString::fromStdString(merged.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QStringList BackupService::_removals(const BackupPrefs& incoming) const {
  const QStringList stored = _prefs->keys();
  const QSet<QString> held(stored.begin(), stored.end());
  QStringList out;
  for (const BackupLocationGroup& group : kBackupLocationGroups) {
    const QStringList keys = {QLatin1String(group.lat), QLatin1String(group.lng), QLatin1String(group.label),
                              QLatin1String(group.country)};
    if (std::none_of(keys.begin(), keys.end(), [&](const QString& k) { return hasKey(incoming, k); })) continue;
    for (const QString& k : keys) {
      if (held.contains(k) && !hasKey(incoming, k)) out << k;
    }
  }
  const bool flags = std::any_of(incoming.begin(), incoming.end(),
                                 [](const auto& entry) { return entry.first.startsWith(QLatin1String("m.")); });
  if (flags) {
    for (const QString& k : stored) {
      if (k.startsWith(QLatin1String("m.")) && !hasKey(incoming, k)) out << k;
    }
  }
  return out;
}

bool BackupService::_write(const QString& key, const TypedPref& value) const {
  const Json& v = value.value;
  if (value.type == QLatin1String("bool")) return stored_io::write(*_prefs, key, v.get<bool>());
  if (value.type == QLatin1String("int")) return stored_io::write(*_prefs, key, qint64(v.get<qint64>()));
  if (value.type == QLatin1String("double")) return stored_io::write(*_prefs, key, v.get<double>());
  if (value.type == QLatin1String("stringList")) {
    QStringList list;
    for (const Json& item : v) list << QString::fromStdString(item.get<std::string>());
    return stored_io::write(*_prefs, key, list);
  }
  return stored_io::write(*_prefs, key, QString::fromStdString(v.get<std::string>()));
}

QFuture<ImportResult> BackupService::import(const Json& document) const {
  std::shared_ptr<const Parsed> parsed;
  try {
    parsed = std::make_shared<const Parsed>(backup_detail::parse(document));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<ImportResult>(std::current_exception());
  }
  return import(std::move(parsed));
}

QFuture<ImportResult> BackupService::import(std::shared_ptr<const Parsed> parsed, ImportProgress progress) const {
  if (!parsed || !_db || !_prefs) {
    return QtFuture::makeExceptionalFuture<ImportResult>(
        std::make_exception_ptr(std::logic_error("the backup has no file, database or preferences")));
  }
  if (_settings) _settings->flush();

  // The new preferences are staged beside the file and renamed over it only after the rows are
  // committed, with a marker in the same transaction: a full disk or a kill at any point leaves the
  // whole old state or, after the next start, the whole new one.
  const QString token = import_marker::newToken();
  const QString staged = import_marker::stagedPath(_prefs->filePath(), token);
  // The steps hold no reference to the database: the last one must never be let go on its worker.
  const BackupService self(nullptr, _prefs, _settings);

  // Runs on this thread inside the open transaction, after the rows: the preferences as one batch,
  // written to the staged file. A refused edit or a failed write puts the values back and throws,
  // which rolls the rows back.
  auto stagePrefs = [self, parsed, staged] {
    // Nothing the controller holds may be written over the new preferences any more.
    if (self._settings) self._settings->retire();

    BackupPrefs incoming = parsed->prefs;
    for (auto& [key, value] : incoming) {
      if (key == QLatin1String("s.playlists.v1")) {
        value = TypedPref{QStringLiteral("string"),
                          backup_detail::mergePlaylists(self._prefs->getString(key),
                                                        QString::fromStdString(value.value.get<std::string>()))
                              .toStdString()};
      }
    }
    const QStringList removals = self._removals(incoming);
    const bool written = self._prefs->stage(staged, [&] {
      for (const auto& [key, value] : incoming) {
        if (!self._write(key, value)) refused(key);
      }
      for (const QString& key : removals) {
        if (!stored_io::erase(*self._prefs, key)) refused(key);
      }
    });
    if (!written) throw std::runtime_error("the preferences could not be written");
    // The rename after the commit must not fail: what stands in the file's place is checked now.
    const QFileInfo target(self._prefs->filePath());
    if (target.exists() && !target.isFile()) {
      self._prefs->discardStaged();
      throw std::runtime_error("the preferences file cannot be replaced");
    }
  };

  // The continuations run on this thread while the database object lives (it is their context),
  // so they reach it by a plain pointer and never hold its shared_ptr.
  AppDatabase* database = _db.get();
  QObject* context = database;
  return _db
      ->transaction(
          [parsed, token, context, progress = std::move(progress)](DbSession& s) {
            RowProgress rows(parsed->rows(), context, progress);
            writeRows(s, *parsed, rows);
            import_marker::mark(s.connection(), token);
          },
          stagePrefs)
      .then(context,
            [self, parsed, database] {
              self._prefs->commitStaged();
              database->run([](DbSession& s) { import_marker::clear(s.connection()); })
                  .onFailed([](const std::exception& e) {
                    diag(lcBackup(), "could not clear the import marker", QString::fromUtf8(e.what()));
                  });
              return ImportResult{parsed->counts(), qsizetype(parsed->prefs.size()), false};
            })
      .onFailed(context, [self]() -> ImportResult {
        // Nothing was committed: the staged preferences go, the values in memory are the old ones.
        self._prefs->discardStaged();
        throw;
      });
}

QFuture<ImportResult> BackupActions::importBytes(const QByteArray& bytes) const {
  StateContainer* c = _container;
  return check(bytes)
      .then(c, [c](const CheckedBackup& checked) { return BackupActions(c).importChecked(checked.parsed); })
      .unwrap();
}

QFuture<ImportResult> BackupActions::importChecked(std::shared_ptr<const BackupService::Parsed> parsed,
                                                   ImportProgress progress) const {
  StateContainer* c = _container;
  return startChain()
      .then(c, [c, parsed = std::move(parsed),
                progress = std::move(progress)] { return BackupActions(c)._service().import(parsed, progress); })
      .unwrap()
      .onFailed(c,
                [c]() -> ImportResult {
                  // A controller retired for preferences that were then put back reads them again.
                  if (c->isBuilt(settingsControllerProvider) && c->read(settingsControllerProvider)->isRetired()) {
                    c->invalidate(settingsControllerProvider);
                  }
                  throw;
                })
      .then(c,
            [c](const ImportResult& imported) {
              const auto failed = [imported](const QString& error) {
                diag(lcBackup(), "refresh after import failed", error);
                return imported;  // refreshed stays false
              };
              QFuture<bool> refresh;
              try {
                refresh = c->read(backupRefreshProvider)();
              } catch (...) {
                return QtFuture::makeReadyFuture(failed(describeCurrentException()));
              }
              return refresh.then(c, [imported, failed](QFuture<bool> done) {
                try {
                  done.waitForFinished();
                  ImportResult result = imported;
                  result.refreshed = done.resultCount() > 0 && done.result();
                  return result;
                } catch (...) {
                  return failed(describeCurrentException());
                }
              });
            })
      .unwrap();
}

QFuture<bool> refreshAfterImport(StateContainer& container, const NotificationReplan& replan,
                                 std::chrono::milliseconds limit) {
  for (const ProviderBase* cell : std::initializer_list<const ProviderBase*>{
           &settingsControllerProvider, &playlistsProvider, &dailyRemindersProvider, &newsNotificationsEnabledProvider,
           &userCountryProvider, &khatamStatsProvider}) {
    container.invalidate(*cell);
  }
  QFuture<void> planned = replan(false);

  auto promise = std::make_shared<QPromise<bool>>();
  auto answered = std::make_shared<bool>(false);
  promise->start();
  QFuture<bool> answer = promise->future();
  QTimer::singleShot(limit, &container, [promise, answered] {
    if (*answered) return;
    *answered = true;
    qCWarning(lcBackup).noquote() << "[backup] re-plan still running after 10 s; not waiting";
    promise->addResult(false);
    promise->finish();
  });
  planned.then(&container, [promise, answered](QFuture<void> done) {
    if (*answered) return;
    *answered = true;
    try {
      done.waitForFinished();
      promise->addResult(true);
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return answer;
}

QFuture<bool> refreshAfterImport(StateContainer& container) {
  StateContainer* c = &container;
  return refreshAfterImport(
      container, [c](bool force) { return replanNotifications(*c, force); }, 10s);
}

Provider<BackupRefresh> backupRefreshProvider("backupRefresh", [](Ref<BackupRefresh>& ref) -> BackupRefresh {
  StateContainer* c = &ref.container();
  return [c] { return refreshAfterImport(*c); };
});
