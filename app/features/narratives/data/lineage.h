#pragma once

#include "app/l10n/l10n3.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The family graph of the prophets named in the Qur'an: one node per person, linked to the father
// (for ʿĪsā his mother, for a wife her husband). Nodes whose id starts with "gap-" stand for many
// generations between two known persons. Constant; the table is lineage_table.cpp.
struct LineageNode {
  QString id;
  std::optional<QString> prophetId;  // on the 25 prophet nodes: the prophet's id (the node's own)
  std::optional<QString> parentId;   // none only for "adam"
  int generation = 0;                // 0 for "adam", else the parent's plus one
  std::optional<QString> name;       // every node that is not a prophet
  std::optional<QString> nameAr;     // persons and wives
  std::optional<L10n3> note;         // a one-line note
  bool isProphet = false;
  bool isSpouse = false;             // a wife of the parent node
  bool isFemale = false;             // wives and "maryam": a parent of theirs reads "Mother"
  std::optional<QString> scripture;  // the scripture given to the prophet
  std::optional<L10n3> relation;     // an upper-case label of the relation ("WIFE", "SON")
};

// The 87 nodes, in the order every list of relatives keeps.
extern const std::vector<LineageNode> kLineage;

// A prophet's relatives, each list in `kLineage` order.
struct ProphetRelatives {
  QList<const LineageNode*> parents;
  QList<const LineageNode*> mothers;
  QList<const LineageNode*> siblings;
  QList<const LineageNode*> children;
  QList<const LineageNode*> spouses;

  bool hasAny() const;
};

// Whether a node stands for many generations rather than a person.
bool isStructural(const LineageNode& node);

// The relatives of the prophet with this id (five empty lists for an id no node carries): children
// (structural nodes included), wives, the parent unless structural, the first parent's wives as
// mothers, and the parent's other children (also under a structural parent), wives and structural
// nodes left out.
ProphetRelatives relativesOf(const QString& prophetId);
