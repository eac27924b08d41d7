#pragma once

// The notification channels, one per kind of record.
inline constexpr const char* kAdhanChannel = "app.tavrel.mobile.adhan.v2";
inline constexpr const char* kDailyChannel = "app.tavrel.mobile.daily.v1";
inline constexpr const char* kCustomChannel = "app.tavrel.mobile.custom.v1";
inline constexpr const char* kNewsChannel = "app.tavrel.mobile.news.v1";
