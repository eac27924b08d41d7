#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// The user's own reminders: rows of "custom_reminders", at most kCustomReminderCap of them
// (disabled ones count). Every write asks for a re-plan through the change callback once it has
// been stored; a write that fails (or a create refused at the cap) calls nothing.

inline constexpr int kCustomReminderCap = 10;

// The create refused because the table is full; what() is "Custom-reminder cap reached (10)".
class CustomReminderCapError : public std::logic_error {
 public:
  CustomReminderCapError();
};

class CustomRemindersRepo {
 public:
  using Clock = std::function<QDateTime()>;
  using OnChange = std::function<void()>;
  using List = std::vector<CustomReminder>;

  explicit CustomRemindersRepo(std::shared_ptr<AppDatabase> db, OnChange onChange = {}, Clock clock = {});

  // Every row by hour, then minute (then id, so equal times keep their creation order).
  QFuture<List> all();
  // The same list now and after every change of the table.
  std::shared_ptr<DbWatch<List>> watchAll();

  // Stores a new, enabled reminder created now and answers the stored row. The count and the
  // insert run in one immediate transaction, so two creates issued together at nine rows cannot
  // both pass the cap; at the cap it fails with CustomReminderCapError and writes nothing.
  QFuture<CustomReminder> create(const QString& name, qint64 hour, qint64 minute, qint64 daysMask, const QString& body,
                                 const std::optional<QString>& deeplinkUri = std::nullopt);
  // Writes every column of the row over the stored row with its id; an id that no longer exists
  // changes nothing.
  QFuture<void> update(const CustomReminder& row);
  QFuture<void> remove(qint64 id);  // `delete` is a C++ keyword
  // Whether the table holds kCustomReminderCap rows or more.
  QFuture<bool> isAtCap();

  const std::shared_ptr<AppDatabase>& database() const { return _db; }

 private:
  void changed() const;

  std::shared_ptr<AppDatabase> _db;
  OnChange _onChange;
  Clock _clock;
};

// The screens a reminder's tap can open, and the links stored for them.
enum class CustomReminderTarget { none, quranKhatam, dhikrMorning, tasbih, khatam };

struct CustomReminderTargetX {
  // The stored link of a target; none for `none`.
  static std::optional<QString> uriOf(CustomReminderTarget target);
  // The target of a stored link, matched exactly ("/quran", "/dua", "/tasbih", "/khatam"); any
  // other text and no link give `none`.
  static CustomReminderTarget fromUri(const std::optional<QString>& uri);
};

// Whether a backup may bring the row in: a positive id, a name, hour 0..23, minute 0..59, a mask
// 1..127, and no link or one that reads back as a target.
bool isImportableCustomReminder(const CustomReminder& row);

// The store over the one database; its change callback requests a (not forced) re-plan.
extern Provider<std::shared_ptr<CustomRemindersRepo>> customRemindersRepoProvider;
// The ordered rows of the current store (watchAll); empty until the first answer.
extern Provider<std::optional<CustomRemindersRepo::List>> customRemindersListProvider;
