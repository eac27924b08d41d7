#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/quran/data/tafsir_service.h"

#include <QList>
#include <QQmlParserStatus>

// The tafsir of one ayah for the tafsir sheet and the study pane: the entries of
// ayahTafsirProvider (the English short tafsir first, the Indonesian one second, each only when its
// source answered). `loading` while the cell's future runs, `error` when it failed; a new ayah
// starts again from loading.
//
//   TafsirModel { id: tafsir; surah: 2; ayah: 255 }
//   // tafsir.loading ? spinner : tafsir.error ? failed : tafsir.entries.count === 0 ? none : list
class TafsirModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY surahChanged)
  Q_PROPERTY(int ayah READ ayah WRITE setAyah NOTIFY ayahChanged)
  // source, text; in order, keyed by the source
  Q_PROPERTY(LiveListModel* entries READ entries CONSTANT)
  // The sources named at the head of the sheet: "<English author> (en) · Kemenag (id)".
  Q_PROPERTY(QString credit READ credit CONSTANT)

 public:
  explicit TafsirModel(QObject* parent = nullptr);
  TafsirModel(StateContainer* container, QObject* parent);

  int surah() const { return _surah; }
  int ayah() const { return _ayah; }
  void setSurah(int surah);
  void setAyah(int ayah);
  LiveListModel* entries() const { return _entries.model(); }
  QString credit() const;

  void classBegin() override { _complete = false; }
  void componentComplete() override;

 signals:
  void surahChanged();
  void ayahChanged();

 private:
  // Follows the cell of the current key; each future it gives is followed in turn.
  struct CellTarget {
    TafsirModel* model;
    void set(const QFuture<QList<TafsirEntry>>& future) const;
  };
  struct EntriesTarget {
    TafsirModel* model;
    void set(const QList<TafsirEntry>& entries) const;
  };
  void refollow();

  int _surah = 0;
  int _ayah = 0;
  bool _complete = true;
  LiveList<TafsirEntry> _entries{this,
                                 [](const TafsirEntry& e) { return e.source; },
                                 {{"source", [](const TafsirEntry& e) { return e.source; }},
                                  {"text", [](const TafsirEntry& e) { return e.text; }}}};
  CellTarget _cellTarget{this};
  EntriesTarget _entriesTarget{this};
};
