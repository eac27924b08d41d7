/*
 * Every change of key, and the end of QML construction, leads to refollow(). It starts a two-step
 * chain: the provider's cell hands a future to CellTarget, which follows it into EntriesTarget,
 * which fills the list that QML reads.
 */
#include "app/features/quran/presentation/tafsir_model.h"

#include <QVariantMap>

TafsirModel::TafsirModel(QObject* parent) : ViewModel(parent) {}

TafsirModel::TafsirModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {}

void TafsirModel::setSurah(int surah) {
  if (surah == _surah) return;
  _surah = surah;
  emit surahChanged();
  refollow();
}

void TafsirModel::setAyah(int ayah) {
  if (ayah == _ayah) return;
  _ayah = ayah;
  emit ayahChanged();
  refollow();
}

// Until this call, setters after classBegin() only store and signal, so a declaration with surah 2
// and ayah 255 starts one follow for the full key.
void TafsirModel::componentComplete() {
  _complete = true;
  refollow();
}

QString TafsirModel::credit() const {
  return read(tafsirSourcesProvider).englishLabel + QStringLiteral(" · Kemenag (id)");
}

void TafsirModel::refollow() {
  if (!_complete) return;
  // The entries of the ayah before go at once: a new ayah shows its own loading state.
  _entriesTarget.set({});
  follow(_cellTarget, ayahTafsirProvider({.ayah = _ayah, .surah = _surah}));
}

void TafsirModel::CellTarget::set(const QFuture<QList<TafsirEntry>>& future) const {
  model->follow(model->_entriesTarget, future);
}

void TafsirModel::EntriesTarget::set(const QList<TafsirEntry>& entries) const {
  model->_entries.set(std::vector<TafsirEntry>(entries.begin(), entries.end()));
}
