// Parses an iCalendar file with ical.js and prints one line per event: UID, start (UTC), end
// (UTC) and summary, tab-separated. Exits 1 when the file does not parse.
import { readFileSync } from "node:fs";
import ICAL from "ical.js";

const text = readFileSync(process.argv[2], "utf8");
const calendar = new ICAL.Component(ICAL.parse(text));
for (const vevent of calendar.getAllSubcomponents("vevent")) {
  const event = new ICAL.Event(vevent);
  console.log([event.uid, event.startDate.toString(), event.endDate.toString(), event.summary].join("\t"));
}
