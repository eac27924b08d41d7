#pragma once

#include <QString>

#include <vector>

// The more tab's menu: five titled groups of feature tiles, each opening its route on top.
struct MoreTile {
  QString icon;      // icon name
  QString labelKey;  // a key of the text table, or empty when `label` is the same in every language
  QString label;
  QString route;
};

struct MoreGroup {
  QString titleKey;
  std::vector<MoreTile> tiles;
};

// The menu for an effective language: the fatwa tile only for "id".
std::vector<MoreGroup> moreMenu(const QString& effectiveLanguage);

// The language the menu and the support screen go by: the stored `locale`, with "system" (also
// while the settings load) read as the language shown, and the legacy "in" as "id".
QString effectiveLanguage(const QString& locale, const QString& shownLanguage);
