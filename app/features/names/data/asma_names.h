#pragma once

#include "app/core/state/state_container.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

// One of the 99 names of Allah as the asset "assets/content/99_names.json" lists them.
struct AsmaName {
  int n = 0;  // the position in the list, 1..99
  QString ar;
  QString translit;
  QString en;  // the English meaning
  QString id;  // the Indonesian meaning

  // Reads {"n": 7, "ar": ..., "translit": ..., "en": ..., "id": ...}: "n" a number (a fraction
  // dropped; one that no int holds fails), the others texts; a missing key or another type throws
  // std::runtime_error. Other keys are ignored.
  static AsmaName fromJson(const nlohmann::ordered_json& value);
  friend bool operator==(const AsmaName&, const AsmaName&) = default;
};

class NamesRepository {
 public:
  // The names of the asset in its order, read once off the UI thread and kept for the process; a
  // failed read (missing asset, bad JSON, a bad entry) fails the future and is forgotten, so the
  // next call reads again. Nothing partial: one bad entry fails the whole list.
  static QFuture<std::vector<AsmaName>> all();
  // The asset's text as a list; throws std::runtime_error when it does not read.
  static std::vector<AsmaName> parse(const QByteArray& json);
};

// NamesRepository::all() for the screen; rebuilding the cell reads again after a failure.
extern Provider<QFuture<std::vector<AsmaName>>> namesProvider;
