import QtQuick
import Tavrel

// The recitation speed: three segments, 0.75×, 1.0× and 1.25×, over the setting
// audioPlaybackRate. A stored rate that is none of them selects no segment until one is picked.
PremiumSegmented {
    id: selector

    objectName: "reading-playback-speed"
    options: [{
            "value": 0.75,
            "label": L10n.digits("0.75×")
        }, {
            "value": 1.0,
            "label": L10n.digits("1.0×")
        }, {
            "value": 1.25,
            "label": L10n.digits("1.25×")
        }]
    value: AppSettings.audioPlaybackRate

    Accessible.name: L10n.t("audioPlaybackRate")
    onSelected: rate => AppSettings.audioPlaybackRate = rate
}
