// Every built screen in English, Indonesian and Arabic at 360, 500, 800 and 1400 px: a shown text
// must fit its box uncut (unless it is a preview), stay inside the window or the area that clips
// it (unless that area scrolls sideways), and not lie on another text of the same layer; in Arabic
// a shown text has no Western digit and no Latin word beyond transliteration, names and codes.
#include "app/app.h"
#include "app/core/routing/route_table.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/util/assets.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

extern void qml_register_types_Tavrel();

namespace {

// The locations to open: each route of the table with a screen, its parameters filled in.
QStringList builtLocations() {
  const QMap<QString, QString> filled = {
      {"/surah/:n", "/surah/36"},
      {"/dua/:catId", "/dua/morning"},
      {"/dua/:catId/:itemIdx", "/dua/morning/0"},
      {"/prophets/:id", "/prophets/adam"},
      {"/seerah/:number", "/seerah/1"},
      {"/shalat/:id", "/shalat/wudu"},
      {"/playlists/:id", "/playlists/none"},
      {"/hadith/:packId", "/hadith/hadith.bukhari?title=%D8%A7%D9%84%D8%A8%D8%AE%D8%A7%D8%B1%D9%8A"}};
  QStringList out;
  for (const RouteSpec& route : RouteTable::routes()) {
    if (!route.qml) continue;
    const QString pattern = QString::fromLatin1(route.pattern);
    // The splash leaves by itself; the full-screen board and the presentation have their own tests.
    if (pattern == u"/splash" || pattern == u"/masjid-display" || pattern == u"/quran/present") continue;
    if (pattern.contains(u':') && !filled.contains(pattern)) continue;
    out << filled.value(pattern, pattern);
  }
  return out;
}

// Latin words an Arabic screen may show: acronyms and codes (MWL, USD, PDF, QR), the names of
// products and companies that are written so, language names in their own language, addresses,
// and the test's own place. Anything else in Latin letters is a word the interface forgot.
bool latinWordAllowed(const QString& word) {
  static const QRegularExpression acronym(QStringLiteral("^[A-Z]{2,6}$"));
  static const QRegularExpression address(QStringLiteral("^[\\w.+-]+@[\\w.-]+$|^[\\w-]+(\\.[\\w-]+)+$|^v$"));
  static const QStringList names = {QStringLiteral("Tavrel"),       QStringLiteral("PayPal"),
                                    QStringLiteral("Outlook"),      QStringLiteral("Google"),
                                    QStringLiteral("Apple"),        QStringLiteral("Adobe"),
                                    QStringLiteral("English"),      QStringLiteral("Bahasa"),
                                    QStringLiteral("Indonesia"),    QStringLiteral("Jakarta"),
                                    QStringLiteral("GeoNames"),     QStringLiteral("Tanzil"),
                                    QStringLiteral("Project"),      QStringLiteral("EQuran"),
                                    QStringLiteral("Quran"),        QStringLiteral("Cloud"),
                                    QStringLiteral("Al"),           QStringLiteral("Amiri"),
                                    QStringLiteral("Scheherazade"), QStringLiteral("New"),
                                    QStringLiteral("Source"),       QStringLiteral("Serif"),
                                    QStringLiteral("Inter"),        QStringLiteral("Plex"),
                                    QStringLiteral("Mono"),         QStringLiteral("Sekhudin"),
                                    QStringLiteral("quran"),        QStringLiteral("pack"),
                                    QStringLiteral("hadith"),       QStringLiteral("api"),
                                    QStringLiteral("adhan"),        QStringLiteral("npm"),
                                    QStringLiteral("en"),           QStringLiteral("transliteration"),
                                    QStringLiteral("Kemenag"),      QStringLiteral("backup"),
                                    QStringLiteral("tavrel"),       QStringLiteral("qālū"),
                                    QStringLiteral("yaṣna‘ūn"),     QStringLiteral("Qur’an"),
                                    QStringLiteral("Esc")};
  return acronym.match(word).hasMatch() || address.match(word).hasMatch() || names.contains(word);
}

// The words of `text` in Latin letters that are none of the allowed ones.
QStringList strayLatinWords(const QString& text) {
  static const QRegularExpression word(QStringLiteral("[\\w.@+’‘ʿʾ-]*[A-Za-z][\\w.@+’‘ʿʾ-]*"),
                                       QRegularExpression::UseUnicodePropertiesOption);
  QStringList stray;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    QString w = it.next().captured();
    while (w.endsWith(u'.') || w.endsWith(u'-')) w.chop(1);
    const QStringList parts = w.split(u'-', Qt::SkipEmptyParts);
    if (!latinWordAllowed(w) && !std::all_of(parts.begin(), parts.end(), latinWordAllowed)) stray << w;
  }
  return stray;
}

// Screens whose texts come from content that has no Arabic edition yet (the prophets' and the
// seerah's narratives, the wisdom stories, the schools of law, the Indonesian fatwa index): their
// Arabic screens are checked for fit, not for script.
bool contentWithoutArabic(const QString& location) {
  static const QStringList routes = {QStringLiteral("/prophets"), QStringLiteral("/narratives"),
                                     QStringLiteral("/seerah"),   QStringLiteral("/stories"),
                                     QStringLiteral("/fiqh"),     QStringLiteral("/fatwa")};
  return std::any_of(routes.begin(), routes.end(),
                     [&location](const QString& r) { return location == r || location.startsWith(r + u'/'); });
}

struct Fault {
  QString location;
  QString what;
};

// One pass over a shown screen.
class Sweep {
 public:
  Sweep(QString where, QString location, bool arabic, QSizeF window)
      : _where(std::move(where)), _location(std::move(location)), _arabic(arabic), _window(window) {}

  // An item (or an ancestor) may say what its text is: `transliteration` (Arabic words in Latin
  // letters, shown beside or for the Arabic) or `preview` (the start of a longer text, cut on
  // purpose at the line's end).
  void walk(QQuickItem* item, QRectF clip, const QQuickItem* layer, bool sideways, bool latin = false,
            bool preview = false) {
    if (!item->isVisible() || item->opacity() < 0.01) return;
    latin = latin || item->property("transliteration").toBool();
    preview = preview || item->property("preview").toBool();
    if (item->clip() || item->inherits("QQuickFlickable")) {
      clip &= item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
      layer = item;
      sideways = item->inherits("QQuickFlickable") && item->property("contentWidth").toReal() > item->width() + 1;
    }
    if (item->inherits("QQuickPopupItem")) layer = item;
    if (clip.isEmpty()) return;
    if (item->inherits("QQuickText")) text(item, clip, layer, sideways, latin, preview);
    for (QQuickItem* child : item->childItems()) walk(child, clip, layer, sideways, latin, preview);
  }

  // Texts of one layer lying on each other.
  void overlaps() {
    for (size_t i = 0; i < _shown.size(); ++i) {
      for (size_t j = i + 1; j < _shown.size(); ++j) {
        const Shown& a = _shown[i];
        const Shown& b = _shown[j];
        if (a.layer != b.layer) continue;
        const QRectF both = a.rect & b.rect;
        if (both.width() > 2 && both.height() > 2) fault(a.item, QStringLiteral("lies on \"%1\"").arg(label(b.item)));
      }
    }
  }

  std::vector<Fault> faults;

 private:
  struct Shown {
    const QQuickItem* item;
    const QQuickItem* layer;
    QRectF rect;
  };

  static QString label(const QQuickItem* item) { return item->property("text").toString().left(40); }

  void fault(const QQuickItem* item, const QString& what) {
    // The nearest named ancestor tells where the text is.
    QString in;
    for (const QQuickItem* p = item; p && in.isEmpty(); p = p->parentItem()) in = p->objectName();
    faults.push_back({_where, QStringLiteral("\"%1\" %2 (in %3)").arg(label(item), what, in)});
  }

  void text(QQuickItem* item, const QRectF& clip, const QQuickItem* layer, bool sideways, bool latin, bool preview) {
    QString shown = item->property("text").toString();
    if (item->property("textFormat").toInt() != 0) shown.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    if (shown.trimmed().isEmpty()) return;
    const QRectF box = item->boundingRect();
    const QRectF painted = item->mapRectToScene(box);
    const QRectF inside = painted & clip;
    if (inside.isEmpty()) return;  // scrolled away
    if (item->property("truncated").toBool() && !preview) fault(item, QStringLiteral("is cut short"));
    if (!item->clip() && (box.left() < -1.5 || box.right() > item->width() + 1.5)) {
      fault(item, QStringLiteral("is wider than its box (%1 > %2)").arg(box.width()).arg(item->width()));
    }
    if (!sideways && (painted.left() < clip.left() - 1.5 || painted.right() > clip.right() + 1.5)) {
      fault(item, QStringLiteral("is cut at the side"));
    }
    if (painted.bottom() > _window.height() + 1.5 && layer == nullptr)
      fault(item, QStringLiteral("is below the window"));
    // Icons are glyphs of the icon font: not words.
    const bool icon = item->property("font").value<QFont>().family().contains(QStringLiteral("Material"));
    if (_arabic && !icon && !contentWithoutArabic(_location)) {
      static const QRegularExpression western(QStringLiteral("[0-9]"));
      if (shown.contains(western)) fault(item, QStringLiteral("has Western digits"));
      const QStringList stray = latin ? QStringList() : strayLatinWords(shown);
      if (!stray.isEmpty()) fault(item, QStringLiteral("has Latin words: ") + stray.join(u' '));
    }
    if (!icon) _shown.push_back({item, layer, inside});
  }

  QString _where;
  QString _location;
  bool _arabic;
  QSizeF _window;
  std::vector<Shown> _shown;
};

}  // namespace

class TestScreenSizes : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The screens' own diagnostics (no network, no sound server here) would bury the faults.
    QLoggingCategory::setFilterRules(QStringLiteral("tavrel.*=false\nqt.multimedia.*=false"));
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  }

  void everyScreenFitsEveryWidth_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "id", "ar"}) QTest::newRow(language) << QString::fromLatin1(language);
  }

  void everyScreenFitsEveryWidth() {
    QFETCH(QString, language);
    QTemporaryDir dir;
    StateContainer container;
    test_app::useFolders(container, dir.path());
    test_app::useClock(container, [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    StateContainer::setInstance(&container);
    container.read(settingsControllerProvider)->mutate([&language](const SettingsState& s) {
      return s.copyWith({.locale = language,
                         .locationLat = -6.2,
                         .locationLng = 106.85,
                         .locationLabel = std::optional<QString>(QStringLiteral("Jakarta"))});
    });
    AppFrame::instance()->followSettings(container);
    QQuickView view;
    QCOMPARE(quick_test::showRootView(view, {1400, 800}), QQuickView::Ready);
    Router& router = *container.read(routerProvider);

    std::vector<Fault> faults;
    for (int width : {360, 500, 800, 1400}) {
      view.resize(width, width == 360 ? 460 : 800);
      for (const QString& location : builtLocations()) {
        router.go(location);
        test_app::settle(120);
        // On a loaded machine the screen's rows can be there but not yet placed.
        QVERIFY2(quick_test::nextFrame(view), qPrintable(location));
        Sweep sweep(QStringLiteral("%1 %2 %3").arg(language).arg(width).arg(location), location, language == u"ar",
                    view.size());
        QQuickItem* root = view.contentItem();
        sweep.walk(root, QRectF(QPointF(0, 0), view.size()), nullptr, false);
        sweep.overlaps();
        faults.insert(faults.end(), sweep.faults.begin(), sweep.faults.end());
      }
    }
    view.setSource(QUrl());
    StateContainer::setInstance(nullptr);

    QStringList lines;
    for (const Fault& f : faults) lines << f.location + QStringLiteral(": ") + f.what;
    lines.removeDuplicates();
    // One line each: a test message of its own is cut after a few kilobytes.
    for (const QString& line : lines) std::fprintf(stderr, "  %s\n", qPrintable(line));
    QVERIFY2(lines.isEmpty(), qPrintable(QString::number(lines.size()) + QStringLiteral(" faults, listed above")));
  }
};

QTEST_MAIN(TestScreenSizes)
#include "tst_screen_sizes.moc"
