#pragma once

#include "app/features/quran/data/mushaf_pages.h"
#include "app/features/quran/presentation/tajweed_paragraph.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <utility>

class QPainter;

// The text of one page of the mushaf, set as the printed page sets it: for every surah on the
// page a banner where the surah begins (with the bismillah below it, but for surahs 1 and 9), then
// its ayahs as one justified right-to-left paragraph, each ayah closed by " ۝<number> ".
namespace mushaf {

// The ayahs of one surah on a page.
struct SegmentText {
  PageSegment segment;
  QStringList arabic;  // the ayahs from..to, in order
  QStringList markup;  // their tajweed markup, when the surah has it; else empty
};

// How the page is coloured and what it marks.
struct PageLook {
  QStringList families;    // the reading font, then its fallbacks
  qreal lineHeight = 1.9;  // a multiple of the size
  QColor ink{0x1A, 0x16, 0x11};
  QColor accent{0xB0, 0x77, 0x00};
  QColor highlight;       // the recited ayah's background
  bool dark = false;      // dark tajweed colours
  bool hideText = false;  // conceal every ayah not in `revealed`
  QSet<QString> revealed;
  std::optional<std::pair<int, int>> current;  // the ayah being recited, paused included
  QString language = QStringLiteral("en");     // of the spoken labels
};

// The page's body laid out at one size and width.
class PageBody {
 public:
  enum class Kind { banner, bismillah, text };
  struct Block {
    Kind kind = Kind::text;
    int surah = 0;
    int from = 0;  // text: the first ayah
    qreal y = 0;
    qreal height = 0;
    TajweedParagraph paragraph;  // bismillah and text
    // text: the first and last span of each ayah, from..to
    QList<std::pair<int, int>> ayahSpans;
  };
  // Something a screen reader or a test can find on the page.
  struct Element {
    QString key;  // "mushaf-banner-<s>", "mushaf-text-<page>-<s>", "ayah-<s>:<a>", "rule-<s>:<a>-<i>"
    QString label;
    QRectF rect;
  };

  void layout(int page, const QList<SegmentText>& segments, const PageLook& look, qreal size, qreal width);
  qreal height() const { return _height; }
  qreal size() const { return _size; }
  // Paints at `origin` (the body's top left).
  void draw(QPainter* painter, const QPointF& origin) const;
  // The verse key ("2:255") of the ayah under a point of the body, or "".
  QString verseAt(const QPointF& point) const;
  QList<Element> elements() const;

 private:
  int _page = 0;
  PageLook _look;
  qreal _size = 0;
  qreal _width = 0;
  qreal _height = 0;
  std::deque<Block> _blocks;  // a paragraph does not move
};

// The height the page's text takes at a size and width.
qreal measure(int page, const QList<SegmentText>& segments, const PageLook& look, qreal size, qreal width);

// The spans of one segment: each ayah (its markup's spans, else its text) followed by its end
// marker; concealed ayahs keep their room behind a faint block, their marker stays.
QList<TajweedSpan> segmentSpans(const SegmentText& segment, const PageLook& look,
                                QList<std::pair<int, int>>* ayahSpans = nullptr);

// The bismillah above every surah but 1 and 9.
const QString& bismillah();
// A surah's banner text: "سورة " and its Arabic name.
QString bannerText(int surah);

}  // namespace mushaf
