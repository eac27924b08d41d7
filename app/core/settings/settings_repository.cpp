#include "app/core/settings/settings_repository.h"

#include "app/core/util/diag.h"

#include <stdexcept>

Q_LOGGING_CATEGORY(lcSettings, "tavrel.settings")

using nlohmann::ordered_json;

namespace {
// Reads of typed keys: absent gives the fallback silently, another type gives it with a line.
class Reader {
 public:
  explicit Reader(const PrefsStore& prefs) : _p(prefs) {}

  bool flag(const char* key, bool fallback) const { return orElse(key, _p.getBool(k(key)), fallback, "a flag"); }
  qint64 integer(const char* key, qint64 fallback) const {
    return orElse(key, _p.getInt(k(key)), fallback, "an integer");
  }
  double real(const char* key, double fallback) const { return orElse(key, _p.getDouble(k(key)), fallback, "a real"); }
  QString text(const char* key, const QString& fallback) const {
    return orElse(key, _p.getString(k(key)), fallback, "a text");
  }
  std::optional<double> optReal(const char* key) const { return checked(key, _p.getDouble(k(key)), "a real"); }
  std::optional<QString> optText(const char* key) const { return checked(key, _p.getString(k(key)), "a text"); }
  std::optional<qint64> checkedInt(const char* key) const { return checked(key, _p.getInt(k(key)), "an integer"); }
  template <typename E>
  E enumValue(const char* key) const {
    const auto name = optText(key);
    return name ? enumFromName<E>(*name) : EnumInfo<E>::defaultValue;
  }

 private:
  static QString k(const char* key) { return QString::fromLatin1(key); }
  template <typename T>
  std::optional<T> checked(const char* key, std::optional<T> v, const char* expected) const {
    if (!v && _p.contains(k(key))) {
      diag(lcSettings(), "preference of the wrong type read as its default",
           k(key) + QStringLiteral(" is not ") + QLatin1String(expected));
    }
    return v;
  }
  template <typename T>
  T orElse(const char* key, std::optional<T> v, T fallback, const char* expected) const {
    return checked(key, std::move(v), expected).value_or(fallback);
  }
  const PrefsStore& _p;
};

// The JSON object stored under key, or nothing (absent, empty, not JSON, not an object).
std::optional<ordered_json> jsonObject(const Reader& r, const char* key) {
  const auto text = r.optText(key);
  if (!text || text->isEmpty()) return std::nullopt;
  const QByteArray utf8 = text->toUtf8();
  try {
    ordered_json doc = ordered_json::parse(utf8.constData(), utf8.constData() + utf8.size());
    if (doc.is_object()) return doc;
    diag(lcSettings(), "unreadable setting read as empty",
         QString::fromLatin1(key) + QStringLiteral(": not an object"));
  } catch (const std::exception& e) {
    diag(lcSettings(), "unreadable setting read as empty", QString::fromLatin1(key) + QStringLiteral(": ") + e.what());
  }
  return std::nullopt;
}

PrayerNotifPrefs readPrayerNotifPrefs(const Reader& r) {
  const auto doc = jsonObject(r, "s.prayerNotifPrefs.v1");
  if (!doc) return {};
  PrayerNotifPrefs map;
  try {
    for (const auto& [prayer, value] : doc->items()) {
      if (!value.is_object()) continue;
      map.insert(QString::fromStdString(prayer), PrayerNotifPref::fromJson(value));
    }
  } catch (const std::exception& e) {
    diag(lcSettings(), "unreadable setting read as empty", QStringLiteral("s.prayerNotifPrefs.v1: ") + e.what());
    return {};
  }
  return map;
}

IqamahMinutes readIqamahMinutes(const Reader& r) {
  const auto doc = jsonObject(r, "s.m.iqamah");
  if (!doc) return {};
  IqamahMinutes map;
  for (const auto& [prayer, value] : doc->items()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
        map.insert(QString::fromStdString(prayer), static_cast<qint64>(u));
      }
    } else if (value.is_number_integer()) {
      map.insert(QString::fromStdString(prayer), value.get<std::int64_t>());
    }
  }
  return map;
}

QString jsonText(const ordered_json& doc) {
  return QString::fromStdString(doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}
}  // namespace

SettingsRepository::SettingsRepository(std::shared_ptr<PrefsStore> prefs) : _prefs(std::move(prefs)) {}

const QStringList& SettingsRepository::settingsKeys() {
  static const QStringList keys = {
      "s.locale",
      "s.theme",
      "s.calc",
      "s.asr",
      "s.imsakOffset",
      "s.uiScale",
      "s.arPx",
      "s.arFont",
      "s.spacing",
      "s.bold",
      "s.reduceMotion",
      "s.highContrast",
      "s.audioRate",
      "s.onboarded",
      "s.lat",
      "s.lng",
      "s.locLabel",
      "s.locCountry",
      "s.homeLat",
      "s.homeLng",
      "s.homeLabel",
      "s.homeCountry",
      "s.mosqueMode",
      "s.showNewsOnHome",
      "s.prayerNotifPrefs.v1",
      "s.quranTajweed",
      "s.quranMushaf",
      "s.quranPaper",
      "s.quranGoalEnabled",
      "s.quranGoalKind",
      "s.quranGoalTarget",
      "s.quranStreakEnabled",
      "s.quranStreakFreezeDay",
      "s.dhikrAutoAdvance",
      "s.dhikrVibrate",
      "s.quranReciteAlong",
      "s.quranAutoScrollSpeed",
      "s.quranAutoScrollVisible",
      "s.quranLoopReps",
      "s.quranLoopGap",
      "s.d.menuBar",
      "s.d.adhanCard",
      "s.d.pauseMedia",
      "s.d.resumeMedia",
      "s.d.hotkey",
      "s.d.mutedOn",
      "s.m.name",
      "s.m.iqamah",
      "s.m.text",
      "s.m.qr",
      "s.m.dark",
  };
  return keys;
}

const QList<SettingsRepository::StoredKey>& SettingsRepository::backupKeys() {
  using T = StoredType;
  static const QList<StoredKey> keys = [] {
    const QStringList textKeys = {"s.locale",        "s.theme",     "s.calc",        "s.asr",
                                  "s.uiScale",       "s.arFont",    "s.spacing",     "s.locLabel",
                                  "s.locCountry",    "s.homeLabel", "s.homeCountry", "s.prayerNotifPrefs.v1",
                                  "s.quranGoalKind", "s.d.menuBar", "s.d.adhanCard", "s.d.mutedOn",
                                  "s.m.name",        "s.m.iqamah",  "s.m.text",      "s.m.qr"};
    const QStringList intKeys = {"s.imsakOffset", "s.quranGoalTarget", "s.quranAutoScrollSpeed", "s.quranLoopReps",
                                 "s.quranLoopGap"};
    const QStringList realKeys = {"s.arPx", "s.audioRate", "s.lat", "s.lng", "s.homeLat", "s.homeLng"};
    QList<StoredKey> out;
    for (const QString& key : settingsKeys()) {
      if (key == QLatin1String("s.d.mutedOn") || key == QLatin1String("s.m.qr")) continue;
      const T type = textKeys.contains(key)   ? T::text
                     : intKeys.contains(key)  ? T::integer
                     : realKeys.contains(key) ? T::real
                                              : T::flag;
      out.append({key, type});
    }
    out.append({QStringLiteral("s.quranStreakLongest"), T::integer});
    out.append({QStringLiteral("s.quranStreakCurrent"), T::integer});
    out.append({QStringLiteral("s.quranStreakLastDay"), T::text});
    out.append({QStringLiteral("s.quranStreakFreezeUsed"), T::flag});
    out.append({QStringLiteral("s.khatamCycleStartedAt"), T::integer});
    out.append({QStringLiteral("s.khatamModalDismissed"), T::flag});
    return out;
  }();
  return keys;
}

SettingsState SettingsRepository::read() {
  for (const char* legacy : {"s.quranAutoScrollFollowAudio", "s.quranLoopRange"}) {
    if (_prefs->contains(QString::fromLatin1(legacy))) _prefs->remove(QString::fromLatin1(legacy));
  }
  const Reader r(*_prefs);
  const SettingsState d;
  SettingsState s;
  s.locale = r.text("s.locale", d.locale);
  s.themeMode = r.enumValue<AppThemeMode>("s.theme");
  s.calcMethod = r.enumValue<CalcMethod>("s.calc");
  s.asrMethod = r.enumValue<AsrMethod>("s.asr");
  s.imsakOffsetMinutes = r.integer("s.imsakOffset", d.imsakOffsetMinutes);
  s.uiTextScale = r.enumValue<UiTextScale>("s.uiScale");
  s.arabicTextPx = r.real("s.arPx", d.arabicTextPx);
  s.arabicFont = r.enumValue<ArabicFont>("s.arFont");
  s.lineSpacing = r.enumValue<LineSpacing>("s.spacing");
  s.boldBody = r.flag("s.bold", d.boldBody);
  s.reduceMotion = r.flag("s.reduceMotion", d.reduceMotion);
  s.highContrast = r.flag("s.highContrast", d.highContrast);
  s.audioPlaybackRate = r.real("s.audioRate", d.audioPlaybackRate);
  s.onboarded = r.flag("s.onboarded", false);
  s.locationLat = r.optReal("s.lat");
  s.locationLng = r.optReal("s.lng");
  s.locationLabel = r.optText("s.locLabel");
  s.locCountry = r.optText("s.locCountry");
  s.homeLat = r.optReal("s.homeLat");
  s.homeLng = r.optReal("s.homeLng");
  s.homeLabel = r.optText("s.homeLabel");
  s.homeCountry = r.optText("s.homeCountry");
  s.mosqueMode = r.flag("s.mosqueMode", d.mosqueMode);
  s.showNewsOnHome = r.flag("s.showNewsOnHome", d.showNewsOnHome);
  s.quranTajweedEnabled = r.flag("s.quranTajweed", d.quranTajweedEnabled);
  s.quranMushafView = r.flag("s.quranMushaf", d.quranMushafView);
  s.quranPaperMode = r.flag("s.quranPaper", d.quranPaperMode);
  s.quranGoalEnabled = r.flag("s.quranGoalEnabled", d.quranGoalEnabled);
  s.quranGoalKind = r.enumValue<QuranGoalKind>("s.quranGoalKind");
  s.quranGoalTarget = r.integer("s.quranGoalTarget", d.quranGoalTarget);
  s.quranStreakEnabled = r.flag("s.quranStreakEnabled", d.quranStreakEnabled);
  s.quranStreakAllowFreezeDay = r.flag("s.quranStreakFreezeDay", d.quranStreakAllowFreezeDay);
  s.dhikrAutoAdvance = r.flag("s.dhikrAutoAdvance", d.dhikrAutoAdvance);
  s.dhikrVibrate = r.flag("s.dhikrVibrate", d.dhikrVibrate);
  s.quranReciteAlongEnabled = r.flag("s.quranReciteAlong", d.quranReciteAlongEnabled);
  s.quranAutoScrollAyahsPerMin = r.integer("s.quranAutoScrollSpeed", d.quranAutoScrollAyahsPerMin);
  s.quranAutoScrollVisible = r.flag("s.quranAutoScrollVisible", d.quranAutoScrollVisible);
  s.quranAudioLoopReps = r.integer("s.quranLoopReps", d.quranAudioLoopReps);
  s.quranAudioLoopGapSec = r.integer("s.quranLoopGap", d.quranAudioLoopGapSec);
  s.menuBarShows = r.enumValue<MenuBarShows>("s.d.menuBar");
  s.adhanCard = r.enumValue<AdhanCardStyle>("s.d.adhanCard");
  s.pauseMediaAtAdhan = r.flag("s.d.pauseMedia", d.pauseMediaAtAdhan);
  s.resumeMediaAfter = r.flag("s.d.resumeMedia", d.resumeMediaAfter);
  s.globalShortcut = r.flag("s.d.hotkey", d.globalShortcut);
  s.adhanMutedOn = r.optText("s.d.mutedOn");
  s.masjidName = r.optText("s.m.name");
  s.iqamahMinutes = readIqamahMinutes(r);
  s.masjidRunningText = r.optText("s.m.text");
  s.masjidQrPath = r.optText("s.m.qr");
  s.masjidDark = r.flag("s.m.dark", d.masjidDark);
  s.prayerNotifPrefs = readPrayerNotifPrefs(r);
  return s;
}

bool SettingsRepository::write(const SettingsState& s) {
  PrefsStore& p = *_prefs;
  const auto optReal = [&p](const char* key, const std::optional<double>& v) {
    if (v)
      p.setDouble(QString::fromLatin1(key), *v);
    else
      p.remove(QString::fromLatin1(key));
  };
  const auto optText = [&p](const char* key, const std::optional<QString>& v) {
    if (v)
      p.setString(QString::fromLatin1(key), *v);
    else
      p.remove(QString::fromLatin1(key));
  };
  const auto en = [&p](const char* key, auto value) { p.setString(QString::fromLatin1(key), enumName(value)); };
  const auto flag = [&p](const char* key, bool v) { p.setBool(QString::fromLatin1(key), v); };
  const auto integer = [&p](const char* key, qint64 v) { p.setInt(QString::fromLatin1(key), v); };
  const auto real = [&p](const char* key, double v) { p.setDouble(QString::fromLatin1(key), v); };
  return p.update([&] {
    p.setString(QStringLiteral("s.locale"), s.locale);
    en("s.theme", s.themeMode);
    en("s.calc", s.calcMethod);
    en("s.asr", s.asrMethod);
    integer("s.imsakOffset", s.imsakOffsetMinutes);
    en("s.uiScale", s.uiTextScale);
    real("s.arPx", s.arabicTextPx);
    en("s.arFont", s.arabicFont);
    en("s.spacing", s.lineSpacing);
    flag("s.bold", s.boldBody);
    flag("s.reduceMotion", s.reduceMotion);
    flag("s.highContrast", s.highContrast);
    real("s.audioRate", s.audioPlaybackRate);
    flag("s.onboarded", s.onboarded);
    optReal("s.lat", s.locationLat);
    optReal("s.lng", s.locationLng);
    optText("s.locLabel", s.locationLabel);
    optText("s.locCountry", s.locCountry);
    optReal("s.homeLat", s.homeLat);
    optReal("s.homeLng", s.homeLng);
    optText("s.homeLabel", s.homeLabel);
    optText("s.homeCountry", s.homeCountry);
    flag("s.mosqueMode", s.mosqueMode);
    flag("s.showNewsOnHome", s.showNewsOnHome);
    if (s.prayerNotifPrefs.isEmpty()) {
      p.remove(QStringLiteral("s.prayerNotifPrefs.v1"));
    } else {
      ordered_json doc = ordered_json::object();
      for (auto it = s.prayerNotifPrefs.cbegin(); it != s.prayerNotifPrefs.cend(); ++it) {
        doc[it.key().toStdString()] = it.value().toJson();
      }
      p.setString(QStringLiteral("s.prayerNotifPrefs.v1"), jsonText(doc));
    }
    flag("s.quranTajweed", s.quranTajweedEnabled);
    flag("s.quranMushaf", s.quranMushafView);
    flag("s.quranPaper", s.quranPaperMode);
    flag("s.quranGoalEnabled", s.quranGoalEnabled);
    en("s.quranGoalKind", s.quranGoalKind);
    integer("s.quranGoalTarget", s.quranGoalTarget);
    flag("s.quranStreakEnabled", s.quranStreakEnabled);
    flag("s.quranStreakFreezeDay", s.quranStreakAllowFreezeDay);
    flag("s.dhikrAutoAdvance", s.dhikrAutoAdvance);
    flag("s.dhikrVibrate", s.dhikrVibrate);
    flag("s.quranReciteAlong", s.quranReciteAlongEnabled);
    integer("s.quranAutoScrollSpeed", s.quranAutoScrollAyahsPerMin);
    flag("s.quranAutoScrollVisible", s.quranAutoScrollVisible);
    integer("s.quranLoopReps", s.quranAudioLoopReps);
    integer("s.quranLoopGap", s.quranAudioLoopGapSec);
    en("s.d.menuBar", s.menuBarShows);
    en("s.d.adhanCard", s.adhanCard);
    flag("s.d.pauseMedia", s.pauseMediaAtAdhan);
    flag("s.d.resumeMedia", s.resumeMediaAfter);
    flag("s.d.hotkey", s.globalShortcut);
    optText("s.d.mutedOn", s.adhanMutedOn);
    optText("s.m.name", s.masjidName);
    if (s.iqamahMinutes.isEmpty()) {
      p.remove(QStringLiteral("s.m.iqamah"));
    } else {
      ordered_json doc = ordered_json::object();
      for (auto it = s.iqamahMinutes.cbegin(); it != s.iqamahMinutes.cend(); ++it) {
        doc[it.key().toStdString()] = static_cast<std::int64_t>(it.value());
      }
      p.setString(QStringLiteral("s.m.iqamah"), jsonText(doc));
    }
    optText("s.m.text", s.masjidRunningText);
    optText("s.m.qr", s.masjidQrPath);
    flag("s.m.dark", s.masjidDark);
  });
}

bool SettingsRepository::applyMigrations() {
  const Reader r(*_prefs);
  PrefsStore& p = *_prefs;
  // 1: the auto-scroll control starts hidden once, whatever was stored before.
  if (!r.flag("m.autoScrollOff.v1", false)) {
    if (!p.setBool(QStringLiteral("s.quranAutoScrollVisible"), false)) return false;
    if (!p.setBool(QStringLiteral("m.autoScrollOff.v1"), true)) return false;
  }
  // 2: a place saved before there was a home place becomes the home place.
  if (!r.flag("m.homeFromLocation.v1", false)) {
    const auto lat = r.optReal("s.lat");
    const auto lng = r.optReal("s.lng");
    if (!p.contains(QStringLiteral("s.homeLat")) && lat && lng) {
      if (!p.setDouble(QStringLiteral("s.homeLat"), *lat)) return false;
      if (!p.setDouble(QStringLiteral("s.homeLng"), *lng)) return false;
      if (const auto label = r.optText("s.locLabel")) {
        if (!p.setString(QStringLiteral("s.homeLabel"), *label)) return false;
      }
      if (const auto country = r.optText("s.locCountry")) {
        if (!p.setString(QStringLiteral("s.homeCountry"), *country)) return false;
      }
    }
    if (!p.setBool(QStringLiteral("m.homeFromLocation.v1"), true)) return false;
  }
  return true;
}

qint64 SettingsRepository::streakLongest() const { return Reader(*_prefs).integer("s.quranStreakLongest", 0); }
bool SettingsRepository::setStreakLongest(qint64 days) {
  return _prefs->setInt(QStringLiteral("s.quranStreakLongest"), days);
}
qint64 SettingsRepository::streakCurrent() const { return Reader(*_prefs).integer("s.quranStreakCurrent", 0); }
bool SettingsRepository::setStreakCurrent(qint64 days) {
  return _prefs->setInt(QStringLiteral("s.quranStreakCurrent"), days);
}
std::optional<QString> SettingsRepository::streakLastDay() const {
  return Reader(*_prefs).optText("s.quranStreakLastDay");
}
bool SettingsRepository::setStreakLastDay(const QString& dayKey) {
  return _prefs->setString(QStringLiteral("s.quranStreakLastDay"), dayKey);
}
bool SettingsRepository::streakFreezeUsed() const { return Reader(*_prefs).flag("s.quranStreakFreezeUsed", false); }
bool SettingsRepository::setStreakFreezeUsed(bool used) {
  return _prefs->setBool(QStringLiteral("s.quranStreakFreezeUsed"), used);
}
bool SettingsRepository::readQuranStreakEnabled() const { return Reader(*_prefs).flag("s.quranStreakEnabled", false); }
bool SettingsRepository::readQuranStreakAllowFreezeDay() const {
  return Reader(*_prefs).flag("s.quranStreakFreezeDay", false);
}

std::optional<QDateTime> SettingsRepository::khatamCycleStartedAt() const {
  const auto ms = Reader(*_prefs).checkedInt("s.khatamCycleStartedAt");
  if (!ms) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
}
bool SettingsRepository::setKhatamCycleStartedAt(const std::optional<QDateTime>& at) {
  if (!at || !at->isValid()) return _prefs->remove(QStringLiteral("s.khatamCycleStartedAt"));
  return _prefs->setInt(QStringLiteral("s.khatamCycleStartedAt"), at->toMSecsSinceEpoch());
}

bool SettingsRepository::khatamModalDismissed() const { return Reader(*_prefs).flag("s.khatamModalDismissed", false); }
bool SettingsRepository::setKhatamModalDismissed() {
  return _prefs->setBool(QStringLiteral("s.khatamModalDismissed"), true);
}
std::optional<QString> SettingsRepository::whatsNewSeenVersion() const {
  return Reader(*_prefs).optText("s.whatsNewSeenVersion");
}
bool SettingsRepository::setWhatsNewSeenVersion(const QString& version) {
  return _prefs->setString(QStringLiteral("s.whatsNewSeenVersion"), version);
}

Provider<std::shared_ptr<SettingsRepository>> settingsRepoProvider("settingsRepo",
                                                                   [](Ref<std::shared_ptr<SettingsRepository>>& ref) {
                                                                     return std::make_shared<SettingsRepository>(
                                                                         ref.watch(sharedPrefsProvider));
                                                                   });
