#pragma once

#include <QString>

#include <vector>

// One verse of a reading topic, with a short English note on what it says.
struct TemaAyah {
  int surah = 0;
  int ayah = 0;
  QString note;

  bool operator==(const TemaAyah&) const = default;
};

// A reading topic of the Qur'an screen: its id, its titles in the three languages and its verses.
struct Tema {
  QString id;
  QString titleEn;
  QString titleId;
  QString titleAr;
  std::vector<TemaAyah> ayahs;

  // The title in a reading language: "id" Indonesian, "ar" Arabic, anything else English.
  QString titleFor(const QString& language) const;

  bool operator==(const Tema&) const = default;
};

class TopicIndex {
 public:
  // The 20 topics in their order (64 verses in all).
  static const std::vector<Tema>& all();
};
