#pragma once

#include <QString>

#include <array>
#include <string_view>

// The settings enums. Values are listed in declaration order, which is also their index order;
// each is stored by its value name, and a stored name that matches no value reads as the default.

enum class AppThemeMode { system, light, dark };
enum class CalcMethod { muslimWorldLeague, isna, egyptian, ummAlQura, karachi, tehran, singapore };
enum class AsrMethod { standard, hanafi };
enum class UiTextScale { small, normal, large, xLarge, huge };
enum class ArabicFont { uthmani, indoPak, amiri };
enum class LineSpacing { compact, comfortable, roomy };
enum class QuranGoalKind { juzPerDay, surahPerWeek, custom };
enum class MenuBarShows { time, countdown, iconOnly };
enum class AdhanCardStyle { off, window, fullScreen };
enum class AdhanSound { silent, defaultBeep, adzan, off };

// Names and defaults of each enum, in declaration order.
template <typename E>
struct EnumInfo;

#define TAVREL_ENUM_INFO(Type, Default, ...)                                    \
  template <>                                                                   \
  struct EnumInfo<Type> {                                                       \
    static constexpr std::string_view typeName = #Type;                         \
    static constexpr auto names = std::to_array<std::string_view>(__VA_ARGS__); \
    static constexpr Type defaultValue = Type::Default;                         \
  };

TAVREL_ENUM_INFO(AppThemeMode, dark, {"system", "light", "dark"})
TAVREL_ENUM_INFO(CalcMethod, muslimWorldLeague,
                 {"muslimWorldLeague", "isna", "egyptian", "ummAlQura", "karachi", "tehran", "singapore"})
TAVREL_ENUM_INFO(AsrMethod, standard, {"standard", "hanafi"})
TAVREL_ENUM_INFO(UiTextScale, normal, {"small", "normal", "large", "xLarge", "huge"})
TAVREL_ENUM_INFO(ArabicFont, uthmani, {"uthmani", "indoPak", "amiri"})
TAVREL_ENUM_INFO(LineSpacing, comfortable, {"compact", "comfortable", "roomy"})
TAVREL_ENUM_INFO(QuranGoalKind, juzPerDay, {"juzPerDay", "surahPerWeek", "custom"})
TAVREL_ENUM_INFO(MenuBarShows, time, {"time", "countdown", "iconOnly"})
TAVREL_ENUM_INFO(AdhanCardStyle, window, {"off", "window", "fullScreen"})
TAVREL_ENUM_INFO(AdhanSound, adzan, {"silent", "defaultBeep", "adzan", "off"})
#undef TAVREL_ENUM_INFO

// The stored name of a value.
template <typename E>
QString enumName(E value) {
  const auto n = EnumInfo<E>::names[static_cast<std::size_t>(value)];
  return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

// The value of a stored name; any other text (or none) gives the default.
template <typename E>
E enumFromName(const QString& name, E fallback = EnumInfo<E>::defaultValue) {
  const QByteArray latin = name.toLatin1();
  const std::string_view n(latin.constData(), static_cast<std::size_t>(latin.size()));
  for (std::size_t i = 0; i < EnumInfo<E>::names.size(); ++i) {
    if (EnumInfo<E>::names[i] == n) return static_cast<E>(i);
  }
  return fallback;
}

// Diagnostic text form: "CalcMethod.ummAlQura".
template <typename E>
QString enumText(E value) {
  return QString::fromLatin1(EnumInfo<E>::typeName.data(), static_cast<qsizetype>(EnumInfo<E>::typeName.size())) +
         QLatin1Char('.') + enumName(value);
}
