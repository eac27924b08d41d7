/*
 * Builds what is shared for a verse: plain citation text, a file name, and a PNG card. Rendering
 * makes two passes: layout measures each block, moves y down and queues a drawing step with its
 * position already fixed; then an image of the resulting height is created, the background painted
 * and the queued steps run in order. Writing the file chains the rendering, encoding and an atomic
 * save, and stops at the first failure with an error text.
 */
#include "app/shared_ui/share_ayah.h"

#include "app/core/remote/http_client.h"
#include "app/core/util/assets.h"
#include "app/l10n/app_localizations.h"
#include "app/shared_ui/citations.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTextLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace {
bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }
}  // namespace

// The translation's name is passed on only when there is translation text for it to credit; a
// blank translation drops it.
QString formatCopyText(const SharePayload& p) {
  std::optional<QString> detail;
  if (p.translationName && !p.translationName->isEmpty() && !isBlank(p.translation)) detail = p.translationName;
  return citation::citeText(p.arabic, p.transliteration, p.translation, p.reference, detail);
}

// Works on a copy and only empties text fields, so the reference, source and translation name
// survive; the card then skips a cleared part together with its label and gaps.
SharePayload filteredPayload(const SharePayload& payload, bool arabic, bool transliteration, bool translation) {
  SharePayload out = payload;
  if (!arabic) out.arabic.clear();
  if (!transliteration) out.transliteration.clear();
  if (!translation) out.translation.clear();
  return out;
}

// Keeps ASCII letters and digits and turns each run of other characters into one underscore:
// "Al-Baqara 2:255" gives "tavrel-share-Al_Baqara_2_255.png". Path separators cannot get through,
// and a reference wholly in Arabic letters becomes a single underscore.
QString shareFileName(const QString& reference) {
  QString name;
  bool inRun = false;
  for (const QChar c : reference) {
    const ushort u = c.unicode();
    const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (keep) {
      name += c;
      inRun = false;
    } else if (!inRun) {
      name += u'_';
      inRun = true;
    }
  }
  return QStringLiteral("tavrel-share-") + name + QStringLiteral(".png");
}

QString shareText(const SharePayload& payload) { return payload.reference + QStringLiteral(" · ") + webDomain(); }

QString quranServiceDomain() { return QStringLiteral(TAVREL_QURAN_SERVICE_DOMAIN); }

QString quranSourceLabel() { return QStringLiteral("Tanzil · Uthmani · ") + quranServiceDomain(); }

QString readingLanguage(const QString& localeSetting, const QString& interfaceLanguage) {
  // An empty setting counts as "system": both follow the interface language, which falls back to
  // English when it has no canonical code.
  if (localeSetting == u"system" || localeSetting.isEmpty()) return interfaceReadingLanguage(interfaceLanguage);
  return AppLocalizations::canonicalLanguageCode(localeSetting);
}

QString readingLanguageOrEnglish(const QString& localeSetting) {
  return readingLanguage(localeSetting, QStringLiteral("en"));
}

QString interfaceReadingLanguage(const QString& interfaceLanguage) {
  const QString code = AppLocalizations::canonicalLanguageCode(interfaceLanguage);
  return code.isEmpty() ? QStringLiteral("en") : code;
}

std::optional<QRectF> ShareCardImage::block(const QString& name) const {
  for (const ShareCardBlock& b : blocks) {
    if (b.name == name) return b.rect;
  }
  return std::nullopt;
}

// ---- the image card ---------------------------------------------------------------------------

namespace {
const QColor kGround(0x0C, 0x0A, 0x09);
const QColor kInk(0xF5, 0xF5, 0xF4);
const QColor kMuted(0xA8, 0xA2, 0x9E);
const QColor kTeal(0x5E, 0xEA, 0xD4);
const QColor kLine(0x29, 0x25, 0x24);
constexpr qreal kSide = 72;
constexpr qreal kTop = 56;
constexpr qreal kBottom = 52;

QColor withAlpha(QColor c, qreal alpha) {
  c.setAlphaF(float(alpha));
  return c;
}

QFont cardFont(const QStringList& families, int px, int weight = QFont::Normal, qreal spacing = 0,
               bool italic = false) {
  QFont f;
  f.setFamilies(families);
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  f.setItalic(italic);
  if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}
QStringList serif() { return {QStringLiteral("serif"), QStringLiteral("Source Serif 4"), QStringLiteral("Georgia")}; }
QStringList mono() { return {QStringLiteral("monospace"), QStringLiteral("IBM Plex Mono"), QStringLiteral("Menlo")}; }
QStringList quranic() { return {QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")}; }

// A wrapped paragraph at a fixed line advance (font size × line height), laid out once and drawn
// later at its place.
struct Paragraph {
  // Shared because QTextLayout cannot be copied, while the drawing steps stored in std::function
  // need copyable captures.
  std::shared_ptr<QTextLayout> layout;
  qreal height = 0;
  QColor color;

  // Breaks the text into lines of the given width and sums their height without painting. Every
  // line advances by pixel size × lineHeight whatever its glyphs measure, so 54 px at 1.85 steps
  // 99.9 px and three lines take 299.7.
  Paragraph(const QString& text, const QFont& font, qreal width, qreal lineHeight, bool rtl, QColor ink,
            bool alignRight = false)
      : layout(std::make_shared<QTextLayout>(text, font)), color(ink) {
    QTextOption option(rtl || alignRight ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    const qreal advance = font.pixelSize() * lineHeight;
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      // The width has to be set before the height is read, as this call is what fits text into the
      // line.
      line.setLineWidth(width);
      // Centre the glyph box within the line's advance.
      line.setPosition(QPointF(0, y + (advance - line.height()) / 2));
      y += advance;
    }
    layout->endLayout();
    height = y;
  }
  void draw(QPainter& p, QPointF at) const {
    p.setPen(color);
    layout->draw(&p, at);
  }
};

bool hasArabicScript(const QString& text) {
  for (const QChar c : text) {
    if (c.script() == QChar::Script_Arabic) return true;
  }
  return false;
}

qreal lineBoxHeight(const QFont& f, qreal lineHeight = 0) {
  return lineHeight > 0 ? f.pixelSize() * lineHeight : QFontMetricsF(f).height();
}
}  // namespace

QImage ShareCard::logo() {
  // The product mark from the shipped assets, decoded and scaled once per assets folder (a card
  // is drawn on the GUI thread). A missing file leaves the tile empty rather than failing the card.
  static QString loadedFrom;
  static QImage scaled;
  const QString path = assetPath(QStringLiteral("branding/logo_sq.png"));
  // A failed load is remembered as a null image too, so a missing file is not read again until the
  // path changes.
  if (path != loadedFrom) {
    loadedFrom = path;
    const QImage image(path);
    scaled = image.isNull() ? QImage() : image.scaled(44, 44, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return scaled;
}

// Lays out and paints one card. The running y is the only link between sections: each starts where
// the last ended, adds its own gaps, and records its rectangle as a named block.
ShareCardImage ShareCard::render(const SharePayload& payload) {
  ShareCardImage out;
  const qreal contentWidth = width - 2 * kSide;
  // Drawing steps, each placed at the y where the layout pass put it.
  std::vector<std::function<void(QPainter&)>> steps;
  auto add = [&out](const QString& name, QRectF r) { out.blocks.append({name, r}); };
  qreal y = kTop;

  // 1. Header: logo, product name, reference in upper case at the far end.
  const QFont nameFont = cardFont(serif(), 26, QFont::DemiBold, -0.5);
  // Letter spacing would tear Arabic letters apart: an Arabic reference is set without it, right
  // to left.
  const bool arabicRef = hasArabicScript(payload.reference);
  const QFont refFont = cardFont(mono(), 14, QFont::Normal, arabicRef ? 0 : 2);
  const qreal headerHeight = std::max<qreal>(44, lineBoxHeight(nameFont));
  {
    const QString product = QStringLiteral("Tavrel");
    const qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(product);
    const qreal nameX = kSide + 44 + 14;
    // What is left after the 44 px logo, its 14 px gap, the product name and 24 px of air; never
    // below 0, so a long reference is elided instead of running into the name.
    const qreal refSpace = std::max<qreal>(0, contentWidth - (nameX - kSide) - nameWidth - 24);
    const QString ref = QFontMetricsF(refFont).elidedText(payload.reference.toUpper(), Qt::ElideRight, refSpace);
    const qreal top = y;
    // Steps capture by value because they run after these local scopes have ended.
    steps.push_back([=](QPainter& p) {
      p.drawImage(QRectF(kSide, top + (headerHeight - 44) / 2, 44, 44), logo());
      p.setFont(nameFont);
      p.setPen(kInk);
      p.drawText(QRectF(nameX, top, nameWidth + 4, headerHeight), Qt::AlignLeft | Qt::AlignVCenter, product);
      p.setFont(refFont);
      p.setPen(kMuted);
      // Right-to-left order would mirror AlignRight to the left; AlignAbsolute below keeps the
      // reference at the right edge.
      if (arabicRef) p.setLayoutDirection(Qt::RightToLeft);
      p.drawText(QRectF(kSide, top, contentWidth, headerHeight), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter,
                 ref);
      p.setLayoutDirection(Qt::LeftToRight);
    });
    add(QStringLiteral("header"), QRectF(kSide, top, contentWidth, headerHeight));
    y += headerHeight;
  }

  // 2. Short teal rule.
  y += 36;
  {
    const QRectF r(kSide, y, 42, 1);
    steps.push_back([=](QPainter& p) { p.fillRect(r, withAlpha(kTeal, 0.55)); });
    add(QStringLiteral("rule"), r);
    y += 1 + 24;
  }

  // Decided once, since these flags also choose the separators and gaps between the parts; text of
  // only spaces counts as absent.
  const bool hasArabic = !isBlank(payload.arabic);
  const bool hasTranslit = !isBlank(payload.transliteration);
  const bool hasTranslation = !isBlank(payload.translation);

  // 3. Arabic, right to left.
  if (hasArabic) {
    const Paragraph para(payload.arabic, cardFont(quranic(), 54), contentWidth, 1.85, true, kInk);
    const qreal top = y;
    steps.push_back([=](QPainter& p) { para.draw(p, QPointF(kSide, top)); });
    add(QStringLiteral("arabic"), QRectF(kSide, top, contentWidth, para.height));
    y += para.height;
  }

  // 4. A rule fading in and out under the Arabic when more text follows.
  if (hasArabic && (hasTranslit || hasTranslation)) {
    // Takes 28 + 1 + 22 = 51 px; a card with Arabic alone goes straight to the footer gap.
    y += 28;
    const QRectF r(kSide, y, contentWidth, 1);
    steps.push_back([=](QPainter& p) {
      QLinearGradient g(r.topLeft(), r.topRight());
      g.setColorAt(0, withAlpha(kLine, 0));
      g.setColorAt(0.3, kLine);
      g.setColorAt(0.7, kLine);
      g.setColorAt(1, withAlpha(kLine, 0));
      p.fillRect(r, g);
    });
    add(QStringLiteral("fade-rule"), r);
    y += 1 + 22;
  }

  const QFont labelFont = cardFont(mono(), 12, QFont::Normal, 2);
  // Captures by reference so that each call moves the shared y down by the label and 10 px; the
  // step inside still copies its values.
  auto label = [&](const QString& name, const QString& text, QColor color) {
    const qreal h = lineBoxHeight(labelFont);
    const QRectF r(kSide, y, contentWidth, h);
    steps.push_back([=](QPainter& p) {
      p.setFont(labelFont);
      p.setPen(color);
      p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
    });
    add(name, r);
    y += h + 10;
  };

  // 5. Transliteration.
  if (hasTranslit) {
    label(QStringLiteral("transliteration-label"), QStringLiteral("— TRANSLITERATION"), kMuted);
    const Paragraph para(payload.transliteration, cardFont(serif(), 22, QFont::Normal, 0, true), contentWidth, 1.55,
                         false, kMuted);
    const qreal top = y;
    steps.push_back([=](QPainter& p) { para.draw(p, QPointF(kSide, top)); });
    add(QStringLiteral("transliteration"), QRectF(kSide, top, contentWidth, para.height));
    y += para.height;
    if (hasTranslation) y += 24;
  }

  // 6. Translation.
  if (hasTranslation) {
    label(QStringLiteral("translation-label"), QStringLiteral("— TRANSLATION"), kTeal);
    const Paragraph para(payload.translation, cardFont(serif(), 26), contentWidth, 1.5, false, kInk);
    const qreal top = y;
    steps.push_back([=](QPainter& p) { para.draw(p, QPointF(kSide, top)); });
    add(QStringLiteral("translation"), QRectF(kSide, top, contentWidth, para.height));
    y += para.height;
  }

  // 7. Rule across the content.
  y += 44;
  {
    const QRectF r(kSide, y, contentWidth, 1);
    steps.push_back([=](QPainter& p) { p.fillRect(r, kLine); });
    add(QStringLiteral("footer-rule"), r);
    y += 1 + 24;
  }

  // 8. Footer: "SHARED FROM" and the domain at the start, the source at the end, bottoms aligned.
  {
    const QFont fromFont = cardFont(mono(), 13, QFont::Normal, 2);
    const QFont domainFont = cardFont(serif(), 26, QFont::DemiBold, -0.3);
    const QString domain = webDomain();
    const qreal fromH = lineBoxHeight(fromFont);
    const qreal domainH = lineBoxHeight(domainFont);
    const qreal domainW = QFontMetricsF(domainFont).horizontalAdvance(domain) + 4;
    const qreal startW = std::max(QFontMetricsF(fromFont).horizontalAdvance(QStringLiteral("SHARED FROM")), domainW);
    const qreal startH = fromH + 8 + domainH;
    qreal sourceH = 0;
    std::optional<Paragraph> source;
    if (!isBlank(payload.source)) {
      // If the content is 900 px wide and the start column 250, the source gets 900 − 250 − 32 =
      // 618 px; the floor of 120 keeps a usable wrapping width beside a very wide domain.
      const qreal sourceWidth = std::max<qreal>(120, contentWidth - startW - 32);
      source.emplace(payload.source.toUpper(), cardFont(mono(), 12, QFont::Normal, 1.8), sourceWidth, 1.7, false,
                     kMuted, true);
      sourceH = source->height;
    }
    // The taller side sets the row, and both sides are then placed upwards from its bottom: a 50
    // px start column beside a 60 px source begins 10 px below the row's top.
    const qreal rowH = std::max(startH, sourceH);
    const qreal top = y;
    const qreal bottom = top + rowH;
    steps.push_back([=](QPainter& p) {
      p.setFont(fromFont);
      p.setPen(kMuted);
      p.drawText(QRectF(kSide, bottom - startH, startW, fromH), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("SHARED FROM"));
      p.setFont(domainFont);
      p.setPen(kInk);
      p.drawText(QRectF(kSide, bottom - domainH, domainW, domainH), Qt::AlignLeft | Qt::AlignVCenter, domain);
    });
    add(QStringLiteral("footer"), QRectF(kSide, top, contentWidth, rowH));
    if (source) {
      const qreal sourceWidth = source->layout->lineAt(0).width();
      const QRectF r(kSide + contentWidth - sourceWidth, bottom - sourceH, sourceWidth, sourceH);
      // Copied out of the optional so that the step owns its paragraph; the copy shares the same
      // layout.
      const Paragraph para = *source;
      steps.push_back([=](QPainter& p) { para.draw(p, r.topLeft()); });
      add(QStringLiteral("source"), r);
    }
    y = bottom;
  }
  y += kBottom;

  // Holds the uncapped height, so a caller can tell that a card was cut: the image stops at
  // maxHeight and whatever lies below it is not painted.
  out.contentHeight = y;
  const int h = int(std::min<qreal>(std::ceil(y), maxHeight));
  QImage image(width, h, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(1);
  image.fill(kGround);
  {
    // The inner scope ends the painter before the image is moved out below.
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Teal glow centred a tenth of the height below the top.
    QRadialGradient glow(QPointF(width / 2.0, h * 0.1), width * 0.9);
    glow.setColorAt(0, withAlpha(kTeal, 0.06));
    glow.setColorAt(0.6, withAlpha(kTeal, 0));
    glow.setColorAt(1, withAlpha(kTeal, 0));
    p.fillRect(QRectF(0, 0, width, h), glow);
    // The word Allah as a watermark, its box reaching 120 px past the right and 200 px past the
    // bottom edge.
    {
      const QFont mark = cardFont(quranic(), 900);
      const QString word = QStringLiteral("ٱللَّه");
      const QFontMetricsF fm(mark);
      const qreal w = fm.horizontalAdvance(word);
      const QRectF box(width + 120 - w, h + 200 - fm.height(), w, fm.height());
      p.setFont(mark);
      p.setPen(withAlpha(kTeal, 0.05));
      p.setLayoutDirection(Qt::RightToLeft);
      p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, word);
      p.setLayoutDirection(Qt::LeftToRight);
    }
    // Frame 28 px inside the edges.
    p.setPen(QPen(withAlpha(kInk, 0.06), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel offsets put the 1 px pen on whole pixels: on a 1000 px side the lines run at 28.5
    // and 28.5 + 943 = 971.5, the same distance from both edges.
    p.drawRect(QRectF(28.5, 28.5, width - 57, h - 57));
    for (const auto& step : steps) step(p);
  }
  out.image = std::move(image);
  return out;
}

QByteArray encodeSharePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Quality 89 is zlib level 1: far faster than the default level at a similar size for a card
  // that is mostly flat ground.
  writer.setQuality(89);
  // The fill made every pixel opaque, so dropping the alpha channel loses nothing of a card; an
  // empty array reports failure.
  if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) return {};
  return bytes;
}

// Fills the result as far as it gets: path is set only after the commit, while png stays set when
// just the file could not be written. A non-empty path therefore means the file is complete.
ShareImageFile writeShareImage(const SharePayload& payload, const QString& folder) {
  ShareImageFile out;
  if (folder.isEmpty()) {
    out.error = QStringLiteral("no private temporary folder");
    return out;
  }
  const ShareCardImage card = ShareCard::render(payload);
  out.png = encodeSharePng(card.image);
  if (out.png.isEmpty()) {
    out.error = QStringLiteral("the image could not be encoded");
    return out;
  }
  // References that reduce to the same name share one file, and a later card replaces the earlier
  // one.
  const QString path = QDir(folder).filePath(shareFileName(payload.reference));
  // Data goes to a temporary file and takes the final name at commit; leaving early discards it,
  // so a half-written card never appears under that name.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    out.error = file.errorString();
    return out;
  }
  if (file.write(out.png) != out.png.size() || !file.commit()) {
    out.error = file.errorString();
    return out;
  }
  out.path = path;
  return out;
}
