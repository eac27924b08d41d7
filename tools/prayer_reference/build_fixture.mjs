// Builds tests/data/prayer_times/reference_times.json: prayer times of an independent library
// (npm "adhan", pinned in package.json) for the places and dates of places.mjs, every method and
// both Asr rules. Run: cd tools/prayer_reference && npm ci && node build_fixture.mjs
// The output holds UTC moments (seconds since the epoch) and the local wall time of each moment
// in the place's zone, as the platform's time zone data gives it.
//
// Rounding up: our rule leaves a moment on a whole minute where it is; the library moves it on by
// a minute. For the method that rounds up, the library's unrounded moments are therefore taken
// and rounded up here by our rule; "roundUpDiffers" counts the moments where the two rules part.
import { writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Coordinates, CalculationMethod, PrayerTimes, Madhab, Rounding } from 'adhan';
import { places } from './places.mjs';

if (process.env.TZ !== 'UTC') {
  // The library reads the calendar fields of the date it is given in the process's zone.
  console.error('run with TZ=UTC');
  process.exit(1);
}

const here = dirname(fileURLToPath(import.meta.url));
const out = join(here, '..', '..', 'tests', 'data', 'prayer_times', 'reference_times.json');

// Settings names of the methods, in settings order, and the library's factory for each.
const methods = [
  ['muslimWorldLeague', () => CalculationMethod.MuslimWorldLeague()],
  ['isna', () => CalculationMethod.NorthAmerica()],
  ['egyptian', () => CalculationMethod.Egyptian()],
  ['ummAlQura', () => CalculationMethod.UmmAlQura()],
  ['karachi', () => CalculationMethod.Karachi()],
  ['tehran', () => CalculationMethod.Tehran()],
  ['singapore', () => CalculationMethod.Singapore()],
];
const asrRules = [['standard', Madhab.Shafi], ['hanafi', Madhab.Hanafi]];
const names = ['fajr', 'sunrise', 'dhuhr', 'asr', 'sunset', 'maghrib', 'isha'];

function localText(date, zone) {
  const parts = Object.fromEntries(new Intl.DateTimeFormat('en-CA', {
    timeZone: zone, year: 'numeric', month: '2-digit', day: '2-digit',
    hour: '2-digit', minute: '2-digit', hourCycle: 'h23',
  }).formatToParts(date).map((p) => [p.type, p.value]));
  return `${parts.year}-${parts.month}-${parts.day}T${parts.hour}:${parts.minute}`;
}

// Up to the next whole minute; a moment whose seconds field is 0 stays (milliseconds not looked at).
function roundUp(date) {
  const s = date.getUTCSeconds();
  return s === 0 ? date : new Date(date.getTime() + (60 - s) * 1000);
}

let roundUpDiffers = 0;

// Half seconds: a Fajr or Isha bounded by the night lies half the night from sunrise or sunset,
// which ends on half a second when the night has an odd number of seconds. The library keeps that
// half second and rounds the minute from the seconds field; our rule first takes the half night to
// whole seconds, halves away from zero (Fajr half a second earlier, Isha half a second later).
// The two part only where the seconds field is 29 or 30 and a half; there the case takes our rule,
// and "halfSecondDiffers" counts those moments.
let halfSecondDiffers = 0;

function wholeSecond(name, date) {
  const half = date.getTime() % 1000;
  if (half === 0) return date;
  if (half !== 500 || (name !== 'fajr' && name !== 'isha')) throw new Error(`${name} ${date.toISOString()}`);
  return new Date(date.getTime() + (name === 'fajr' ? -500 : 500));
}

function roundNearest(date) {
  const s = date.getUTCSeconds();
  return new Date(date.getTime() + (s < 30 ? -s : 60 - s) * 1000);
}

const minuteOf = (date) => Math.floor(date.getTime() / 60000);

function timesOf(coordinates, [y, m, d], factory, madhab) {
  const params = factory();
  params.madhab = madhab;
  const library = new PrayerTimes(coordinates, new Date(y, m - 1, d), params);
  const rounding = params.rounding;
  params.rounding = Rounding.None;
  const exact = new PrayerTimes(coordinates, new Date(y, m - 1, d), params);
  const ourRounding = rounding === Rounding.Up ? roundUp : roundNearest;
  const times = {};
  for (const n of names) {
    let t = library[n];
    if (rounding === Rounding.Up) {
      t = roundUp(exact[n]);
      if (t.getTime() !== library[n].getTime()) roundUpDiffers += 1;
    }
    const ours = ourRounding(wholeSecond(n, exact[n]));
    if (minuteOf(ours) !== minuteOf(t)) {
      halfSecondDiffers += 1;
      t = ours;
    }
    times[n] = t;
  }
  return times;
}

function addDays([y, m, d], n) {
  const t = new Date(Date.UTC(y, m - 1, d + n));
  return [t.getUTCFullYear(), t.getUTCMonth() + 1, t.getUTCDate()];
}

const dateText = ([y, m, d]) => `${y}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
const dayNumber = (text) => Date.parse(`${text}T00:00:00Z`) / 86400000;

// The times of a local date are those whose Dhuhr falls on it. The library computes a UTC date;
// where a zone's offset is far from its longitude's (Samoa and Tonga keep UTC+13 at about 172 to
// 175 degrees west) that is the date before, and the case then records it as "utcDate".
function localDay(coordinates, day, zone, factory, madhab) {
  const local = day.split('-').map(Number);
  let utcDate = local;
  let times = timesOf(coordinates, utcDate, factory, madhab);
  const off = dayNumber(day) - dayNumber(localText(times.dhuhr, zone).slice(0, 10));
  if (off !== 0) {
    utcDate = addDays(local, off);
    times = timesOf(coordinates, utcDate, factory, madhab);
    if (localText(times.dhuhr, zone).slice(0, 10) !== day) throw new Error(`${day} in ${zone}: no UTC date`);
  }
  return { times, utcDate: off === 0 ? undefined : dateText(utcDate) };
}

const cases = [];
for (const place of places) {
  const coordinates = new Coordinates(place.latitude, place.longitude);
  place.dates.forEach((day, index) => {
    const chosen = place.rotate
      ? [[methods[index % methods.length], asrRules[Math.floor(index / methods.length) % asrRules.length]]]
      : methods.flatMap((method) => asrRules.map((asr) => [method, asr]));
    for (const [[methodName, factory], [asrName, madhab]] of chosen) {
      const { times, utcDate } = localDay(coordinates, day, place.zone, factory, madhab);
      const utc = names.map((n) => {
        const t = times[n].getTime();
        if (!Number.isFinite(t)) throw new Error(`${place.name} ${day} ${methodName}: ${n} undefined`);
        return t / 1000;
      });
      const local = names.filter((n) => n !== 'sunset').map((n) => localText(times[n], place.zone));
      const entry = { place: place.name, date: day, method: methodName, asr: asrName, utc, local };
      if (utcDate) entry.utcDate = utcDate;
      cases.push(entry);
    }
  });
}

const fixture = {
  source: 'npm adhan 4.4.6',
  roundUpDiffers,
  halfSecondDiffers,
  order: names,
  places: places.map(({ name, latitude, longitude, zone }) => ({ name, latitude, longitude, zone })),
  cases,
};
mkdirSync(dirname(out), { recursive: true });
// One case per line keeps the file readable and its diffs small.
const lines = [
  '{',
  `"source": ${JSON.stringify(fixture.source)},`,
  `"roundUpDiffers": ${fixture.roundUpDiffers},`,
  `"halfSecondDiffers": ${fixture.halfSecondDiffers},`,
  `"order": ${JSON.stringify(fixture.order)},`,
  '"places": [',
  fixture.places.map((p) => JSON.stringify(p)).join(',\n'),
  '],',
  '"cases": [',
  fixture.cases.map((c) => JSON.stringify(c)).join(',\n'),
  ']',
  '}',
];
writeFileSync(out, lines.join('\n') + '\n');
console.log(`${cases.length} cases written to ${out}`);
