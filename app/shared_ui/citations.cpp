/*
 * Resolves written source references to routes, composes reference and copy texts, and tracks
 * which quoted text lies under the pointer. The text functions work from two static tables,
 * spellings to pack ids and collections to display names, joined by the pack id without its
 * "hadith." prefix. For hovering, a CitationTarget publishes a text function through its
 * CitationHoverSlot into hoveredCitationProvider; the slot's owner number keeps one target from
 * withdrawing another's entry. Citations::open sends a resolved route to the installed navigator
 * or else to the router.
 */
#include "app/shared_ui/citations.h"

#include "app/core/routing/router.h"
#include "app/core/time/number_format.h"
#include "app/core/util/diag.h"

#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

Q_LOGGING_CATEGORY(lcCitation, "tavrel.citation")

namespace {

struct HadithName {
  const char* name;  // lower case, UTF-8
  const char* packId;
};

// Tried in this order; the first name found wins ("musnad ahmad" is found as "ahmad").
const HadithName kHadithNames[] = {
    {"bukhari", "hadith.bukhari"},      {"bukhārī", "hadith.bukhari"},
    {"muslim", "hadith.muslim"},        {"abu dawud", "hadith.abu-dawud"},
    {"abu dāwūd", "hadith.abu-dawud"},  {"tirmidhi", "hadith.tirmidhi"},
    {"tirmidzī", "hadith.tirmidhi"},    {"tirmidhī", "hadith.tirmidhi"},
    {"nasai", "hadith.nasai"},          {"nasāʾī", "hadith.nasai"},
    {"nasāī", "hadith.nasai"},          {"ibn majah", "hadith.ibn-majah"},
    {"ibnu majah", "hadith.ibn-majah"}, {"ibn mājah", "hadith.ibn-majah"},
    {"ahmad", "hadith.musnad-ahmad"},   {"musnad ahmad", "hadith.musnad-ahmad"},
    {"muwatta", "hadith.muwatta"},      {"malik", "hadith.muwatta"},
    {"darimi", "hadith.darimi"},        {"dārimī", "hadith.darimi"},
};

struct Collection {
  const char* key;
  const char* alias;  // the pack ids' spelling where it differs ("hadith.abu-dawud"), else null
  const char* fullName;
  const char* shortName;
  const char* arabicName;
};

// Each pack id in kHadithNames must match a key or an alias here once "hadith." is removed;
// arabicNames silently drops a spelling whose pack has no row.
const Collection kCollections[] = {
    {"bukhari", nullptr, "Ṣaḥīḥ al-Bukhārī", "Bukhari", "البخاري"},
    {"muslim", nullptr, "Ṣaḥīḥ Muslim", "Muslim", "مسلم"},
    {"abu-daud", "abu-dawud", "Sunan Abī Dāwūd", "Abu Dawud", "أبو داود"},
    {"tirmidzi", "tirmidhi", "Jāmiʿ at-Tirmidhī", "Tirmidzi", "الترمذي"},
    {"nasai", nullptr, "Sunan an-Nasāʾī", "Nasa'i", "النسائي"},
    {"ibnu-majah", "ibn-majah", "Sunan Ibn Mājah", "Ibnu Majah", "ابن ماجه"},
    {"malik", "muwatta", "Muwaṭṭaʾ Mālik", "Malik", "مالك"},
    {"ahmad", "musnad-ahmad", "Musnad Aḥmad", "Ahmad", "أحمد"},
    {"darimi", nullptr, "Sunan ad-Dārimī", "Darimi", "الدارمي"},
};

QString surahRoute(int surah, int ayah) {
  return QStringLiteral("/surah/") + QString::number(surah) + QStringLiteral("?ayah=") + QString::number(ayah);
}

// Each space-separated word with its first letter in upper case.
QString titleCase(const QString& name) {
  QStringList words = name.split(u' ');
  for (auto& w : words) {
    // split keeps empty parts, so doubled spaces survive the join, and w[0] must not be touched on
    // an empty part.
    if (!w.isEmpty()) w[0] = w[0].toUpper();
  }
  return words.join(u' ');
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// One function for the whole process, empty until Citations::setNavigator fills it.
std::function<void(const QString&)>& navigator() {
  static std::function<void(const QString&)> push;
  return push;
}

// Starts at 1 because owner 0 means that nothing is hovered.
std::atomic<quint64> g_nextOwner{1};

}  // namespace

namespace citation {

// Tries three forms in order and returns on the first that is accepted. Each pattern looks only at
// its first match, and a pair out of range falls through to the next form: "Quran 115:3" fails
// both verse checks, names no collection and ends as an empty string.
QString resolveRoute(const QString& text) {
  // 1. "Q", "Quran" or "Qur'an" (any apostrophe or none) before surah:ayah, any case.
  static const QRegularExpression quranRef(
      QStringLiteral("(?:Q|Qur[’ʼʻʾʿ']?an|Quran)\\s*([0-9]{1,3})\\s*[:∶]\\s*([0-9]{1,3})"),
      QRegularExpression::CaseInsensitiveOption);
  if (const auto m = quranRef.match(text); m.hasMatch()) {
    const int surah = m.captured(1).toInt();
    const int ayah = m.captured(2).toInt();
    // Only the surah is checked after an explicit prefix, so "Q 2:300" still gives
    // "/surah/2?ayah=300".
    if (surah >= 1 && surah <= 114) return surahRoute(surah, ayah);
  }
  // 2. A bare surah:ayah pair between word boundaries.
  static const QRegularExpression bareRef(QStringLiteral("\\b([0-9]{1,3})\\s*[:∶]\\s*([0-9]{1,3})\\b"));
  if (const auto m = bareRef.match(text); m.hasMatch()) {
    const int surah = m.captured(1).toInt();
    const int ayah = m.captured(2).toInt();
    // A bare pair has no prefix to mark it as a verse, so the ayah is bounded too, by the 286
    // verses of the longest surah. The bound is not per surah: 1:200 passes, 12:300 does not.
    if (surah >= 1 && surah <= 114 && ayah >= 1 && ayah <= 286) return surahRoute(surah, ayah);
  }
  // 3. A hadith collection's name followed by the hadith number.
  const QString lower = text.toLower();
  // The patterns are compiled once, on first use. The stored pointers stay valid because
  // kHadithNames has static storage.
  static const auto hadithRefs = [] {
    std::vector<std::pair<QRegularExpression, const HadithName*>> refs;
    for (const auto& h : kHadithNames) {
      refs.emplace_back(QRegularExpression(QRegularExpression::escape(QString::fromUtf8(h.name)) +
                                           QStringLiteral("\\s+([0-9]{1,5})")),
                        &h);
    }
    return refs;
  }();
  // Table order decides, not the order in the text: "Muslim 5, Bukhari 3" resolves to Bukhari 3.
  // The number must directly follow the name, so "bukhari no. 5" does not match.
  for (const auto& [re, h] : hadithRefs) {
    const auto m = re.match(lower);
    if (!m.hasMatch()) continue;
    // The title comes from the table's spelling, not from the text as typed.
    const QString title = titleCase(QString::fromUtf8(h->name));
    return QStringLiteral("/hadith/") + QString::fromLatin1(h->packId) + QStringLiteral("?title=") +
           encodeQueryComponent(title) + u'#' + m.captured(1);
  }
  return {};
}

QString pushLocation(const QString& route) {
  const auto hash = route.indexOf(u'#');
  return hash < 0 ? route : route.left(hash);
}

QString encodeQueryComponent(const QString& text) {
  static const char* hex = "0123456789ABCDEF";
  QString out;
  for (const char c : text.toUtf8()) {
    // Plain char may be signed; a negative value would break the range tests and the index into
    // hex.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || std::strchr("-_.!~*'()", b)) {
      // strchr also finds the terminating zero of its string, so a zero byte gets this far and has
      // to be sent on to be written as "%00".
      if (b != 0) {
        out += QLatin1Char(static_cast<char>(b));
        continue;
      }
    }
    if (b == ' ') {
      out += u'+';
      continue;
    }
    out += u'%';
    // High nibble first: "ā" is the UTF-8 bytes C4 81 and becomes "%C4%81".
    out += QLatin1Char(hex[b >> 4]);
    out += QLatin1Char(hex[b & 0xF]);
  }
  return out;
}

QString citeText(const QString& arabic, const QString& transliteration, const QString& translation,
                 const QString& sourceReference, const std::optional<QString>& detail) {
  // The leading dash means this part is never blank, so the result always ends with a source line.
  QString source = QStringLiteral("— ") + sourceReference;
  // An empty detail counts as absent, which lets the QML wrapper pass its default empty string.
  if (detail && !detail->isEmpty()) source += QStringLiteral(" · ") + *detail;
  QStringList parts;
  for (const QString* p : std::initializer_list<const QString*>{&arabic, &transliteration, &translation, &source}) {
    if (!blank(*p)) parts << *p;
  }
  return parts.join(QStringLiteral("\n\n"));
}

// For ayah 255 of surah 2, "id" gives "QS. Al-Baqarah [2]: 255" and the English form is "Qur'an
// 2:255 (Al-Baqarah)". The Arabic form leaves out the surah number. Digits are ASCII in all three.
QString ayahReference(int ayah, const QString& languageCode, int surah, const QString& transliteratedName,
                      const QString& arabicName) {
  if (languageCode == QLatin1String("id")) {
    return QStringLiteral("QS. ") + transliteratedName + QStringLiteral(" [") + QString::number(surah) +
           QStringLiteral("]: ") + QString::number(ayah);
  }
  if (languageCode == QLatin1String("ar")) {
    return u'[' + arabicName + QStringLiteral(": ") + QString::number(ayah) + u']';
  }
  return QStringLiteral("Qur'an ") + QString::number(surah) + u':' + QString::number(ayah) + QStringLiteral(" (") +
         transliteratedName + u')';
}

// The id may come with or without "hadith.", and as key or alias. "hadith.abu-dawud" becomes
// "abu-dawud", matches an alias and with number 2357 gives "HR. Abu Dawud no. 2357" or "Sunan Abī
// Dāwūd 2357". An unknown collection falls back to the given title.
QString hadithReference(const QString& title, const QString& languageCode, const QString& number,
                        const QString& collectionId) {
  QString key = collectionId;
  if (key.startsWith(QLatin1String("hadith."))) key = key.mid(7);
  const Collection* found = nullptr;
  for (const auto& c : kCollections) {
    // Keys and aliases are all distinct, so at most one row matches and the loop needs no break.
    if (key == QLatin1String(c.key) || (c.alias && key == QLatin1String(c.alias))) found = &c;
  }
  if (languageCode == QLatin1String("id")) {
    return QStringLiteral("HR. ") + (found ? QString::fromUtf8(found->shortName) : title) + QStringLiteral(" no. ") +
           number;
  }
  if (languageCode == QLatin1String("ar")) {
    if (!found) return title + QStringLiteral(" (") + number + u')';
    return QStringLiteral("رواه ") + QString::fromUtf8(found->arabicName) + QStringLiteral(" (") + number + u')';
  }
  return (found ? QString::fromUtf8(found->fullName) : title) + u' ' + number;
}

QString duaReference(const QString& languageCode, const std::optional<QString>& detail) {
  QString title;
  if (languageCode == QLatin1String("id")) {
    title = QStringLiteral("Hisnul Muslim");
  } else if (languageCode == QLatin1String("ar")) {
    title = QStringLiteral("حصن المسلم");
  } else {
    title = QStringLiteral("Ḥiṣn al-Muslim");
  }
  // A detail of nothing but spaces counts as none.
  if (detail && !blank(*detail)) return title + QStringLiteral(" · ") + detail->trimmed();
  return title;
}

namespace {

// The names a reference may use for a collection or the Qur'an, each as a whole word with its
// Arabic name, longest spellings first ("abu dawud" is taken whole, "musnad ahmad" before
// "ahmad"). Built once: every citation chip of the Arabic interface reads it.
const std::vector<std::pair<QRegularExpression, QString>>& arabicNames() {
  static const std::vector<std::pair<QRegularExpression, QString>> table = [] {
    std::vector<std::pair<QString, QString>> names;
    for (const HadithName& h : kHadithNames) {
      for (const Collection& c : kCollections) {
        const QString id = QString::fromLatin1(h.packId).mid(7);  // after "hadith."
        if (id == QLatin1String(c.key) || (c.alias && id == QLatin1String(c.alias)))
          names.emplace_back(QString::fromUtf8(h.name), QString::fromUtf8(c.arabicName));
      }
    }
    names.emplace_back(QStringLiteral("quran"), QStringLiteral("القرآن"));
    // Collections and narrators that references name without a pack of their own.
    names.emplace_back(QStringLiteral("bayhaqi"), QStringLiteral("البيهقي"));
    names.emplace_back(QStringLiteral("ibn ʿumar"), QStringLiteral("ابن عمر"));
    // With "ahmad" replaced first, "musnad ahmad" would keep a Latin "musnad" before the Arabic
    // name. The stable sort keeps table order among names of equal length.
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::vector<std::pair<QRegularExpression, QString>> out;
    for (const auto& [name, arabic] : names) {
      // The lookarounds refuse only neighbouring letters, so a name next to a digit or punctuation
      // still matches, while one inside a longer word does not.
      out.emplace_back(
          QRegularExpression(
              QStringLiteral("(?<![\\p{L}])") + QRegularExpression::escape(name) + QStringLiteral("(?![\\p{L}])"),
              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
          arabic);
    }
    return out;
  }();
  return table;
}

}  // namespace

QString shownReference(const QString& text, const QString& languageCode) {
  if (languageCode != u"ar") return text;
  QString out = text;
  for (const auto& [word, arabic] : arabicNames()) out.replace(word, arabic);
  // Needs the space after the comma, so a comma inside a number such as "1,234" is left alone.
  out.replace(QStringLiteral(", "), QStringLiteral("، "));
  // A caller's left-to-right isolate kept a Latin reference in order; the Arabic one reads right
  // to left like its line.
  static const QRegularExpression isolates(QStringLiteral("[\\x{2066}-\\x{2069}\\x{202A}-\\x{202E}]"));
  out.remove(isolates);
  // A right-to-left mark first: a chip of its own would otherwise lay out from its first letter's
  // neighbours, and a reference may start with a number.
  return QChar(0x200F) + localDigits(out, languageCode);
}

}  // namespace citation

Provider<HoveredCitation> hoveredCitationProvider("hoveredCitation",
                                                  [](Ref<HoveredCitation>&) { return HoveredCitation{}; });

// The number is drawn once per slot and stays the same when setContainer changes the container.
CitationHoverSlot::CitationHoverSlot(StateContainer* container) : _container(container), _owner(g_nextOwner++) {}

CitationHoverSlot::~CitationHoverSlot() {
  // After the current frame: the view may be replaced by one that publishes first.
  QPointer<StateContainer> container = _container;
  // Copied because the slot no longer exists when the timer fires.
  const quint64 owner = _owner;
  if (!container) return;
  // The container is the timer's context object, so the call is dropped if the container is
  // destroyed first. The isBuilt test avoids building the provider just to clear it.
  QTimer::singleShot(0, container, [container, owner] {
    if (!container || !container->isBuilt(hoveredCitationProvider)) return;
    // If another target has published in the meantime, the owner differs and its entry stays.
    if (container->read(hoveredCitationProvider).owner == owner) container->set(hoveredCitationProvider, {});
  });
}

// Replaces whatever another target had published: the last one entered wins.
void CitationHoverSlot::enter(std::function<QString()> text) {
  if (!_container) return;
  _container->set(hoveredCitationProvider, HoveredCitation{_owner, std::move(text)});
}

void CitationHoverSlot::leave() {
  if (!_container) return;
  // When the pointer moves from target 1 to target 2 and the second enter arrives before the first
  // leave, the stored owner is already 2, so target 1 clears nothing.
  if (_container->read(hoveredCitationProvider).owner == _owner) _container->set(hoveredCitationProvider, {});
}

void Citations::open(const QString& route) {
  const QString location = citation::pushLocation(route);
  if (location.isEmpty()) return;
  // An installed navigator takes precedence over the router; installing an empty function brings
  // the router back.
  if (navigator()) {
    navigator()(location);
  } else if (auto* c = StateContainer::instance()) {
    c->read(routerProvider)->push(location);
  } else {
    diag(lcCitation(), "open failed", QStringLiteral("no navigator for ") + location);
  }
}

void Citations::setNavigator(std::function<void(const QString&)> push) { navigator() = std::move(push); }

CitationTarget::CitationTarget(QQuickItem* parent) : QQuickItem(parent), _slot(StateContainer::instance()) {
  setAcceptHoverEvents(true);
}

void CitationTarget::setTextFunction(const QJSValue& fn) {
  // Setting the same function again emits no change signal.
  if (fn.strictlyEquals(_textFunction)) return;
  _textFunction = fn;
  emit textFunctionChanged();
}

void CitationTarget::enter() {
  // Looked up again on each entry, so a container set up after this item was constructed is still
  // used.
  _slot.setContainer(StateContainer::instance());
  // The closure holds its own copy and never refers to this item, so it can outlive it. A function
  // assigned while hovering takes effect at the next enter.
  QJSValue fn = _textFunction;
  _slot.enter([fn]() mutable -> QString {
    // Runs when the text is asked for, not on hover. A plain string is accepted in place of a
    // function; other values give an empty text.
    if (fn.isCallable()) return fn.call().toString();
    return fn.isString() ? fn.toString() : QString();
  });
  // Repeated calls publish again, but the signal marks only the change from not hovered to
  // hovered.
  if (!_hovered) {
    _hovered = true;
    emit hoveredChanged();
  }
}

void CitationTarget::leave() {
  // The entry is withdrawn before the signal, so hoveredChanged handlers already see the updated
  // provider.
  _slot.leave();
  if (_hovered) {
    _hovered = false;
    emit hoveredChanged();
  }
}

void CitationTarget::hoverEnterEvent(QHoverEvent* event) {
  enter();
  event->ignore();  // the content below keeps its own hover
}

void CitationTarget::hoverLeaveEvent(QHoverEvent* event) {
  leave();
  event->ignore();
}
