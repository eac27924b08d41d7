#pragma once

#include <QString>
#include <QUrl>

#include <vector>

// The credits of the sources screen: what Tavrel's texts, data, sounds and faces come from. Titles
// and subtitles are the same in every interface language; the links follow assets/NOTICE and the
// build settings of the services.
struct SourceCredit {
  QString title;
  QString subtitle;  // a text of its own, or empty when `subtitleKey` names a text of the table
  QUrl link;         // empty: no link
  QString subtitleKey;
};

struct SourceCreditGroup {
  QString title;
  std::vector<SourceCredit> credits;
};

const std::vector<SourceCreditGroup>& sourceCreditGroups();
