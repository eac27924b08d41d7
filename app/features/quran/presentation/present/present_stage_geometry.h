#pragma once

#include <QFont>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <optional>

// Where the presentation's centre block goes on a stage of W × H: the Arabic as large as the
// stage allows, the translation below it, each shrunk (never grown) until it fits its share of
// the height.
namespace present_stage {

struct Input {
  double width = 0;
  double height = 0;
  double scale = 1.0;  // the user's size factor, 0.6..1.8
  QStringList arabicFamilies;
  QString arabic;
  std::optional<QString> translation;  // none: no translation line (switched off)
  QString translationFamily;
  bool operator==(const Input&) const = default;
};

struct Layout {
  double insetX = 0;     // 0.06 × W left and right
  double insetY = 0;     // 0.06 × H top and bottom
  double nominalPx = 0;  // the base size × scale
  double arabicPx = 0;   // after the fit
  double arabicLineAdvance = 0;
  double arabicWidth = 0;  // 0.88 × W
  double arabicHeight = 0;
  bool translationShown = false;  // passed and not empty
  double gap = 0;                 // 0.5 × the nominal size, when the translation is shown
  double translationPx = 0;
  double translationLineAdvance = 0;
  double translationWidth = 0;  // 0.8 × W
  double translationHeight = 0;
  bool helpShown = false;  // W ≥ 600
  bool operator==(const Layout&) const = default;
};

inline constexpr double kArabicLineHeight = 1.9;
inline constexpr double kTranslationLineHeight = 1.45;
inline constexpr double kTranslationFactor = 0.42;
inline constexpr double kSmallestPx = 6;

// A font of these families (the first wanted, the rest as fallbacks) at a fractional pixel size.
QFont stageFont(const QStringList& families, double px);

// min(0.06 × W, 0.12 × H), kept within 28..120.
double baseSize(double width, double height);

// The number of lines of `text` wrapped (at word boundaries, else anywhere) into `width`, right
// to left, as Qt Quick's text lays it out; 0 for an empty text.
int lineCount(const QString& text, const QFont& font, double width);

// The largest size up to `nominal` at which `text` wrapped into `width` takes at most `maxHeight`
// (lines × size × lineHeight), found by bisection to a quarter pixel; `kSmallestPx` when not even
// that fits. `nominal` itself when it fits.
double fitSize(const QString& text, const QStringList& families, double nominal, double width, double maxHeight,
               double lineHeight);

// The whole block for a stage. Results are kept (the last 64 inputs), so going back and forth
// or a resize back measures nothing again.
Layout layout(const Input& input);

// Text layouts measured so far in this process (tests and benchmarks count them).
int measuredLayouts();
void clearCache();

}  // namespace present_stage

// The stage's geometry for QML: an invisible item the size of the stage whose outputs the texts
// bind to. A change of any input is laid out once before the next frame (the item's polish), and
// the shown texts change together with their fonts, so a new ayah is laid out by the texts once.
//
//   PresentStageGeometry { id: geo; anchors.fill: parent; arabic: ...; translation: ...;
//                          showTranslation: ...; arabicFamily: ...; sizeFactor: ... }
//   Text { text: geo.shownArabic; font: geo.arabicFont; width: geo.arabicWidth; ... }
class PresentStageGeometry : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString arabic READ arabic WRITE setArabic NOTIFY inputChanged)
  Q_PROPERTY(QString translation READ translation WRITE setTranslation NOTIFY inputChanged)
  Q_PROPERTY(bool showTranslation READ showTranslation WRITE setShowTranslation NOTIFY inputChanged)
  Q_PROPERTY(QString arabicFamily READ arabicFamily WRITE setArabicFamily NOTIFY inputChanged)
  Q_PROPERTY(QString translationFamily READ translationFamily WRITE setTranslationFamily NOTIFY inputChanged)
  Q_PROPERTY(double sizeFactor READ sizeFactor WRITE setSizeFactor NOTIFY inputChanged)

  Q_PROPERTY(QString shownArabic READ shownArabic NOTIFY layoutChanged)
  Q_PROPERTY(QString shownTranslation READ shownTranslation NOTIFY layoutChanged)
  Q_PROPERTY(bool translationShown READ translationShown NOTIFY layoutChanged)
  Q_PROPERTY(QFont arabicFont READ arabicFont NOTIFY layoutChanged)
  Q_PROPERTY(QFont translationFont READ translationFont NOTIFY layoutChanged)
  Q_PROPERTY(double arabicLineAdvance READ arabicLineAdvance NOTIFY layoutChanged)
  Q_PROPERTY(double translationLineAdvance READ translationLineAdvance NOTIFY layoutChanged)
  Q_PROPERTY(double arabicWidth READ arabicWidth NOTIFY layoutChanged)
  Q_PROPERTY(double translationWidth READ translationWidth NOTIFY layoutChanged)
  Q_PROPERTY(double gap READ gap NOTIFY layoutChanged)
  Q_PROPERTY(double insetX READ insetX NOTIFY layoutChanged)
  Q_PROPERTY(double insetY READ insetY NOTIFY layoutChanged)
  Q_PROPERTY(bool helpShown READ helpShown NOTIFY layoutChanged)

 public:
  explicit PresentStageGeometry(QQuickItem* parent = nullptr);

  QString arabic() const { return _arabic; }
  void setArabic(const QString& v) { change(_arabic, v); }
  QString translation() const { return _translation; }
  void setTranslation(const QString& v) { change(_translation, v); }
  bool showTranslation() const { return _showTranslation; }
  void setShowTranslation(bool v) { change(_showTranslation, v); }
  QString arabicFamily() const { return _arabicFamily; }
  void setArabicFamily(const QString& v) { change(_arabicFamily, v); }
  QString translationFamily() const { return _translationFamily; }
  void setTranslationFamily(const QString& v) { change(_translationFamily, v); }
  double sizeFactor() const { return _sizeFactor; }
  void setSizeFactor(double v) { change(_sizeFactor, v); }

  QString shownArabic() const { return _shown.arabic; }
  QString shownTranslation() const { return _shown.translation.value_or(QString()); }
  bool translationShown() const { return _layout.translationShown; }
  QFont arabicFont() const;
  QFont translationFont() const;
  double arabicLineAdvance() const { return _layout.arabicLineAdvance; }
  double translationLineAdvance() const { return _layout.translationLineAdvance; }
  double arabicWidth() const { return _layout.arabicWidth; }
  double translationWidth() const { return _layout.translationWidth; }
  double gap() const { return _layout.gap; }
  double insetX() const { return _layout.insetX; }
  double insetY() const { return _layout.insetY; }
  bool helpShown() const { return _layout.helpShown; }

  // Lays the inputs out now (the polish step does it before a frame; tests call it).
  Q_INVOKABLE void layoutNow();
  const present_stage::Layout& currentLayout() const { return _layout; }

 signals:
  void inputChanged();
  void layoutChanged();

 protected:
  void updatePolish() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  template <typename T>
  void change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit inputChanged();
    polish();
  }
  present_stage::Input input() const;

  QString _arabic;
  QString _translation;
  bool _showTranslation = true;
  QString _arabicFamily;
  QString _translationFamily;
  double _sizeFactor = 1.0;
  present_stage::Input _shown;
  present_stage::Layout _layout;
  bool _laidOut = false;
};
