/*
 * Turns a surah's ayahs into paragraph rows and the settings into a text style. The text arrives
 * in two steps: the provider's cell hands CellTarget a future, which is followed in turn until
 * AyahsTarget receives the ayahs and builds the rows. The style is followed from construction on,
 * whatever the surah.
 */
#include "app/features/quran/presentation/reader_mushaf_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/features/quran/data/mushaf_surah_text.h"
#include "app/features/quran/presentation/mushaf_text.h"

ReaderMushafModel::ReaderMushafModel(QObject* parent) : ReaderMushafModel(StateContainer::instance(), parent) {}

ReaderMushafModel::ReaderMushafModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  follow(_styleTarget, settingsStateProvider);
}

void ReaderMushafModel::setSurah(int surah) {
  if (surah == _surah) return;
  _surah = surah;
  emit surahChanged();
  refollow();
}

void ReaderMushafModel::componentComplete() {
  _complete = true;
  refollow();
}

void ReaderMushafModel::refollow() {
  // classBegin clears the flag, so a QML instance loads once its properties are set; one built
  // from C++ starts with it true and loads on setSurah.
  if (!_complete) return;
  // Empties the rows first, so the previous surah's text does not stay up while the new one loads.
  _paragraphs.set({});
  follow(_cellTarget, mushafSurahTextProvider(_surah));
}

void ReaderMushafModel::CellTarget::set(const QFuture<QList<Ayah>>& future) const {
  model->follow(model->_ayahsTarget, future);
}

void ReaderMushafModel::AyahsTarget::set(const QList<Ayah>& ayahs) const {
  std::vector<Paragraph> rows;
  for (const auto& [first, count] : mushaf::paragraphs(int(ayahs.size()))) {
    Paragraph p{first, {}};
    // Ayahs count from 1 and the list from 0: a paragraph with first 11 and count 10 takes indices
    // 10 to 19.
    for (int i = first; i < first + count; ++i) p.texts << ayahs.at(i - 1).arabic;
    rows.push_back(std::move(p));
  }
  model->_paragraphs.set(rows);
}

void ReaderMushafModel::StyleTarget::set(const SettingsStatePtr& settings) const {
  const mushaf::TextStyle style = mushaf::textStyle(*(settings ? settings : defaultSettingsState()));
  // Settings changes that leave the text style alone stop here, so the bound text is not laid out
  // again.
  if (style.families == model->_style.families && qFuzzyCompare(style.pixelSize, model->_style.pixelSize) &&
      qFuzzyCompare(style.lineHeight, model->_style.lineHeight))
    return;
  model->_style = {style.families, style.pixelSize, style.lineHeight};
  emit model->styleChanged();
}
