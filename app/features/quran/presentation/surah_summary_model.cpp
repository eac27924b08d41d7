/*
 * Keeps one surah's summary text in step with the chosen surah, the language and the loaded
 * summaries. Loading has two stages: the provider hands CellTarget a future, and following that
 * future delivers the summaries to SummariesTarget, which stores them. Setters, QML completion and
 * arriving data all end in update(), which signals only when the text changes.
 */
#include "app/features/quran/presentation/surah_summary_model.h"

#include "app/domain/quran/surah_index.h"

SurahSummaryModel::SurahSummaryModel(QObject* parent) : SurahSummaryModel(nullptr, parent) {}

SurahSummaryModel::SurahSummaryModel(StateContainer* container, QObject* parent)
    : ViewModel(container ? container : StateContainer::instance(), parent) {
  follow(_cellTarget, surahSummariesProvider);
}

void SurahSummaryModel::setSurah(int surah) {
  if (surah == _surah) return;
  _surah = surah;
  emit surahChanged();
  update();
}

void SurahSummaryModel::setLanguage(const QString& language) {
  if (language == _language) return;
  _language = language;
  emit languageChanged();
  update();
}

void SurahSummaryModel::componentComplete() {
  // classBegin cleared the flag, so property setters run during QML creation only stored their
  // values; the text is worked out once here.
  _complete = true;
  update();
}

QString SurahSummaryModel::paragraph() const { return _body ? paragraphOf(_lead, *_body) : QString(); }

QString SurahSummaryModel::paragraphOf(const QString& lead, const QString& body) {
  // Escaping must come before the line breaks are replaced, or the inserted tags would be escaped
  // too.
  QString out = QStringLiteral("<b>") + lead.toHtmlEscaped() + QStringLiteral("</b> ") + body.toHtmlEscaped();
  out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return out;
}

void SurahSummaryModel::update() {
  if (!_complete) return;
  std::optional<QString> body;
  QString lead;
  const SurahMeta* meta = SurahIndex::find(_surah);
  if (_summaries && meta) {
    body = _summaries->body(_surah, _language);
    // A blank body counts as none, which keeps available false.
    if (body && body->trimmed().isEmpty()) body.reset();
    if (body) lead = SurahSummaries::lead(*meta, _language);
  }
  if (body == _body && lead == _lead) return;
  _body = body;
  _lead = lead;
  emit summaryChanged();
}

void SurahSummaryModel::CellTarget::set(const QFuture<SurahSummaries>& future) const {
  model->follow(model->_summariesTarget, future);
}

void SurahSummaryModel::SummariesTarget::set(const SurahSummaries& summaries) const {
  model->_summaries = summaries;
  model->update();
}
