import QtQuick
import Tavrel

// The recitation bar with its menu open, for screenshots (see MiniPlayerPreview).
MiniPlayerPreview {
    sheet: "menu"
}
