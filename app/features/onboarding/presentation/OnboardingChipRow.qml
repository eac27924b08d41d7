import QtQuick

// Chips of one choice on a setup page, wrapping, 8 pixels apart both ways. The chips are
// ChoiceChips: a tap always reports, so a chip is never cleared by tapping it again.
Flow {
    spacing: 8
}
