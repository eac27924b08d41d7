/*
 * Finds a prophet's relatives by scanning the constant family table, following parent links by id.
 * The results are pointers into that table, not copies.
 */
#include "app/features/narratives/data/lineage.h"

bool ProphetRelatives::hasAny() const {
  return !parents.isEmpty() || !mothers.isEmpty() || !siblings.isEmpty() || !children.isEmpty() || !spouses.isEmpty();
}

bool isStructural(const LineageNode& node) { return node.id.startsWith(QStringLiteral("gap-")); }

ProphetRelatives relativesOf(const QString& prophetId) {
  ProphetRelatives r;
  const LineageNode* self = nullptr;
  for (const LineageNode& n : kLineage) {
    if (n.prophetId == prophetId) {
      self = &n;
      break;
    }
  }
  if (!self) return r;
  for (const LineageNode& n : kLineage) {
    if (n.parentId == self->id) (n.isSpouse ? r.spouses : r.children) << &n;
  }
  // "adam" ends here, with children and wives filled but no parent to look from.
  if (!self->parentId) return r;
  for (const LineageNode& n : kLineage) {
    if (n.id == *self->parentId && !isStructural(n)) {
      r.parents << &n;
      break;
    }
  }
  if (!r.parents.isEmpty()) {
    for (const LineageNode& n : kLineage) {
      if (n.parentId == r.parents.first()->id && n.isSpouse) r.mothers << &n;
    }
  }
  for (const LineageNode& n : kLineage) {
    // Siblings share the parent id, even a structural one: "zakariya" gets no parent, yet "ilyas"
    // and "yunus" are listed.
    if (&n != self && n.parentId == self->parentId && !n.isSpouse && !isStructural(n)) r.siblings << &n;
  }
  return r;
}
