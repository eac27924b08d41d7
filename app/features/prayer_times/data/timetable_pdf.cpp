/*
 * Lays the month's rows out on A4 pages and can deliver the result as PDF bytes. timetablePdf
 * opens a writer over a byte array and passes it to paintTimetable, which takes any paged device,
 * so a printer gets the same layout. Fonts, heights and column widths are worked out once, before
 * the page loop. Each page then draws its own header, column heads and footer, while one row index
 * runs on from page to page. Failures come back as false or an empty array, with the reason in
 * `error` if the caller gave one.
 */
#include "app/features/prayer_times/data/timetable_pdf.h"

#include "app/core/remote/http_client.h"
#include "app/core/util/assets.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>

namespace {

// Drawing units per inch of the PDF: fine enough that glyph positions are not rounded to whole
// points.
constexpr int kResolution = 720;

// Family names as Qt reports them after loading the files; an empty one marks a file that did not
// load.
struct Fonts {
  QString regular;
  QString bold;
};

// Registers Amiri Regular and Bold once; empty families when a file is missing.
const Fonts& amiri() {
  // A static local runs its initialiser on the first call and keeps the result, so a failed load
  // is remembered too and is not tried again while the program runs.
  static const Fonts fonts = [] {
    Fonts f;
    const auto family = [](const char* file) {
      const int id = QFontDatabase::addApplicationFont(assetPath(QString::fromLatin1(file)));
      // addApplicationFont gives -1 on failure. The empty list and value(0) then turn that into an
      // empty name, without an out-of-range access.
      const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
      return families.value(0);
    };
    f.regular = family("assets/fonts/Amiri-Regular.ttf");
    f.bold = family("assets/fonts/Amiri-Bold.ttf");
    return f;
  }();
  return fonts;
}

QFont font(const QString& family, double points, bool bold) {
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  // Amiri swaps Latin punctuation for contextual forms that have no character of their own, so
  // "tavrel.app" would extract as "tavrel app"; Latin text is set without shaping (Arabic still
  // is shaped).
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

}  // namespace

bool paintTimetable(QPagedPaintDevice& device, const std::vector<TimetableRow>& rows, const QString& language,
                    const std::optional<QString>& mosqueName, const QString& methodLabel, const QString& placeText,
                    const QString& title, QString* error) {
  // Returns false so that an error path can record its reason and leave in one statement.
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const Fonts& fonts = amiri();
  if (fonts.regular.isEmpty() || fonts.bold.isEmpty()) return fail(QStringLiteral("the Amiri fonts are missing"));
  // Device units per point. At the writer's 720 units per inch this is 10, so pt(6) is 60 units; a
  // printer brings its own resolution, and the layout scales with it.
  const double unit = device.logicalDpiY() / 72.0;
  const auto pt = [unit](double points) { return points * unit; };

  const bool rtl = language == u"ar";
  const bool withImsak = timetableHasImsak(rows);
  const QStringList heads = timetableColumns(language, withImsak);
  const QString domain = webDomain();
  // A name of spaces alone counts as no name, so it leaves no blank line in the header.
  const bool hasMosque = mosqueName && !mosqueName->trimmed().isEmpty();

  // The layout has to be in place before the painter begins, because a started page keeps its size
  // and margins. The width and height read below depend on it as well.
  device.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(32, 32, 32, 28), QPageLayout::Point));
  QPainter p;
  if (!p.begin(&device)) return fail(QStringLiteral("cannot start the document"));
  p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);

  const QFont mosqueFont = font(fonts.bold, 18, true);
  // Without a mosque name the title is the top line and takes the larger size.
  const QFont titleFont = font(fonts.bold, hasMosque ? 13 : 18, true);
  const QFont lineFont = font(fonts.regular, 10, false);
  const QFont footFont = font(fonts.regular, 8, false);
  const QFont headFont = font(fonts.bold, 9, true);
  const QFont bodyFont = font(fonts.regular, 9, false);

  // Width and height cover the area inside the margins, so (0, 0) is the inner corner. A4 leaves
  // about 595 - 64 = 531 pt of width.
  const double width = device.width();
  const double height = device.height();
  // Measured against the painter's device, so the heights are in the same units as the drawing;
  // screen metrics would have another scale.
  const auto lineHeight = [&p](const QFont& f) { return QFontMetricsF(f, p.device()).height(); };

  // Header block height, footer height, row heights.
  const double headerHeight =
      (hasMosque ? lineHeight(mosqueFont) : 0) + lineHeight(titleFont) + pt(2) + lineHeight(lineFont) + pt(10);
  const double footerHeight = lineHeight(footFont) + pt(6);
  const double headRowHeight = lineHeight(headFont) + pt(6);
  const double rowHeight = lineHeight(bodyFont) + pt(6);
  const double tableSpace = height - headerHeight - footerHeight - headRowHeight;
  // Cuts down to whole rows, so no row is split between pages. The minimum of 1 keeps the division
  // below from dividing by zero.
  const int perPage = std::max(1, int(tableSpace / rowHeight));
  // Rounds up: 31 rows at 30 per page give (31 + 29) / 30 = 2 pages. With no rows the sum gives 0,
  // and the minimum still yields one page with header and footer.
  const int pages = std::max(1, int((rows.size() + std::size_t(perPage) - 1) / std::size_t(perPage)));

  // Column widths: the date and the Hijri date wider, the times in equal shares.
  const double dateWidth = pt(62);
  const double hijriWidth = pt(108);
  // Six time columns, or seven with Imsak. At 531 pt wide, 361 pt remain after the two date
  // columns, about 60 pt or 52 pt for each time.
  const int timeColumns = int(heads.size()) - 2;
  const double timeWidth = (width - dateWidth - hijriWidth) / timeColumns;
  QList<double> widths{dateWidth, hijriWidth};
  for (int i = 0; i < timeColumns; ++i) widths << timeWidth;

  // A cell's rectangle, the first column at the start side (the right in Arabic).
  const auto cellRect = [&](int column, double top, double h) {
    double x = 0;
    for (int i = 0; i < column; ++i) x += widths[i];
    const double w = widths[column];
    // Mirrors the position in Arabic: column 0 has x = 0 and so ends at the right edge, and later
    // columns run leftwards.
    return rtl ? QRectF(width - x - w, top, w, h) : QRectF(x, top, w, h);
  };
  // Draws with the painter's current font and pen, so the caller sets both first.
  const auto drawCells = [&](const QStringList& cells, double top, double h) {
    QTextOption centred(Qt::AlignCenter);
    centred.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    centred.setWrapMode(QTextOption::NoWrap);
    for (int c = 0; c < cells.size() && c < widths.size(); ++c) {
      // The 3 pt taken off above and below match the 6 pt added to the row heights, which leaves
      // exactly one line of text.
      p.drawText(cellRect(c, top, h).adjusted(pt(4), pt(3), -pt(4), -pt(3)), cells[c], centred);
    }
  };
  // Returns the line's height so that the caller can move down by it. The font and pen it sets
  // stay on the painter.
  const auto drawLine = [&](const QString& text, const QFont& f, const QColor& colour, double top, Qt::Alignment side) {
    p.setFont(f);
    p.setPen(colour);
    QTextOption option(side | Qt::AlignTop);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const double h = lineHeight(f);
    p.drawText(QRectF(0, top, width, h), text, option);
    return h;
  };
  const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
  const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;

  // Counts over the whole document, not per page, so each page goes on where the last one stopped.
  std::size_t next = 0;
  for (int page = 1; page <= pages; ++page) {
    // Beginning the painter already opened the first page; asking for one there would leave a
    // blank sheet in front.
    if (page > 1 && !device.newPage()) {
      p.end();
      return fail(QStringLiteral("cannot add a page"));
    }
    double y = 0;
    if (hasMosque) y += drawLine(mosqueName->trimmed(), mosqueFont, Qt::black, y, start);
    y += drawLine(title, titleFont, Qt::black, y, start) + pt(2);
    y += drawLine(placeText + QStringLiteral(" · ") + methodLabel, lineFont, QColor(0x61, 0x61, 0x61), y, start);
    y += pt(10);

    p.fillRect(QRectF(0, y, width, headRowHeight), QColor(0xEE, 0xEE, 0xEE));
    // The place line above left its own font and grey pen on the painter, so both are set again
    // before the heads.
    p.setFont(headFont);
    p.setPen(Qt::black);
    drawCells(heads, y, headRowHeight);
    y += headRowHeight;

    p.setFont(bodyFont);
    for (int i = 0; i < perPage && next < rows.size(); ++i, ++next) {
      // Shading follows the index in the month, so the pattern does not restart on a new page. The
      // band is filled before the text, which would otherwise be covered.
      if (next % 2 == 1) p.fillRect(QRectF(0, y, width, rowHeight), QColor(0xFA, 0xFA, 0xFA));
      p.setPen(Qt::black);
      drawCells(timetableCells(rows[next], language, withImsak), y, rowHeight);
      y += rowHeight;
    }

    // Placed from the bottom edge, so a short last page has its footer at the same height as a
    // full one.
    const double footTop = height - lineHeight(footFont);
    drawLine(domain, footFont, QColor(0x75, 0x75, 0x75), footTop, start);
    drawLine(QString::number(page) + u'/' + QString::number(pages), footFont, QColor(0x75, 0x75, 0x75), footTop, end);
  }
  // Ending the painter completes the document, so a failure can still show up here after the
  // drawing went through.
  if (!p.end()) return fail(QStringLiteral("cannot finish the document"));
  return true;
}

QByteArray timetablePdf(const std::vector<TimetableRow>& rows, const QString& language,
                        const std::optional<QString>& mosqueName, const QString& methodLabel, const QString& placeText,
                        const QString& title, QString* error) {
  QByteArray bytes;
  {
    // The inner scope closes the writer and then the buffer, both of which work on `bytes`, before
    // the array is edited below.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Set before painting, since paintTimetable derives its units from the device's resolution.
    writer.setResolution(kResolution);
    writer.setTitle(title);
    writer.setCreator(webDomain());
    if (!paintTimetable(writer, rows, language, mosqueName, methodLabel, placeText, title, error)) return {};
  }
  // Qt 6.4's writer rounds page sizes to whole points (A4 becomes 595 × 842). The page box is
  // written with six decimals, so the exact A4 box has the same length and the file's offsets stay
  // right; the drawing is unchanged (0.11 pt lower against the top edge).
  const QByteArray rounded("/MediaBox [0 0 595.000000 842.000000]");
  const QByteArray exact("/MediaBox [0 0 595.280000 841.890000]");
  static_assert(sizeof("/MediaBox [0 0 595.000000 842.000000]") == sizeof("/MediaBox [0 0 595.280000 841.890000]"));
  // Replaces the box of each page. Where the writer gave another box, nothing matches and the
  // bytes stay as they are.
  bytes.replace(rounded, exact);
  return bytes;
}
