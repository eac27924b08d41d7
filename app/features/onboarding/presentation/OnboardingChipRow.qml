import QtQuick
import Tavrel

// Chips of one choice on a setup page, wrapping, one spacing step (8 px) apart both ways. The chips are
// ChoiceChips: a tap always reports, so a chip is never cleared by tapping it again.
Flow {
    spacing: Theme.space2
}
