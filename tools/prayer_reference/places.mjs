// Places and dates of the reference fixture. Each place lists the dates worth checking there:
// both solstices, an equinox, the clock changes of its zone and a few calendar edges. Places near
// longitude +-180 take every local date of a year instead, one method and Asr rule per date in
// turn ("rotate"): there the UTC day of the sun's transit and the local date part most easily.
const common = ['2000-01-01', '2024-02-29', '2026-01-01', '2026-03-20', '2026-06-21', '2026-12-21', '2026-12-31'];

function everyDateOf(year) {
  const dates = [];
  for (let t = Date.UTC(year, 0, 1); t < Date.UTC(year + 1, 0, 1); t += 86400000) {
    dates.push(new Date(t).toISOString().slice(0, 10));
  }
  return dates;
}

export const places = [
  { name: 'London', latitude: 51.5074, longitude: -0.1278, zone: 'Europe/London',
    dates: [...common, '2026-03-28', '2026-03-29', '2026-03-30', '2026-10-24', '2026-10-25', '2026-10-26'] },
  { name: 'Oslo', latitude: 59.9139, longitude: 10.7522, zone: 'Europe/Oslo',
    dates: [...common, '2026-06-18', '2026-12-24', '2026-03-29', '2026-10-25'] },
  { name: 'Reykjavik', latitude: 64.1466, longitude: -21.9426, zone: 'Atlantic/Reykjavik',
    dates: [...common, '2026-06-17', '2026-06-24', '2026-12-18', '2026-12-24'] },
  { name: 'Anchorage', latitude: 61.2181, longitude: -149.9003, zone: 'America/Anchorage',
    dates: [...common, '2026-06-18', '2026-12-24', '2026-03-08', '2026-11-01'] },
  { name: 'Edmonton', latitude: 53.5461, longitude: -113.4938, zone: 'America/Edmonton',
    dates: [...common, '2026-03-07', '2026-03-08', '2026-03-09', '2026-10-31', '2026-11-01', '2026-11-02'] },
  { name: 'Los Angeles', latitude: 34.0522, longitude: -118.2437, zone: 'America/Los_Angeles',
    dates: [...common, '2026-03-08', '2026-03-09', '2026-11-01', '2026-11-02'] },
  { name: 'Buenos Aires', latitude: -34.6037, longitude: -58.3816, zone: 'America/Argentina/Buenos_Aires',
    dates: [...common] },
  { name: 'Makkah', latitude: 21.4225, longitude: 39.8262, zone: 'Asia/Riyadh',
    dates: [...common, '2026-02-18', '2026-03-19'] },
  { name: 'Cairo', latitude: 30.0444, longitude: 31.2357, zone: 'Africa/Cairo',
    dates: [...common, '2026-04-23', '2026-04-24', '2026-10-29', '2026-10-30'] },
  { name: 'Tehran', latitude: 35.6892, longitude: 51.389, zone: 'Asia/Tehran', dates: [...common] },
  { name: 'Karachi', latitude: 24.8607, longitude: 67.0011, zone: 'Asia/Karachi', dates: [...common] },
  { name: 'Jakarta', latitude: -6.2088, longitude: 106.8456, zone: 'Asia/Jakarta', dates: [...common] },
  { name: 'Singapore', latitude: 1.3521, longitude: 103.8198, zone: 'Asia/Singapore', dates: [...common] },
  { name: 'Sydney', latitude: -33.8688, longitude: 151.2093, zone: 'Australia/Sydney',
    dates: [...common, '2026-04-04', '2026-04-05', '2026-10-03', '2026-10-04'] },
  { name: 'Nairobi', latitude: -1.2921, longitude: 36.8219, zone: 'Africa/Nairobi', dates: [...common] },
  ...[
    { name: 'Suva', latitude: -18.1416, longitude: 178.4419, zone: 'Pacific/Fiji' },
    { name: "Nuku'alofa", latitude: -21.1393, longitude: -175.2049, zone: 'Pacific/Tongatapu' },
    { name: 'Apia', latitude: -13.8333, longitude: -171.7667, zone: 'Pacific/Apia' },
    { name: 'Anadyr', latitude: 64.7337, longitude: 177.5089, zone: 'Asia/Anadyr' },
    { name: 'Adak', latitude: 51.88, longitude: -176.6581, zone: 'America/Adak' },
  ].map((place) => ({ ...place, dates: everyDateOf(2026), rotate: true })),
];
