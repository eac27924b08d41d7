#pragma once

#include <QString>
#include <QUrl>

#include <vector>

// The outside references of the inheritance calculator: the Indonesian mode's three (the
// compilation of Islamic law as the religious affairs offices and courts apply it) and the global
// mode's two (a calculator by school and its page on where the schools differ). The calculator's
// sources box lists those of its mode; the sources screen lists all five. Labels and descriptions
// are keys of the text table.
struct InheritanceReference {
  bool indonesia = false;  // listed in the Indonesian mode; otherwise in the global mode
  QString labelKey;
  QString descriptionKey;  // the sources screen's line under the label
  QUrl address;            // https

  bool operator==(const InheritanceReference&) const = default;
};

// In the order they are listed: the three Indonesian references, then the two global ones.
const std::vector<InheritanceReference>& inheritanceReferences();
