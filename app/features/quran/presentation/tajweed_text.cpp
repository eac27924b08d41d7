/*
 * Draws one verse of tajweed markup as a painted Qt Quick item and turns clicks on its rule groups
 * into signals and a rule sheet. Setters and application signals store a value and end in
 * relayout(), which parses the markup, lays out the paragraph, rebuilds the screen reader elements
 * and schedules a repaint. Nothing is laid out before componentComplete(), so values set during
 * creation cost a single layout. Mouse and screen reader input meet in activate(), where a
 * generation number rejects input that belongs to a replaced layout.
 */
#include "app/features/quran/presentation/tajweed_text.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/theme/theme.h"
#include "app/features/quran/presentation/tajweed_rule_sheets.h"
#include "app/features/quran/presentation/tajweed_rules.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/arabic_text.h"
#include "app/shared_ui/sheets.h"

#include <QCursor>
#include <QPainter>
#include <QQmlEngine>

#include <cmath>

namespace {
const QString kSheetUrl = QStringLiteral("qrc:/Tavrel/features/quran/presentation/TajweedRuleSheet.qml");
const QString kAccessUrl = QStringLiteral("qrc:/Tavrel/features/quran/presentation/TajweedSpanAccess.qml");
}  // namespace

TajweedText::TajweedText(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // A QQuickItem accepts no mouse buttons and no hover events by default; without these two calls
  // the press and hover handlers below would not run.
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
  setAntialiasing(true);
  followApplication();
}

// The elements are only visual children, set with setParentItem(), so Qt does not delete them with
// this item. The QPointers are null for those already gone, and deleting null does nothing.
TajweedText::~TajweedText() {
  for (const auto& item : std::as_const(_accessible)) delete item.data();
}

// Runs from the constructor, before QML assigns any property, so application values come first and
// given ones replace them. The relayout() calls made this early return at once, because the
// component is not complete.
void TajweedText::followApplication() {
  if (Theme* theme = Theme::instance()) {
    _dark = theme->dark();
    connect(theme, &Theme::darkChanged, this, [this, theme] {
      // The given flag is tested at each signal, not at connect time, because a caller may set the
      // value long after construction.
      if (_darkGiven || _dark == theme->dark()) return;
      _dark = theme->dark();
      emit darkChanged();
      relayout();
    });
  }
  if (LocalizationScope* scope = LocalizationScope::instance()) {
    _language = scope->language();
    connect(scope, &LocalizationScope::languageChanged, this, [this, scope] {
      if (_languageGiven || _language == scope->language()) return;
      _language = scope->language();
      emit languageChanged();
      relayout();
    });
  }
  StateContainer* container = StateContainer::instance();
  if (!container) return;
  // Used once directly and then on each change of the settings cell. Each value has its own flag,
  // so a preview can fix the font and still follow the text size; several changes together cause
  // one relayout.
  const auto apply = [this, container] {
    const SettingsStatePtr s = container->read(settingsStateProvider);
    if (!s) return;
    bool changed = false;
    if (!_pxGiven && _px != s->arabicTextPx) _px = s->arabicTextPx, changed = true;
    if (!_fontGiven && _font != enumName(s->arabicFont)) _font = enumName(s->arabicFont), changed = true;
    if (!_spacingGiven && _spacing != enumName(s->lineSpacing)) _spacing = enumName(s->lineSpacing), changed = true;
    if (changed) {
      emit settingsChanged();
      relayout();
    }
  };
  try {
    apply();
    _settingsCell = container->cell(settingsStateProvider);
    connect(_settingsCell, &CellBase::changed, this, apply);
  } catch (...) {
    // Settings that failed to load: the defaults stay.
  }
}

void TajweedText::setMarkup(const QString& markup) {
  if (_markup == markup) return;
  _markup = markup;
  emit markupChanged();
  relayout();
}

void TajweedText::setPaper(bool paper) {
  if (_paper == paper) return;
  _paper = paper;
  emit paperChanged();
  relayout();
}

void TajweedText::setDark(bool dark) {
  // Set before the equality test: giving the value already in use must still stop the item from
  // following the theme. With _dark true, setDark(true) emits nothing, yet a later theme change is
  // ignored. The setters below work the same way.
  _darkGiven = true;
  if (_dark == dark) return;
  _dark = dark;
  emit darkChanged();
  relayout();
}

void TajweedText::setArabicTextPx(qreal px) {
  _pxGiven = true;
  if (_px == px) return;
  _px = px;
  emit settingsChanged();
  relayout();
}

void TajweedText::setArabicFont(const QString& font) {
  _fontGiven = true;
  if (_font == font) return;
  _font = font;
  emit settingsChanged();
  relayout();
}

void TajweedText::setLineSpacing(const QString& spacing) {
  _spacingGiven = true;
  if (_spacing == spacing) return;
  _spacing = spacing;
  emit settingsChanged();
  relayout();
}

void TajweedText::setLanguage(const QString& language) {
  _languageGiven = true;
  if (_language == language) return;
  _language = language;
  emit languageChanged();
  relayout();
}

QColor TajweedText::ink() const {
  if (_paper) return TajweedRules::paperInk();
  return usesDarkColors() ? QColor::fromRgba(0xFFFFFFFF) : QColor::fromRgba(0xFF000000);
}

void TajweedText::relayout() {
  if (!isComponentComplete()) return;
  ++_generation;
  // A press still held down refers to a span index of the old layout, so it is dropped.
  _pressedSpan = -1;
  const AppLocalizations texts(_language);
  const QString language = _language;
  const auto labelFor = [&texts, &language](const QString& letters, const QString& ruleClass) {
    return texts.a11yTajweedSpan(letters, tajweedRuleLabel(ruleClass, language));
  };
  const QList<TajweedSpan> spans = parseTajweedSpans(_markup, usesDarkColors(), labelFor);
  const qreal px = drawnArabicPx(_px);
  QStringList families{arabicFamilyFor(enumFromName<ArabicFont>(_font)), QStringLiteral("Amiri Quran"),
                       QStringLiteral("Amiri"), QStringLiteral("Source Serif 4")};
  // The chosen family stays in front, since removeDuplicates() keeps the first occurrence. If the
  // choice is Amiri, the list becomes Amiri, Amiri Quran, Source Serif 4.
  families.removeDuplicates();
  const qreal advance = px * lineHeightFor(enumFromName<LineSpacing>(_spacing));
  _paragraph.layout(spans, ::arabicFont(families, px), advance, width());
  setImplicitHeight(_paragraph.height());
  // Only an item without a width takes the natural one, rounded up so the text still fits: 210.3
  // becomes 211. If no width was set explicitly, this changes the width and runs a nested relayout
  // through geometryChange().
  if (width() <= 0) setImplicitWidth(std::ceil(_paragraph.naturalWidth()));
  rebuildAccessibleElements();
  unsetCursor();
  update();
  emit layoutChanged();
}

void TajweedText::rebuildAccessibleElements() {
  for (const auto& item : std::as_const(_accessible)) {
    // Deleted later, not now: an element's own activated signal can lead here through a ruleTapped
    // handler that changes the markup, and the sender must outlive its signal.
    if (item) item->deleteLater();
  }
  _accessible.clear();
  QQmlEngine* engine = qmlEngine(this);
  // An item created outside QML has no engine; it still draws and takes clicks but gets no
  // accessible elements.
  if (!engine) return;
  if (!_accessibleComponent) {
    _accessibleComponent = new QQmlComponent(engine, QUrl(kAccessUrl), QQmlComponent::PreferSynchronous, this);
  }
  if (!_accessibleComponent->isReady()) return;
  const quint64 generation = _generation;
  for (const TajweedParagraph::Region& region : _paragraph.ruleRegions()) {
    if (region.rects.isEmpty()) continue;
    // A group broken over two lines has several rectangles, and its single element covers them
    // all: (0,0 40x50) and (200,50 30x50) give (0,0 230x100).
    QRectF box = region.rects.first();
    for (const QRectF& r : region.rects) box = box.united(r);
    // Creation is split so that label, span and generation are set before completeCreate()
    // finishes the element.
    QObject* object = _accessibleComponent->beginCreate(qmlContext(this));
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
      delete object;
      continue;
    }
    item->setProperty("label", _paragraph.spans()[region.span].label);
    item->setProperty("span", region.span);
    // QML numbers are doubles, which hold integers exactly up to 2^53, so the counter survives the
    // trip to activateFromAccessible() and back.
    item->setProperty("generation", static_cast<double>(generation));
    item->setParentItem(this);
    item->setPosition(box.topLeft());
    item->setSize(box.size());
    _accessibleComponent->completeCreate();
    connect(item, SIGNAL(activated(int, double)), this, SLOT(activateFromAccessible(int, double)));
    _accessible.append(item);
  }
}

void TajweedText::activateFromAccessible(int span, double generation) {
  activate(span, static_cast<quint64>(generation));
}

void TajweedText::activate(int span, quint64 generation) {
  if (generation != _generation || span < 0 || span >= _paragraph.spans().size()) return;
  const TajweedSpan& s = _paragraph.spans()[span];
  if (s.kind != TajweedSpan::Kind::rule || !s.clickable) return;
  // Copied before the signal: a ruleTapped handler may change the markup, and the relayout would
  // replace the spans that s refers to.
  const QString ruleClass = s.ruleClass;
  emit ruleTapped(ruleClass);
  if (!_opensSheet) return;
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return;
  QJSValue props = engine->newObject();
  props.setProperty(QStringLiteral("ruleClass"), ruleClass);
  props.setProperty(QStringLiteral("dark"), usesDarkColors());
  Sheets::openSheet(this, kSheetUrl, props);
}

QString TajweedText::ruleClassAt(qreal x, qreal y) const {
  const int span = _paragraph.ruleSpanAt(QPointF(x, y));
  return span < 0 ? QString() : _paragraph.spans()[span].ruleClass;
}

QPointF TajweedText::ruleSpanCenter(int n) const {
  const auto& regions = _paragraph.ruleRegions();
  if (n < 0 || n >= regions.size() || regions[n].rects.isEmpty()) return {-1, -1};
  // The centre of the first rectangle, not of the united box, which for a group broken over lines
  // may lie outside its letters.
  return regions[n].rects.first().center();
}

QString TajweedText::ruleSpanLabel(int n) const {
  const auto& regions = _paragraph.ruleRegions();
  if (n < 0 || n >= regions.size()) return {};
  return _paragraph.spans()[regions[n].span].label;
}

void TajweedText::paint(QPainter* painter) { _paragraph.draw(painter, ink()); }

void TajweedText::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  // Lines break by width, so height alone needs no new layout. relayout() itself sets the implicit
  // height, and reacting to that would start it again.
  if (newGeometry.width() != oldGeometry.width()) relayout();
}

void TajweedText::componentComplete() {
  QQuickPaintedItem::componentComplete();
  relayout();
}

void TajweedText::mousePressEvent(QMouseEvent* event) {
  const int span = _paragraph.ruleSpanAt(event->position());
  if (span < 0) {
    // An ignored press passes on to the items below, so plain text does not block them; an
    // accepted one makes this item receive the release.
    event->ignore();
    return;
  }
  _pressedSpan = span;
  _pressedGeneration = _generation;
  event->accept();
}

void TajweedText::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = _pressedSpan;
  _pressedSpan = -1;
  if (pressed < 0) return;
  // A click counts on the span it began on, in the layout it began in.
  if (_paragraph.ruleSpanAt(event->position()) == pressed) activate(pressed, _pressedGeneration);
}

// Losing the grab, for instance to a Flickable that starts scrolling, cancels the click.
void TajweedText::mouseUngrabEvent() { _pressedSpan = -1; }

void TajweedText::hoverMoveEvent(QHoverEvent* event) {
  if (_paragraph.ruleSpanAt(event->position()) >= 0) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void TajweedText::hoverLeaveEvent(QHoverEvent*) { unsetCursor(); }
