/*
 * Lays out and paints one mushaf page and tells which verse lies under a point. MushafPageSource
 * gathers the settings, the recited ayah and the text and markup of the page's surahs, and calls
 * scheduleRelayout() when one of them changes; the item's own setters for its inputs do the same.
 * relayout() then computes the look, the rectangles, the font size and the body in one go, and
 * paint() and hit() work from that stored result. Until the text of the page's segments has
 * arrived, the sheet is painted with its frame but no text.
 */
#include "app/features/quran/presentation/mushaf_page.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/quran/data/mushaf_surah_text.h"
#include "app/features/quran/data/tajweed_repo.h"
#include "app/features/quran/presentation/mushaf_fit.h"
#include "app/features/quran/presentation/mushaf_text.h"
#include "app/features/quran/presentation/present/reciting_ayah.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/arabic_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The line height of the page: the spacing's, but never above 2.
qreal pageLineHeight(LineSpacing spacing) { return std::min<qreal>(lineHeightFor(spacing), 2.0); }

QFont smallFont() { return arabicFont({QStringLiteral("Amiri")}, 13); }

// The height of the header and footer strips, 15.6; the 13 is the size used in smallFont(), and
// the two have to change together.
constexpr qreal kSmallLine = 13 * 1.2;

// One cache shared by the page items of the program, so a page shown again, even by another item,
// can reuse its size.
mushaf::SizeCache& sharedSizes() {
  static mushaf::SizeCache cache;
  return cache;
}

}  // namespace

// What a page reads from the program's state: the settings, the recited ayah, and the texts and
// tajweed markup of its surahs. Each change lays the page out again.
class MushafPageSource : public ViewModel {
 public:
  explicit MushafPageSource(MushafPage* page) : ViewModel(StateContainer::instance(), nullptr), _page(page) {
    follow(_settingsTarget, settingsStateProvider);
    follow(_pairTarget, currentAyahProvider);
  }

  // Targets are kept for the life of the source (a future still running holds on to its target);
  // following again replaces what a target followed, and an answer for a segment the page no longer
  // has is dropped.
  void setPage(int page) {
    _segments.clear();
    // Segments and arrival flags are in place before following starts, so that an answer delivered
    // at once finds its slot.
    for (const PageSegment& s : segmentsOnPage(page)) _segments.append({s, {}, {}});
    _arrived = QList<bool>(_segments.size(), false);
    for (int i = 0; i < _segments.size(); ++i) {
      if (i == int(_targets.size())) _targets.push_back(std::make_unique<SegmentTargets>(this, i));
      follow(_targets[i]->textCell, mushafSurahTextProvider(_segments[i].segment.surah));
    }
    followTajweed();
  }

  const SettingsState& settings() const { return _settings ? *_settings : *defaultSettingsState(); }
  const std::optional<std::pair<int, int>>& current() const { return _current; }
  // Tajweed markup is not waited for: the page can appear with plain text and is laid out again
  // when markup comes.
  bool complete() const { return !_arrived.contains(false); }
  const QList<mushaf::SegmentText>& segments() const { return _segments; }

 private:
  // The providers yield a future rather than a list, so following takes two steps: a cell receives
  // the future and follows it in turn, and the inner target receives the list. The nested objects
  // keep a pointer to this struct, so it must stay at one address; that is why _targets holds it
  // by unique_ptr.
  struct SegmentTargets {
    MushafPageSource* source;
    int index;
    struct TextCell {
      SegmentTargets* t;
      void set(const QFuture<QList<Ayah>>& f) const { t->source->follow(t->text, f); }
    } textCell{this};
    struct Text {
      SegmentTargets* t;
      void set(const QList<Ayah>& ayahs) const { t->source->textArrived(t->index, ayahs); }
    } text{this};
    struct TajweedCell {
      SegmentTargets* t;
      void set(const QFuture<QList<TajweedVerse>>& f) const { t->source->follow(t->tajweed, f); }
    } tajweedCell{this};
    struct Tajweed {
      SegmentTargets* t;
      void set(const QList<TajweedVerse>& verses) const { t->source->markupArrived(t->index, verses); }
    } tajweed{this};
    SegmentTargets(MushafPageSource* s, int i) : source(s), index(i) {}
  };
  struct SettingsTarget {
    MushafPageSource* s;
    void set(const SettingsStatePtr& settings) const {
      // Read before the new state replaces the old one; followTajweed() runs only when the switch
      // has flipped.
      const bool tajweedBefore = s->settings().quranTajweedEnabled;
      s->_settings = settings;
      if (s->settings().quranTajweedEnabled != tajweedBefore) s->followTajweed();
      s->_page->scheduleRelayout();
    }
  };
  struct PairTarget {
    MushafPageSource* s;
    void set(const std::optional<std::pair<int, int>>& pair) const {
      s->_current = pair;
      s->_page->scheduleRelayout();
    }
  };

  void followTajweed() {
    // With the setting off the markup is cleared and nothing new is followed; a fetch still
    // running may yet answer, and markupArrived() drops it by checking the setting again.
    for (int i = 0; i < int(_segments.size()); ++i) {
      _segments[i].markup.clear();
      if (settings().quranTajweedEnabled)
        follow(_targets[i]->tajweedCell, tajweedSurahProvider(_segments[i].segment.surah));
    }
  }

  void textArrived(int i, const QList<Ayah>& ayahs) {
    if (i >= _segments.size()) return;
    mushaf::SegmentText& s = _segments[i];
    s.arabic.clear();
    // Ayah numbers start at 1 and list positions at 0: a segment from 6 to 16 takes positions 5 to
    // 15. A shorter list ends the loop early, and the segment still counts as arrived.
    for (int n = s.segment.from; n <= s.segment.to && n <= ayahs.size(); ++n) s.arabic << ayahs.at(n - 1).arabic;
    _arrived[i] = true;
    _page->scheduleRelayout();
  }

  void markupArrived(int i, const QList<TajweedVerse>& verses) {
    if (!settings().quranTajweedEnabled || i >= _segments.size()) return;
    mushaf::SegmentText& s = _segments[i];
    QStringList markup;
    // One entry per ayah of the segment, looked up by number and not by position, so entry k
    // belongs to ayah from + k even when the answer skips a verse; a missing one becomes an empty
    // string.
    for (int n = s.segment.from; n <= s.segment.to; ++n) {
      const auto v = std::find_if(verses.begin(), verses.end(), [n](const TajweedVerse& x) { return x.ayah == n; });
      markup << (v == verses.end() ? QString() : v->text);
    }
    s.markup = markup;
    _page->scheduleRelayout();
  }

  MushafPage* _page;
  SettingsStatePtr _settings;
  std::optional<std::pair<int, int>> _current;
  QList<mushaf::SegmentText> _segments;
  QList<bool> _arrived;
  std::vector<std::unique_ptr<SegmentTargets>> _targets;
  SettingsTarget _settingsTarget{this};
  PairTarget _pairTarget{this};
};

MushafPage::MushafPage(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  _source = std::make_unique<MushafPageSource>(this);
  // The item's own setPage() returns early for the page already set, so the source is given the
  // starting page here.
  _source->setPage(_page);
}

MushafPage::~MushafPage() = default;

int MushafPage::cachedSizes() { return sharedSizes().size(); }

void MushafPage::setPage(int page) {
  page = std::clamp(page, 1, kMushafPageCount);
  if (page == _page) return;
  _page = page;
  _scroll = 0;
  _source->setPage(page);
  emit pageChanged();
  scheduleRelayout();
}

// A setter made here ignores an unchanged value. The surface colour asks for a relayout too,
// although the layout does not use it, because relayout() ends in the update() that repaints.
#define MUSHAF_PAGE_SETTER(name, member, type) \
  void MushafPage::name(type value) {          \
    if (member == value) return;               \
    member = value;                            \
    emit inputsChanged();                      \
    scheduleRelayout();                        \
  }
MUSHAF_PAGE_SETTER(setHideText, _hideText, bool)
MUSHAF_PAGE_SETTER(setRevealed, _revealed, const QStringList&)
MUSHAF_PAGE_SETTER(setDark, _dark, bool)
MUSHAF_PAGE_SETTER(setSurfaceColor, _surface, const QColor&)
MUSHAF_PAGE_SETTER(setTextColor, _text, const QColor&)
#undef MUSHAF_PAGE_SETTER

void MushafPage::setMinFontSize(qreal size) {
  if (qFuzzyCompare(size, _minFontSize)) return;
  _minFontSize = size;
  emit inputsChanged();
  scheduleRelayout();
}

void MushafPage::setScroll(qreal y) {
  y = std::clamp<qreal>(y, 0, _overflow);
  // qFuzzyCompare() compares relatively and is of no use next to 0, hence the shift by 1 on both
  // sides.
  if (qFuzzyCompare(1 + y, 1 + _scroll)) return;
  _scroll = y;
  emit scrollChanged();
  update();
}

void MushafPage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) scheduleRelayout();
}

void MushafPage::componentComplete() {
  QQuickPaintedItem::componentComplete();
  relayout();
}

// Changes that come together (a page's settings and size as it is made) lay it out once.
void MushafPage::scheduleRelayout() {
  // While QML is still setting the item up the request is dropped; componentComplete() does the
  // first layout.
  if (_pending || !isComponentComplete()) return;
  _pending = true;
  QMetaObject::invokeMethod(this, &MushafPage::relayout, Qt::QueuedConnection);
}

void MushafPage::relayout() {
  // Cleared first, so a change made by a laidOut handler can queue another layout.
  _pending = false;
  const SettingsState& settings = _source->settings();
  const bool paper = settings.quranPaperMode;
  // Paper mode wins over dark: with both on, accent and highlight take their light-sheet values.
  const bool dark = !paper && _dark;
  mushaf::PageLook look;
  look.families = {arabicFamilyFor(settings.arabicFont), QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")};
  look.lineHeight = pageLineHeight(settings.lineSpacing);
  look.ink = paper ? QColor(0x1A, 0x16, 0x11) : _text;
  look.accent = (!paper && dark) ? QColor(0xD6, 0xB1, 0x7A) : QColor(0xB0, 0x77, 0x00);
  look.highlight = QColor(0xD6, 0xB1, 0x7A);
  look.highlight.setAlphaF(dark ? 0.22f : 0.28f);
  look.dark = dark;
  look.hideText = _hideText;
  look.revealed = QSet<QString>(_revealed.begin(), _revealed.end());
  look.current = _source->current();
  look.language = LocalizationScope::instance() ? LocalizationScope::instance()->language() : QStringLiteral("en");
  _look = look;

  // The sheet: an 8 px margin to the ruled frame, the text 14 px inside it left and right.
  _outer = QRectF(0, 0, width(), height()).adjusted(1, 0, -1, -2);
  _inner = _outer.adjusted(8, 8, -8, -8);
  const QRectF content = _inner.adjusted(14, 8, -14, -6);
  _headerRect = QRectF(content.left(), content.top(), content.width(), kSmallLine);
  _footerRect = QRectF(content.left(), content.bottom() - kSmallLine, content.width(), kSmallLine);
  // For an item of 400 by 600 the content runs from 23 to 377 across and 16 to 584 down, the
  // header ends at 31.6, the footer starts at 568.4 and the body is 354 by 526.8. The lower limit
  // of 0 keeps a very small item from getting a negative height.
  _bodyRect = QRectF(content.left(), _headerRect.bottom() + 6, content.width(),
                     std::max<qreal>(0, _footerRect.top() - 4 - (_headerRect.bottom() + 6)));

  _ready = _source->complete() && width() > 0 && height() > 0;
  _overflow = 0;
  _elements.clear();
  if (_ready) {
    const QList<mushaf::SegmentText>& segments = _source->segments();
    const qreal w = _bodyRect.width();
    const qreal h = _bodyRect.height();
    QList<int> tajweedSurahs;
    for (const auto& s : segments) {
      if (!s.markup.isEmpty()) tajweedSurahs << s.segment.surah;
    }
    const qreal readingPx = drawnArabicPx(settings.arabicTextPx);
    // layoutKey() does not contain the page number, and two pages with the same geometry hold
    // different text, so the number goes in front.
    const QString key = QString::number(_page) + u'|' +
                        mushaf::layoutKey({.width = w,
                                           .height = h,
                                           .family = look.families.first(),
                                           .lineHeight = look.lineHeight,
                                           .minFontSize = _minFontSize,
                                           .arabicTextPx = readingPx,
                                           .scaledTen = 10,
                                           .tajweedSurahs = tajweedSurahs});
    const qreal size = sharedSizes().sizeFor(key, [&] {
      return mushaf::fitFontSize([&](qreal px) { return mushaf::measure(_page, segments, look, px, w); }, h,
                                 mushaf::fitUpperBound(w, readingPx), _minFontSize, w);
    });
    _body.layout(_page, segments, look, size, w);
    // Up to one pixel of excess does not count as overflow, so a size reused under a rounded key
    // need not make the page scroll. With a room of 526.8, a body of 527.5 gives 0 and one of 530
    // gives 3.2.
    _overflow = _body.height() > h + 1 ? _body.height() - h : 0;
    // The text stands in the middle of its room when it is shorter.
    const qreal top = _overflow > 0 ? 0 : (h - _body.height()) / 2;
    for (const mushaf::PageBody::Element& e : _body.elements()) {
      // These rectangles leave out the scroll position; hit() and paint() apply it themselves.
      const QRectF r = e.rect.translated(_bodyRect.left(), _bodyRect.top() + top);
      _elements.append(QVariantMap{{"key", e.key},
                                   {"label", e.label},
                                   {"x", r.x()},
                                   {"y", r.y()},
                                   {"width", r.width()},
                                   {"height", r.height()}});
    }
    const SurahMeta* first = segments.isEmpty() ? nullptr : SurahIndex::find(segments.first().segment.surah);
    _header[0] = QStringLiteral("سورة ") + (first ? first->arabicName : QString());
    _header[1] = QStringLiteral("الجزء ") + mushaf::arabicIndic(juzForPage(_page));
  }
  // The scroll position survives a relayout as far as the new overflow allows: 50 becomes 30 when
  // the overflow shrinks to 30.
  _scroll = std::clamp<qreal>(_scroll, 0, _overflow);
  emit laidOut();
  update();
}

QVariantMap MushafPage::hit(qreal x, qreal y) const {
  if (!_ready || !_bodyRect.contains(x, y)) return {};
  // The same offset as in paint(); if they differed, a tap would find a verse other than the one
  // drawn there.
  const qreal top = _overflow > 0 ? -_scroll : (_bodyRect.height() - _body.height()) / 2;
  const QString key = _body.verseAt(QPointF(x - _bodyRect.left(), y - _bodyRect.top() - top));
  if (key.isEmpty()) return {};
  const qsizetype colon = key.indexOf(u':');
  return {{"key", key},
          {"surah", key.left(colon).toInt()},
          {"ayah", key.mid(colon + 1).toInt()},
          {"concealed", _hideText && !_revealed.contains(key)}};
}

void MushafPage::paint(QPainter* painter) {
  ++_paints;
  const bool paper = _source->settings().quranPaperMode;
  painter->setRenderHint(QPainter::Antialiasing);
  // A soft shadow under the sheet.
  for (int i = 3; i >= 1; --i) {
    // Three rectangles, the widest first, overlap at opacities of 0.05, about 0.067 and 0.1, so
    // the shade darkens towards the sheet.
    QColor shade(0, 0, 0);
    shade.setAlphaF(0.2f / float(i + 1));
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawRect(_outer.translated(0, 1).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0));
  }
  painter->fillRect(_outer, paper ? QColor(0xFA, 0xF3, 0xE0) : _surface);
  QColor frame = _look.accent;
  frame.setAlphaF(0.55f);
  painter->setPen(QPen(frame, 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(_inner.adjusted(0.5, 0.5, -0.5, -0.5));
  if (!_ready) return;

  painter->setPen(_look.accent);
  painter->setFont(smallFont());
  // AlignAbsolute keeps right as right; under a right-to-left direction Qt would otherwise mirror
  // the alignment.
  QTextOption right(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
  right.setTextDirection(Qt::RightToLeft);
  painter->drawText(_headerRect, _header[0], right);
  QTextOption left(Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute);
  left.setTextDirection(Qt::RightToLeft);
  painter->drawText(_headerRect, _header[1], left);
  painter->drawText(_footerRect, mushaf::arabicIndic(_page), QTextOption(Qt::AlignCenter));

  painter->save();
  // Without the clip, scrolled text would run over the header and footer; restore() lifts it
  // again.
  painter->setClipRect(_bodyRect);
  const qreal top = _overflow > 0 ? -_scroll : (_bodyRect.height() - _body.height()) / 2;
  _body.draw(painter, _bodyRect.topLeft() + QPointF(0, top));
  painter->restore();
}
