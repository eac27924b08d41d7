import QtQuick
import Tavrel

// The recitation bar with its sleep open, for screenshots (see MiniPlayerPreview).
MiniPlayerPreview {
    sheet: "sleep"
}
