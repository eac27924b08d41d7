/*
 * Turns the surah segments of one page into stacked blocks, then paints them, finds the verse
 * under a point and lists their rectangles. segmentSpans converts ayahs to styled spans and
 * records which spans belong to which ayah; PageBody::layout feeds those spans to one paragraph
 * per segment and adds up the heights. Drawing, hit testing and element listing read the blocks
 * and the look stored by the last layout, so a changed look, size or width takes effect only after
 * another layout. Block positions are measured from the body's top left.
 */
#include "app/features/quran/presentation/mushaf_page_layout.h"

#include "app/domain/quran/surah_index.h"
#include "app/features/quran/presentation/mushaf_text.h"
#include "app/features/quran/presentation/tajweed_rules.h"
#include "app/l10n/app_localizations.h"
#include "app/shared_ui/arabic_text.h"

#include <QPainter>

#include <limits>

namespace mushaf {

namespace {

// The same form as the entries of PageLook::revealed, which segmentSpans looks up by this key.
QString verseKey(int surah, int ayah) { return QString::number(surah) + u':' + QString::number(ayah); }

// A segment starting past ayah 1 continues a surah from an earlier page and gets no such line. In
// surah 1 the bismillah is itself the first ayah, and surah 9 has none.
bool hasBismillahLine(const PageSegment& s) { return s.from == 1 && s.surah != 1 && s.surah != 9; }

QFont bannerFont(qreal size) { return arabicFont({QStringLiteral("Amiri")}, 0.72 * size); }

}  // namespace

const QString& bismillah() {
  static const QString text = QStringLiteral("بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ");
  return text;
}

// A surah missing from the index yields the prefix alone.
QString bannerText(int surah) {
  const SurahMeta* meta = SurahIndex::find(surah);
  return QStringLiteral("سورة ") + (meta ? meta->arabicName : QString());
}

QList<TajweedSpan> segmentSpans(const SegmentText& segment, const PageLook& look,
                                QList<std::pair<int, int>>* ayahSpans) {
  const AppLocalizations texts(look.language);
  const auto labelFor = [&](const QString& letters, const QString& ruleClass) {
    return texts.a11yTajweedSpan(letters, tajweedRuleLabel(ruleClass, look.language));
  };
  QList<TajweedSpan> spans;
  const int surah = segment.segment.surah;
  for (int n = segment.segment.from; n <= segment.segment.to; ++n) {
    const int i = n - segment.segment.from;
    // With fewer texts than the range asks for, the rest of the range gets no spans and no entry
    // in ayahSpans, so entry i still means ayah from + i.
    if (i >= segment.arabic.size()) break;
    const bool concealed = look.hideText && !look.revealed.contains(verseKey(surah, n));
    std::optional<QColor> background;
    // Concealment is tested first, so a hidden ayah keeps its faint block even while it is being
    // recited.
    if (concealed) {
      QColor faint = look.ink;
      faint.setAlphaF(0.09f);
      background = faint;
    } else if (look.current == std::pair(surah, n)) {
      background = look.highlight;
    }
    const std::optional<QColor> color = concealed ? std::optional<QColor>(Qt::transparent) : std::nullopt;
    const auto endMarker = [&](const QString& digits) {
      return TajweedSpan{.kind = TajweedSpan::Kind::endMarker,
                         .text = QStringLiteral(" ۝") + digits + u' ',
                         .color = look.accent,
                         .label = texts.a11yAyahN(n)};
    };
    const qsizetype first = spans.size();
    if (i < segment.markup.size() && !segment.markup.at(i).isEmpty()) {
      spans += tajweedAyahSpans(segment.markup.at(i), background, endMarker, color, look.dark, labelFor);
      // Markup without its own end marker still closes the ayah with one.
      if (spans.isEmpty() || spans.last().kind != TajweedSpan::Kind::endMarker) spans.append(endMarker(arabicIndic(n)));
    } else {
      // Trimmed, because the end marker brings its own leading space.
      spans.append({.kind = TajweedSpan::Kind::plain,
                    .text = segment.arabic.at(i).trimmed(),
                    .color = color,
                    .background = background,
                    .clickable = true});
      spans.append(endMarker(arabicIndic(n)));
    }
    // Both ends are inclusive and the end marker counts as part of its ayah: two ayahs without
    // markup give {0, 1} and {2, 3}.
    if (ayahSpans) ayahSpans->append({int(first), int(spans.size()) - 1});
  }
  return spans;
}

void PageBody::layout(int page, const QList<SegmentText>& segments, const PageLook& look, qreal size, qreal width) {
  _page = page;
  _look = look;
  _size = size;
  _width = width;
  _blocks.clear();
  const QFont font = arabicFont(look.families, size);
  const qreal advance = size * look.lineHeight;
  qreal y = 0;
  for (const SegmentText& segment : segments) {
    const int surah = segment.segment.surah;
    if (segment.segment.from == 1) {
      // The reference stays valid while the block is filled in place.
      Block& b = _blocks.emplace_back();
      b.kind = Kind::banner;
      b.surah = surah;
      b.y = y;
      // Depends on the text size alone, not on look.lineHeight: at size 20 the banner takes 38 and
      // the next block starts 38 lower.
      b.height = 1.9 * size;
      y += 1.9 * size;
    }
    if (hasBismillahLine(segment.segment)) {
      Block& b = _blocks.emplace_back();
      b.kind = Kind::bismillah;
      b.surah = surah;
      b.y = y;
      b.paragraph.layout({TajweedSpan{.text = bismillah()}}, font, advance, width, Qt::AlignHCenter);
      b.height = b.paragraph.height();
      y += b.height;
    }
    Block& b = _blocks.emplace_back();
    b.kind = Kind::text;
    b.surah = surah;
    b.from = segment.segment.from;
    b.y = y;
    b.paragraph.layout(segmentSpans(segment, look, &b.ayahSpans), font, advance, width, Qt::AlignJustify);
    b.height = b.paragraph.height();
    y += b.height;
  }
  _height = y;
}

// Runs a complete layout on a throwaway body, so the result equals the height PageBody::layout
// reaches with the same arguments, at the same cost.
qreal measure(int page, const QList<SegmentText>& segments, const PageLook& look, qreal size, qreal width) {
  PageBody body;
  body.layout(page, segments, look, size, width);
  return body.height();
}

void PageBody::draw(QPainter* painter, const QPointF& origin) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  for (const Block& b : _blocks) {
    const QPointF at = origin + QPointF(0, b.y);
    if (b.kind != Kind::banner) {
      painter->save();
      // A paragraph draws from its own origin, so the painter moves to the block; banners are
      // drawn in the caller's coordinates instead.
      painter->translate(at);
      b.paragraph.draw(painter, _look.ink);
      painter->restore();
      continue;
    }
    // Leaves a gap above and below the box: at size 20 the inset is 3.6, so a banner 38 high holds
    // a box of 30.8.
    const qreal inset = 0.18 * _size;
    const QRectF box(at.x(), at.y() + inset, _width, b.height - 2 * inset);
    QColor fill = _look.accent;
    fill.setAlphaF(0.08f);
    QColor border = _look.accent;
    border.setAlphaF(0.8f);
    painter->setPen(QPen(border, 1.2));
    painter->setBrush(fill);
    const qreal radius = std::min(0.5 * _size, box.height() / 2);
    // Pulled in by half the 1.2 pen width, which keeps the border's stroke inside the box.
    painter->drawRoundedRect(box.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
    painter->setPen(_look.ink);
    painter->setFont(bannerFont(_size));
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::RightToLeft);
    painter->drawText(box, bannerText(b.surah), option);
  }
  painter->restore();
}

QString PageBody::verseAt(const QPointF& point) const {
  // A line's box is taller than the distance between lines: where two boxes overlap, the line
  // whose middle is nearer wins.
  QString best;
  qreal nearest = std::numeric_limits<qreal>::max();
  for (const Block& b : _blocks) {
    // A coarse filter with one block height to spare on either side: a block at 100 with height 50
    // is searched for points from 50 to 200. The exact test is made on the span rectangles below.
    if (b.kind != Kind::text || point.y() < b.y - b.height || point.y() > b.y + 2 * b.height) continue;
    const QPointF local = point - QPointF(0, b.y);
    for (int i = 0; i < b.ayahSpans.size(); ++i) {
      for (const QRectF& r : b.paragraph.rectsOfSpans(b.ayahSpans[i].first, b.ayahSpans[i].second)) {
        const qreal distance = std::abs(r.center().y() - local.y());
        if (r.contains(local) && distance < nearest) {
          nearest = distance;
          best = verseKey(b.surah, b.from + i);
        }
      }
    }
  }
  return best;
}

QList<PageBody::Element> PageBody::elements() const {
  const AppLocalizations texts(_look.language);
  QList<Element> out;
  const auto united = [](const QList<QRectF>& rects, qreal dy) {
    // An ayah running over several lines becomes one bounding box, which can also cover parts of
    // its neighbours; verseAt therefore tests the separate rectangles.
    QRectF r;
    for (const QRectF& x : rects) r = r.united(x);
    return r.translated(0, dy);
  };
  for (const Block& b : _blocks) {
    const QRectF whole(0, b.y, _width, b.height);
    if (b.kind == Kind::banner) {
      out.append({QStringLiteral("mushaf-banner-%1").arg(b.surah), bannerText(b.surah), whole});
    } else if (b.kind == Kind::bismillah) {
      out.append({QStringLiteral("mushaf-bismillah-%1").arg(b.surah), bismillah(), whole});
    } else {
      out.append({QStringLiteral("mushaf-text-%1-%2").arg(_page).arg(b.surah), QString(), whole});
      const QList<TajweedSpan>& spans = b.paragraph.spans();
      for (int i = 0; i < b.ayahSpans.size(); ++i) {
        const auto [first, last] = b.ayahSpans[i];
        const QString key = verseKey(b.surah, b.from + i);
        out.append({QStringLiteral("ayah-") + key, texts.a11yAyahN(b.from + i),
                    united(b.paragraph.rectsOfSpans(first, last), b.y)});
        for (int k = first; k <= last; ++k) {
          if (spans[k].kind != TajweedSpan::Kind::rule) continue;
          // The number is the span's place within its ayah, not a count of rules: plain, rule,
          // plain, rule gives 1 and 3. Ayahs earlier on the page do not shift it.
          out.append({QStringLiteral("rule-%1-%2").arg(key).arg(k - first), spans[k].label,
                      united(b.paragraph.rectsOfSpans(k, k), b.y)});
        }
      }
    }
  }
  return out;
}

}  // namespace mushaf
