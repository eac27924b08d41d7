#pragma once

#include "app/features/quran/presentation/mushaf_page_layout.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class MushafPageSource;

// One page of the mushaf on its sheet of paper: the surah and juz above, the page's text in the
// largest size at which it fits (found once per page and window size), a banner and the bismillah
// where a surah begins, the page number below. It paints once; the turning of a page moves the
// painted sheet. A page whose surah texts have not arrived is a blank sheet.
//
//   MushafPage { page: 2; minFontSize: 14; dark: Theme.dark; surfaceColor: Theme.surface; textColor: Theme.text }
class MushafPage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
  Q_PROPERTY(qreal minFontSize READ minFontSize WRITE setMinFontSize NOTIFY inputsChanged)
  Q_PROPERTY(bool hideText READ hideText WRITE setHideText NOTIFY inputsChanged)
  Q_PROPERTY(QStringList revealed READ revealed WRITE setRevealed NOTIFY inputsChanged)
  // The theme, for the page without paper.
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
  Q_PROPERTY(QColor surfaceColor READ surfaceColor WRITE setSurfaceColor NOTIFY inputsChanged)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY inputsChanged)
  // Laid out: the texts arrived and the sheet has a size.
  Q_PROPERTY(bool ready READ ready NOTIFY laidOut)
  // The body's text is taller than its room at the smallest size: it scrolls by `scroll`.
  Q_PROPERTY(bool overflows READ overflows NOTIFY laidOut)
  Q_PROPERTY(qreal scroll READ scroll WRITE setScroll NOTIFY scrollChanged)
  Q_PROPERTY(QRectF footerRect READ footerRect NOTIFY laidOut)
  // key, label, x, y, width, height (item coordinates) of the banners, texts, ayahs and tajweed runs.
  Q_PROPERTY(QVariantList elements READ elements NOTIFY laidOut)
  // How many times the page has painted (benchmarks check that a turn does not repaint).
  Q_PROPERTY(int paints READ paints CONSTANT)

 public:
  explicit MushafPage(QQuickItem* parent = nullptr);
  ~MushafPage() override;

  int page() const { return _page; }
  void setPage(int page);
  qreal minFontSize() const { return _minFontSize; }
  void setMinFontSize(qreal size);
  bool hideText() const { return _hideText; }
  void setHideText(bool hide);
  QStringList revealed() const { return _revealed; }
  void setRevealed(const QStringList& keys);
  bool dark() const { return _dark; }
  void setDark(bool dark);
  QColor surfaceColor() const { return _surface; }
  void setSurfaceColor(const QColor& c);
  QColor textColor() const { return _text; }
  void setTextColor(const QColor& c);

  bool ready() const { return _ready; }
  bool overflows() const { return _overflow > 0; }
  qreal scroll() const { return _scroll; }
  void setScroll(qreal y);
  QRectF footerRect() const { return _footerRect; }
  QVariantList elements() const { return _elements; }
  int paints() const { return _paints; }

  // The ayah under a point: {key: "2:255", surah, ayah, concealed}, or an empty map.
  Q_INVOKABLE QVariantMap hit(qreal x, qreal y) const;

  void paint(QPainter* painter) override;

  // Fitted sizes shared by every page of the process, by page and layout.
  static int cachedSizes();

 signals:
  void pageChanged();
  void inputsChanged();
  void laidOut();
  void scrollChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void componentComplete() override;

 private:
  friend class MushafPageSource;
  void relayout();
  void scheduleRelayout();

  int _page = 1;
  qreal _minFontSize = 14;
  bool _hideText = false;
  QStringList _revealed;
  bool _dark = false;
  QColor _surface = Qt::white;
  QColor _text = Qt::black;

  std::unique_ptr<MushafPageSource> _source;
  bool _ready = false;
  bool _pending = false;
  mushaf::PageLook _look;
  mushaf::PageBody _body;
  QString _header[2];  // the surah (right) and the juz (left)
  QRectF _outer, _inner, _headerRect, _bodyRect, _footerRect;
  qreal _overflow = 0;
  qreal _scroll = 0;
  QVariantList _elements;
  int _paints = 0;
};
