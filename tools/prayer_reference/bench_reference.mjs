// Times the reference library on the same work as bench/prayer_times_bench.cpp: one day of prayer
// times (many days in a row, averaged) and a year of days for one place. Prints one line per
// figure: "<name> <microseconds>". Run: cd tools/prayer_reference && npm ci && node bench_reference.mjs
import { Coordinates, CalculationMethod, PrayerTimes } from 'adhan';

const coordinates = new Coordinates(-6.2088, 106.8456);
const params = CalculationMethod.MuslimWorldLeague();
let sink = 0;

function days(count) {
  const start = Date.UTC(2026, 0, 1);
  for (let i = 0; i < count; i += 1) {
    const d = new Date(start + (i % 3650) * 86400000);
    const t = new PrayerTimes(coordinates, new Date(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate()), params);
    sink += t.isha.getTime() & 1;
  }
}

function time(fn) {
  const begin = process.hrtime.bigint();
  fn();
  return Number(process.hrtime.bigint() - begin) / 1000;
}

// The machine may be shared: every figure is the best of many short batches.
days(20000);  // let the JIT settle
let perDay = Infinity;
for (let r = 0; r < 50; r += 1) perDay = Math.min(perDay, time(() => days(5000)) / 5000);
let bestYear = Infinity;
for (let r = 0; r < 50; r += 1) bestYear = Math.min(bestYear, time(() => days(365)));
console.log(`day ${perDay.toFixed(3)}`);
console.log(`year ${bestYear.toFixed(1)}`);
if (sink < 0) console.log(sink);
