#pragma once

#include "app/features/quran/presentation/tajweed_paragraph.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickPaintedItem>
#include <QString>

class CellBase;

// One verse in tajweed colours: each rule group of letters in its rule's colour, the rest in the
// paragraph's ink, right to left at the reading size, font and line spacing. The pointer becomes a
// hand over a rule group; a click on one opens the sheet that explains its rule, and a screen
// reader finds one element per group, named "<letters>, <rule>".
//
//   TajweedText { markup: verse.text; paper: true; width: parent.width }
//
// The reading settings, the theme's brightness and the language follow the application unless
// given (a preview). On the paper card the ink is dark brown and the light colour table is used,
// whatever the theme.
class TajweedText : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString markup READ markup WRITE setMarkup NOTIFY markupChanged)
  Q_PROPERTY(bool paper READ paper WRITE setPaper NOTIFY paperChanged)
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
  Q_PROPERTY(qreal arabicTextPx READ arabicTextPx WRITE setArabicTextPx NOTIFY settingsChanged)
  Q_PROPERTY(QString arabicFont READ arabicFont WRITE setArabicFont NOTIFY settingsChanged)
  Q_PROPERTY(QString lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY settingsChanged)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
  // Whether a click opens the rule sheet (it always reports `ruleTapped`).
  Q_PROPERTY(bool opensSheet MEMBER _opensSheet NOTIFY opensSheetChanged)
  Q_PROPERTY(QColor ink READ ink NOTIFY layoutChanged)
  Q_PROPERTY(int ruleSpanCount READ ruleSpanCount NOTIFY layoutChanged)

 public:
  explicit TajweedText(QQuickItem* parent = nullptr);
  ~TajweedText() override;

  QString markup() const { return _markup; }
  void setMarkup(const QString& markup);
  bool paper() const { return _paper; }
  void setPaper(bool paper);
  bool dark() const { return _dark; }
  void setDark(bool dark);
  qreal arabicTextPx() const { return _px; }
  void setArabicTextPx(qreal px);
  QString arabicFont() const { return _font; }
  void setArabicFont(const QString& font);
  QString lineSpacing() const { return _spacing; }
  void setLineSpacing(const QString& spacing);
  QString language() const { return _language; }
  void setLanguage(const QString& language);

  // The paragraph's ink: 0xFF1A1611 on paper, else white on dark and black on light.
  QColor ink() const;
  // The colour table in use: dark only off paper in a dark theme.
  bool usesDarkColors() const { return !_paper && _dark; }
  int ruleSpanCount() const { return static_cast<int>(_paragraph.ruleRegions().size()); }
  const TajweedParagraph& paragraph() const { return _paragraph; }

  // The lower-cased class of the rule group under a point of the item, or "".
  Q_INVOKABLE QString ruleClassAt(qreal x, qreal y) const;
  // The centre of the n-th rule group (for tests), or (-1, -1).
  Q_INVOKABLE QPointF ruleSpanCenter(int n) const;
  // The spoken label of the n-th rule group.
  Q_INVOKABLE QString ruleSpanLabel(int n) const;

  void paint(QPainter* painter) override;

 signals:
  void markupChanged();
  void paperChanged();
  void darkChanged();
  void settingsChanged();
  void languageChanged();
  void opensSheetChanged();
  void layoutChanged();
  // A rule group was clicked (or pressed through a screen reader).
  void ruleTapped(const QString& ruleClass);

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void componentComplete() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

 private slots:
  void activateFromAccessible(int span, double generation);

 private:
  void followApplication();
  void relayout();
  void rebuildAccessibleElements();
  // Acts on a click on span `span` of layout `generation`; a layout replaced since does nothing.
  void activate(int span, quint64 generation);

  QString _markup;
  bool _paper = false;
  bool _dark = true;
  qreal _px = 28.0;
  QString _font = QStringLiteral("uthmani");
  QString _spacing = QStringLiteral("comfortable");
  QString _language = QStringLiteral("en");
  bool _opensSheet = true;
  // Which values were given by the caller (the rest follow the application).
  bool _darkGiven = false, _pxGiven = false, _fontGiven = false, _spacingGiven = false, _languageGiven = false;

  TajweedParagraph _paragraph;
  // Bumped by every new layout: a press on a span of an older layout does nothing on release.
  quint64 _generation = 0;
  int _pressedSpan = -1;
  quint64 _pressedGeneration = 0;
  QList<QPointer<QQuickItem>> _accessible;
  QPointer<QQmlComponent> _accessibleComponent;
  QPointer<CellBase> _settingsCell;
};
