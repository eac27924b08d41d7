import QtQuick
import Tavrel

// The recitation bar with its speed open, for screenshots (see MiniPlayerPreview).
MiniPlayerPreview {
    sheet: "speed"
}
