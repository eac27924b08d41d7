import QtQuick

// The screen reader's element of one rule group of a TajweedText ("<letters>, <rule>"); pressing
// it opens the rule's sheet like a click. Made by TajweedText, which places it over the group.
Item {
    property string label
    property int span: -1
    property real generation: 0

    signal activated(int span, real generation)

    Accessible.name: label
    Accessible.role: Accessible.Button
    Accessible.onPressAction: activated(span, generation)
}
