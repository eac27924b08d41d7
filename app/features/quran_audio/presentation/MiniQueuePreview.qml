import QtQuick
import Tavrel

// The recitation bar with its queue open, for screenshots (see MiniPlayerPreview).
MiniPlayerPreview {
    sheet: "queue"
}
