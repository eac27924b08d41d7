import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tavrel

Item {
    id: root

    height: 400
    width: 400

    Component {
        id: pageWithField

        Item {
            property alias search: field

            PremiumSearchField {
                id: field

                width: 300
            }
        }
    }

    StackView {
        id: stack

        anchors.fill: parent
    }

    Item {
        id: hiddenHolder

        visible: false

        PremiumSearchField {
            id: hiddenField

            text: "hidden"
            width: 300
        }
    }

    PremiumSearchField {
        id: plain

        property var edits: []

        hint: "Search"
        width: 300
        y: 350

        onEdited: t => edits.push(t)
    }

    TestCase {
        name: "PremiumSearchField"
        when: windowShown

        function cleanup() {
            stack.clear(StackView.Immediate);
            plain.text = "";
            plain.edits = [];
        }

        function test_typingReportsEveryChange() {
            plain.field.forceActiveFocus();
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_B);
            compare(plain.edits, ["a", "ab"]);
            compare(plain.text, "ab");
        }

        function test_clearButtonEmptiesOnceAndDisappears() {
            plain.text = "al-Fatihah";
            const button = findChild(plain, "") && plain.children[plain.children.length - 1];
            verify(button.visible);
            mouseClick(button);
            compare(plain.text, "");
            compare(plain.edits, [""]);
            verify(!button.visible);
        }

        function test_focusCurrentPicksTopmostPageNotNewestField() {
            // The upper page's field is older than the lower page's: the upper one wins.
            const upper = createTemporaryObject(pageWithField, null);
            upper.search.text = "upper";
            const lower = pageWithField.createObject(null);
            lower.search.text = "lower";
            stack.push(lower, StackView.Immediate);
            stack.push(upper, StackView.Immediate);
            plain.visible = false;
            verify(SearchFields.focusCurrent());
            verify(upper.search.field.activeFocus);
            compare(upper.search.field.selectionStart, 0);
            compare(upper.search.field.selectionEnd, 5);
            verify(!lower.search.field.activeFocus);
            verify(!hiddenField.field.activeFocus);
            plain.visible = true;
        }

        function test_hiddenFieldsAreNeverFocused() {
            plain.visible = false;
            verify(!SearchFields.focusCurrent());
            verify(!hiddenField.field.activeFocus);
            plain.visible = true;
            plain.text = "ayah";
            verify(SearchFields.focusCurrent());
            verify(plain.field.activeFocus);
            compare(plain.field.selectedText, "ayah");
        }

        function test_destroyedFieldLeavesRegistry() {
            const before = SearchFields.count();
            const page = pageWithField.createObject(root);
            compare(SearchFields.count(), before + 1);
            page.destroy();
            wait(0);
            compare(SearchFields.count(), before);
        }
    }
}
