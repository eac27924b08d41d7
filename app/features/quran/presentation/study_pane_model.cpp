/*
 * Keeps one verse in step with the surah's text and the study ayah's number. The provider's cell
 * yields a future, CellTarget follows that future, and AyahsTarget stores the list it delivers;
 * update then picks the verse and signals only when it differs. In QML nothing is followed until
 * the component is complete, so the initial surah 0 is not loaded first.
 */
#include "app/features/quran/presentation/study_pane_model.h"

#include "app/domain/quran/surah_index.h"
#include "app/features/quran/data/mushaf_surah_text.h"

StudyPaneModel::StudyPaneModel(QObject* parent) : ViewModel(parent) {}

StudyPaneModel::StudyPaneModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {}

void StudyPaneModel::setSurah(int surah) {
  if (surah == _surah) return;
  _surah = surah;
  emit surahChanged();
  refollow();
}

void StudyPaneModel::setStudyAyah(int ayah) {
  if (ayah == _studyAyah) return;
  _studyAyah = ayah;
  emit studyAyahChanged();
  update();
}

void StudyPaneModel::setLanguage(const QString& language) {
  if (language == _language) return;
  _language = language;
  emit languageChanged();
  // The verse is the same, but its translation and transliteration depend on the language.
  emit verseChanged();
}

QString StudyPaneModel::surahName() const {
  const SurahMeta* meta = SurahIndex::find(_surah);
  return meta ? meta->name : QString();
}

QString StudyPaneModel::translation() const {
  if (!_verse) return {};
  return _language == u"id" ? _verse->translationId : _verse->translationEn;
}

std::optional<Ayah> StudyPaneModel::studyVerse(const QList<Ayah>& ayahs, int n) {
  if (n < 1 || n > ayahs.size()) return std::nullopt;
  return ayahs.at(n - 1);
}

void StudyPaneModel::componentComplete() {
  _complete = true;
  refollow();
}

void StudyPaneModel::refollow() {
  if (!_complete) return;
  // Dropped before the new text comes, so that the old surah's verse is not shown under the new
  // surah's name.
  _ayahs.reset();
  update();
  follow(_cellTarget, mushafSurahTextProvider(_surah));
}

void StudyPaneModel::update() {
  std::optional<Ayah> verse = _ayahs ? studyVerse(*_ayahs, _studyAyah) : std::nullopt;
  if (verse == _verse) return;
  _verse = std::move(verse);
  emit verseChanged();
}

void StudyPaneModel::CellTarget::set(const QFuture<QList<Ayah>>& future) const {
  // Each new future of the cell, such as after a reload, passes through here.
  model->follow(model->_ayahsTarget, future);
}

void StudyPaneModel::AyahsTarget::set(const QList<Ayah>& ayahs) const {
  model->_ayahs = ayahs;
  model->update();
}
