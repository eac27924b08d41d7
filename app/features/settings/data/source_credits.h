#pragma once

#include <QString>
#include <QUrl>

#include <vector>

// The credits of the sources screen: what Tavrel's texts, data, sounds and faces come from. Titles
// and subtitles are the same in every interface language; the links follow assets/NOTICE and the
// build settings of the services.
// A credit's title is the source's own name (a project, a site, a typeface), shown as it stands,
// or, with `titleIsKey`, a key of the text table for a title made of words; its line under the
// title is always a key, so it reads in the interface language.
struct SourceCredit {
  QString title;
  QString subtitleKey;
  QUrl link;  // empty: no link
  bool titleIsKey = false;
};

struct SourceCreditGroup {
  QString titleKey;
  std::vector<SourceCredit> credits;
};

const std::vector<SourceCreditGroup>& sourceCreditGroups();
