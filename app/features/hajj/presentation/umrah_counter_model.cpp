#include "app/features/hajj/presentation/umrah_counter_model.h"

#include "app/core/device/haptics.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/hajj/data/umrah_dhikr.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUmrah, "tavrel.umrah")

namespace {}  // namespace

UmrahCounterModel::UmrahCounterModel(QObject* parent) : UmrahCounterModel(StateContainer::instance(), parent) {}

// The preferences are loaded before any screen opens, so the store is there for the first tap.
UmrahCounterModel::UmrahCounterModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent), _store(read(sharedPrefsProvider), read(clockProvider)) {
  _count = _store.load(_mode);
  rebuildDhikr();
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] {
    rebuildDhikr();
    emit changed();
  });
}

void UmrahCounterModel::setMode(const QString& mode) {
  const UmrahMode next = mode == u"say" ? UmrahMode::say : UmrahMode::tawaf;
  if (next == _mode) return;
  _mode = next;
  _count = _store.load(_mode);
  rebuildDhikr();
  emit changed();
}

QString UmrahCounterModel::progressText(UmrahMode mode, int count, const AppLocalizations& texts) {
  if (count >= UmrahCounterStore::kRounds) {
    return mode == UmrahMode::say ? texts.umrahSayDone() : texts.umrahTawafDone();
  }
  if (mode == UmrahMode::tawaf) return texts.umrahRoundOf(count + 1);
  // Lap 1 runs from Ṣafā to Marwah, lap 2 back, and so on: lap 7 ends at Marwah.
  const QString safa = texts.umrahSafa();
  const QString marwah = texts.umrahMarwah();
  return count % 2 == 0 ? texts.umrahLapOf(count + 1, safa, marwah) : texts.umrahLapOf(count + 1, marwah, safa);
}

QString UmrahCounterModel::title() const {
  const AppLocalizations texts(LocalizationScope::instance()->language());
  return _mode == UmrahMode::say ? texts.umrah4Title() : texts.umrah2Title();
}

QString UmrahCounterModel::progress() const {
  return progressText(_mode, _count, AppLocalizations(LocalizationScope::instance()->language()));
}

QString UmrahCounterModel::hint() const {
  if (done()) return {};
  const AppLocalizations texts(LocalizationScope::instance()->language());
  return _mode == UmrahMode::say ? texts.umrahTapHintSay() : texts.umrahTapHintTawaf();
}

QString UmrahCounterModel::counterLabel() const {
  return progress() + QStringLiteral(", ") + QString::number(_count) + QStringLiteral(" / ") +
         QString::number(UmrahCounterStore::kRounds);
}

void UmrahCounterModel::rebuildDhikr() {
  const QString lang = LocalizationScope::instance()->language();
  const bool arabic = lang == u"ar";
  std::vector<DhikrRow> rows;
  int index = 0;
  for (const UmrahDhikr& d : umrahDhikr(_mode)) {
    rows.push_back({.index = index++,
                    .when = d.when.text(lang),
                    .arabic = d.arabic,
                    .trans = arabic ? QString() : d.transliteration,
                    .meaning = arabic ? QString() : d.meaning.text(lang),
                    .source = d.source});
  }
  _dhikr.set(std::move(rows));
}

void UmrahCounterModel::tap() {
  if (_count >= UmrahCounterStore::kRounds) return;
  if (counterFeedbackWanted(read(settingsStateProvider).get())) {
    const auto& haptics = read(hapticsProvider);
    const bool last = _count + 1 == UmrahCounterStore::kRounds;
    if (last) {
      haptics->heavyImpact();
    } else {
      haptics->selectionClick();
    }
    if (haptics->canVibrate()) haptics->vibrate(last ? 400 : 40, last ? 255 : 128);
  }
  set(_count + 1);
}

void UmrahCounterModel::undo() {
  if (_count > 0) set(_count - 1);
}

void UmrahCounterModel::set(int count) {
  _count = count;
  emit changed();
  // Each change writes its own record, in the order of the taps; the count on screen stays
  // whatever the write answers.
  _store.save(_mode, count).then(this, [](bool written) {
    if (!written) qCWarning(lcUmrah).noquote() << "umrah counter: could not save: the preferences were not written";
  });
}

void UmrahCounterModel::reset() {
  _count = 0;
  emit changed();
  _store.clear().then(this, [](bool cleared) {
    if (!cleared) qCWarning(lcUmrah).noquote() << "umrah counter: could not clear: the preferences were not written";
  });
}
