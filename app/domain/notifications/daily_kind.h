#pragma once

// The kinds of daily reminders, in this order.
enum class DailyKind { morning, evening, kahf, fast, history, bedtime, sedekah };
