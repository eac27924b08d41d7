#pragma once

#include <QFont>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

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
// (lines × size × lineHeight), to a quarter pixel; `kSmallestPx` when not even that fits,
// `nominal` itself when it fits. The size is found by bisection over an estimate (the words
// measured once, broken greedily at each size) and confirmed by bisection over `QTextLayout`,
// which usually takes two layouts.
double fitSize(const QString& text, const QStringList& families, double nominal, double width, double maxHeight,
               double lineHeight);

// The whole block for a stage. Results are kept (the last 64 inputs), so going back and forth
// or a resize back measures nothing again.
Layout layout(const Input& input);

// Text layouts measured so far in this process (tests and benchmarks count them).
int measuredLayouts();
void clearCache();

}  // namespace present_stage

// One block of texts the stage can show: an ayah's Arabic and translation with the sizes fitted
// for them. Its values change together, only when the block is given another ayah.
class PresentStageBlock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the stage's geometry owns its blocks")
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(QString arabic READ arabic NOTIFY changed)
  Q_PROPERTY(QString translation READ translation NOTIFY changed)
  Q_PROPERTY(bool translationShown READ translationShown NOTIFY changed)
  Q_PROPERTY(QFont arabicFont READ arabicFont NOTIFY changed)
  Q_PROPERTY(QFont translationFont READ translationFont NOTIFY changed)
  Q_PROPERTY(double arabicLineAdvance READ arabicLineAdvance NOTIFY changed)
  Q_PROPERTY(double translationLineAdvance READ translationLineAdvance NOTIFY changed)
  Q_PROPERTY(double arabicWidth READ arabicWidth NOTIFY changed)
  Q_PROPERTY(double translationWidth READ translationWidth NOTIFY changed)
  Q_PROPERTY(double gap READ gap NOTIFY changed)

 public:
  using QObject::QObject;

  // What the block holds: nothing yet, or these inputs laid out.
  const std::optional<present_stage::Input>& input() const { return _input; }
  void hold(const present_stage::Input& input, const present_stage::Layout& layout);
  bool shown() const { return _shown; }
  void setShown(bool shown);

  QString arabic() const { return _input ? _input->arabic : QString(); }
  QString translation() const { return _input ? _input->translation.value_or(QString()) : QString(); }
  bool translationShown() const { return _layout.translationShown; }
  QFont arabicFont() const;
  QFont translationFont() const;
  double arabicLineAdvance() const { return _layout.arabicLineAdvance; }
  double translationLineAdvance() const { return _layout.translationLineAdvance; }
  double arabicWidth() const { return _layout.arabicWidth; }
  double translationWidth() const { return _layout.translationWidth; }
  double gap() const { return _layout.gap; }

 signals:
  void changed();
  void shownChanged();

 private:
  std::optional<present_stage::Input> _input;
  present_stage::Layout _layout;
  bool _shown = false;
};

// The stage's geometry for QML: an invisible item the size of the stage whose outputs the texts
// bind to. A change of any input is laid out once before the next frame (the item's polish).
// The texts live in three blocks: the one shown and the ayahs a move would show next, which are
// given their texts after the frame (`upcoming`), so the texts of a move forward or back are
// already laid out and the move only shows another block.
//
//   PresentStageGeometry { id: geo; anchors.fill: parent; arabic: ...; translation: ...;
//                          showTranslation: ...; arabicFamily: ...; sizeFactor: ...; upcoming: ... }
//   Repeater { model: geo.blocks
//              Column { required property PresentStageBlock modelData; visible: modelData.shown
//                       Text { text: modelData.arabic; font: modelData.arabicFont; ... } } }
class PresentStageGeometry : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString arabic READ arabic WRITE setArabic NOTIFY inputChanged)
  Q_PROPERTY(QString translation READ translation WRITE setTranslation NOTIFY inputChanged)
  Q_PROPERTY(bool showTranslation READ showTranslation WRITE setShowTranslation NOTIFY inputChanged)
  Q_PROPERTY(QString arabicFamily READ arabicFamily WRITE setArabicFamily NOTIFY inputChanged)
  Q_PROPERTY(QString translationFamily READ translationFamily WRITE setTranslationFamily NOTIFY inputChanged)
  Q_PROPERTY(double sizeFactor READ sizeFactor WRITE setSizeFactor NOTIFY inputChanged)
  // Texts laid out ahead once a layout is done, as pairs of Arabic and translation (the ayahs a
  // move would show next), so the move finds its fit kept.
  Q_PROPERTY(QStringList upcoming READ upcoming WRITE setUpcoming NOTIFY upcomingChanged)
  // The three blocks of texts (PresentStageBlock), one of them shown once laid out.
  Q_PROPERTY(QQmlListProperty<PresentStageBlock> blocks READ blocks CONSTANT)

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
  QStringList upcoming() const { return _upcoming; }
  void setUpcoming(const QStringList& texts);
  QQmlListProperty<PresentStageBlock> blocks();
  const std::array<PresentStageBlock*, 3>& blockList() const { return _blocks; }
  PresentStageBlock* shownBlock() const;

  double insetX() const { return _layout.insetX; }
  double insetY() const { return _layout.insetY; }
  bool helpShown() const { return _layout.helpShown; }

  // Lays the inputs out now (the polish step does it before a frame; tests call it).
  Q_INVOKABLE void layoutNow();
  // Lays the upcoming texts out with the current inputs (from the event loop after a layout).
  void layOutUpcoming();
  const present_stage::Layout& currentLayout() const { return _layout; }

 signals:
  void inputChanged();
  void upcomingChanged();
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
  void scheduleUpcoming();
  // The inputs of the upcoming texts laid out as `base`.
  std::vector<present_stage::Input> upcomingInputs(const present_stage::Input& base) const;
  // The block that holds `in`, else one given it that holds none of `keep` and is not shown
  // (unless `replacingShown`, and then only when no other is free); none when no block is free for
  // an upcoming text.
  PresentStageBlock* place(const present_stage::Input& in, const std::vector<present_stage::Input>& keep,
                           bool replacingShown);

  QString _arabic;
  QString _translation;
  bool _showTranslation = true;
  QString _arabicFamily;
  QString _translationFamily;
  double _sizeFactor = 1.0;
  present_stage::Input _shown;
  present_stage::Layout _layout;
  bool _laidOut = false;
  QStringList _upcoming;
  bool _upcomingScheduled = false;
  std::array<PresentStageBlock*, 3> _blocks{};
};
