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
const cases = [];
for (const place of places) {
  const coordinates = new Coordinates(place.latitude, place.longitude);
  for (const day of place.dates) {
    const [y, m, d] = day.split('-').map(Number);
    for (const [methodName, factory] of methods) {
      for (const [asrName, madhab] of asrRules) {
        const params = factory();
        params.madhab = madhab;
        let times = new PrayerTimes(coordinates, new Date(y, m - 1, d), params);
        if (params.rounding === Rounding.Up) {
          const libraryUp = times;
          params.rounding = Rounding.None;
          const exact = new PrayerTimes(coordinates, new Date(y, m - 1, d), params);
          times = {};
          for (const n of names) {
            times[n] = roundUp(exact[n]);
            if (times[n].getTime() !== libraryUp[n].getTime()) roundUpDiffers += 1;
          }
        }
        const utc = names.map((n) => {
          const t = times[n].getTime();
          if (!Number.isFinite(t)) throw new Error(`${place.name} ${day} ${methodName}: ${n} undefined`);
          return t / 1000;
        });
        const local = names.filter((n) => n !== 'sunset').map((n) => localText(times[n], place.zone));
        cases.push({ place: place.name, date: day, method: methodName, asr: asrName, utc, local });
      }
    }
  }
}

const fixture = {
  source: 'npm adhan 4.4.6',
  roundUpDiffers,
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
